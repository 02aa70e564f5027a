/*
 * Writes two demo packs into a temporary folder, loads them and compares their default kits with a
 * table, pad by pad. The Vol. 8 pack is recognised by its folder and loaded directly, while the
 * starter pack is identified by its folder name and filled from a scan. Both routes end in the
 * same kit builder, so one table with a column per pack covers them.
 */
#include "kit/DefaultKit.h"
#include "library/Pack.h"
#include "library/PackDiscovery.h"
#include "library/PackScan.h"
#include "library/Vol8Folder.h"
#include "support/DemoPack.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// The demo packs must give every pad of their default kit the sound its table names: the key is
// the category, "/" and the file name; the Vol. 8 files carry the maker's prefix, which their
// display names drop.
TEST (DemoPack, EveryDefaultKitSoundIsThere)
{
    // Declared first, so it is destroyed last: the folder outlives the packs and kits built from
    // it.
    test::TempFolder root;

    const auto vol8 = test::writeDemoPack (root.get());
    // Fatal, because the loading below depends on this folder.
    ASSERT_TRUE (library::isVol8SoundsFolder (vol8));
    // Searches from the parent folder before the starter pack is written, so that pack cannot
    // affect the result.
    EXPECT_EQ (library::findVol8In (root.get()), vol8);

    const auto starter = test::writeStarterPack (root.get());
    // Identification gets only the folder's name, not its path or contents.
    ASSERT_EQ (library::identifyPack (starter.getFileName())->id, "starter");

    library::Pack vol8Pack, starterPack;
    vol8Pack.loadVol8 (vol8);
    starterPack.setScan (library::scanPack (starter.getFullPathName()));
    // The ids are checked before the kits are built, so a pack loaded under the wrong id stops
    // here instead of showing up as a run of mismatched pads.
    ASSERT_EQ (vol8Pack.id(), "vol8");
    ASSERT_EQ (starterPack.id(), "starter");
    const auto vol8Kit = kit::defaultKit (vol8Pack), starterKit = kit::defaultKit (starterPack);

    struct Row { int pad; const char* vol8; const char* starter; };
    // Pads 0 to 15 cycle through kick, snare, closed hat and open hat, the number rising every
    // four pads: pad 9 has 9 % 4 = 1, a snare, and 9 / 4 + 1 = 3, so Snare 3. From pad 16 the
    // packs part: Vol. 8 has twelve percussion sounds and four foley, the starter pack eight of
    // each.
    const Row rows[] {
        { 0, "Kicks/Norvik V8 - Kick 1.wav", "Kicks/Kick 1.wav" },
        { 1, "Snares/Norvik V8 - Snare 1.wav", "Snares/Snare 1.wav" },
        { 2, "HiHats/Norvik V8 - Closed Hat 1.wav", "HiHats/Closed Hat 1.wav" },
        { 3, "HiHats/Norvik V8 - Open Hat 1.wav", "HiHats/Open Hat 1.wav" },
        { 4, "Kicks/Norvik V8 - Kick 2.wav", "Kicks/Kick 2.wav" },
        { 5, "Snares/Norvik V8 - Snare 2.wav", "Snares/Snare 2.wav" },
        { 6, "HiHats/Norvik V8 - Closed Hat 2.wav", "HiHats/Closed Hat 2.wav" },
        { 7, "HiHats/Norvik V8 - Open Hat 2.wav", "HiHats/Open Hat 2.wav" },
        { 8, "Kicks/Norvik V8 - Kick 3.wav", "Kicks/Kick 3.wav" },
        { 9, "Snares/Norvik V8 - Snare 3.wav", "Snares/Snare 3.wav" },
        { 10, "HiHats/Norvik V8 - Closed Hat 3.wav", "HiHats/Closed Hat 3.wav" },
        { 11, "HiHats/Norvik V8 - Open Hat 3.wav", "HiHats/Open Hat 3.wav" },
        { 12, "Kicks/Norvik V8 - Kick 4.wav", "Kicks/Kick 4.wav" },
        { 13, "Snares/Norvik V8 - Snare 4.wav", "Snares/Snare 4.wav" },
        { 14, "HiHats/Norvik V8 - Closed Hat 4.wav", "HiHats/Closed Hat 4.wav" },
        { 15, "HiHats/Norvik V8 - Open Hat 4.wav", "HiHats/Open Hat 4.wav" },
        { 16, "Percussion/Norvik V8 - Perc 1.wav", "Percussion/Perc 1.wav" },
        { 17, "Percussion/Norvik V8 - Perc 2.wav", "Percussion/Perc 2.wav" },
        { 18, "Percussion/Norvik V8 - Perc 3.wav", "Percussion/Perc 3.wav" },
        { 19, "Percussion/Norvik V8 - Perc 4.wav", "Percussion/Perc 4.wav" },
        { 20, "Percussion/Norvik V8 - Perc 5.wav", "Percussion/Perc 5.wav" },
        { 21, "Percussion/Norvik V8 - Perc 6.wav", "Percussion/Perc 6.wav" },
        { 22, "Percussion/Norvik V8 - Perc 7.wav", "Percussion/Perc 7.wav" },
        { 23, "Percussion/Norvik V8 - Perc 8.wav", "Percussion/Perc 8.wav" },
        { 24, "Percussion/Norvik V8 - Perc 9.wav", "Foley/Foley 1.wav" },
        { 25, "Percussion/Norvik V8 - Perc 10.wav", "Foley/Foley 2.wav" },
        { 26, "Percussion/Norvik V8 - Perc 11.wav", "Foley/Foley 3.wav" },
        { 27, "Percussion/Norvik V8 - Perc 12.wav", "Foley/Foley 4.wav" },
        { 28, "Foley/Norvik V8 - Foley 1.wav", "Foley/Foley 5.wav" },
        { 29, "Foley/Norvik V8 - Foley 2.wav", "Foley/Foley 6.wav" },
        { 30, "Foley/Norvik V8 - Foley 3.wav", "Foley/Foley 7.wav" },
        { 31, "Foley/Norvik V8 - Foley 4.wav", "Foley/Foley 8.wav" },
    };
    for (const auto& row : rows)
    {
        // Non-fatal checks, so one run lists every wrong pad of both packs.
        EXPECT_EQ (vol8Kit.sounds[(size_t) row.pad], row.vol8) << "vol8 pad " << row.pad;
        EXPECT_EQ (starterKit.sounds[(size_t) row.pad], row.starter) << "starter pad " << row.pad;
    }
}
