/*
 * Writes the two demo packs to a temporary folder and checks them against the default kit tables.
 * One pack is loaded straight from its sounds folder and the other through the general scan; from
 * there both take the same path, comparing what defaultKit chose with a lookup by category and
 * name.
 */
#include "kit/DefaultKit.h"
#include "library/Pack.h"
#include "library/PackDiscovery.h"
#include "library/PackScan.h"
#include "library/Vol8Folder.h"
#include "support/DemoPack.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// The demo packs must give every pad of their default kit the sound its table names.
TEST (DemoPack, EveryDefaultKitSoundIsThere)
{
    test::TempFolder root;

    const auto vol8 = test::writeDemoPack (root.get());
    // The loads below rely on this folder, so a bad one ends the test here.
    ASSERT_TRUE (library::isVol8SoundsFolder (vol8));
    EXPECT_EQ (library::findVol8In (root.get()), vol8);

    const auto starter = test::writeStarterPack (root.get());
    ASSERT_EQ (library::identifyPack (starter.getFileName())->id, "starter");

    struct Case { const char* id; const std::array<kit::DefaultKitRow, numPads>& rows; };
    const Case cases[] { { "vol8", kit::vol8KitTable() }, { "starter", kit::starterKitTable() } };

    for (const auto& c : cases)
    {
        library::Pack pack;

        if (juce::String (c.id) == "vol8")
            pack.loadVol8 (vol8);
        else
            pack.setScan (library::scanPack (starter.getFullPathName()));

        ASSERT_EQ (pack.id(), c.id);
        const auto kit = kit::defaultKit (pack);

        for (const auto& row : c.rows)
        {
            // Two empty results would also be equal, so the next check is needed to prove that the
            // sound exists. Sounds are indexed by the row's pad number, not by its place in the
            // table.
            EXPECT_EQ (kit.sounds[(size_t) row.pad], kit::findSoundByName (pack, row.category, row.name))
                << c.id << " pad " << row.pad << " " << row.name;
            EXPECT_TRUE (kit.sounds[(size_t) row.pad].isNotEmpty()) << c.id << " pad " << row.pad;
        }
    }
}
