/*
 * Checks library::Pack, which turns a scan into categories and key lookups, and the free functions
 * that read a category, name, choke group or label out of a sound key. Most pack tests feed it
 * scans built in memory; only the loadVol8 test puts files on disk. One test swaps two scans from
 * the main thread while a second thread reads, to show that a reader gets one whole pack or the
 * other. Keys have the form "Category/File.wav", and their category part is matched with exact
 * case throughout.
 */
#include "library/Pack.h"
#include "support/PackTrees.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Builds a scan without touching the disk: each key gets the path "/packs/" plus the key, and the
// identity is vol4 unless the caller replaces it.
library::PackScan scanOf (std::initializer_list<const char*> keys)
{
    library::PackScan scan;
    scan.folder = "/packs/Norvik - Drum Kit Vol. 4";
    scan.identity = library::PackIdentity { "vol4", "Vol. 4" };
    for (auto* key : keys)
        scan.sounds.push_back ({ key, juce::String ("/packs/") + key });
    return scan;
}
}

TEST (Pack, RebuildGroupsKeysByCategoryInTheFixedOrder)
{
    library::Pack pack;
    EXPECT_TRUE (pack.isEmpty());
    EXPECT_EQ (pack.id(), "");

    // The snare is scanned first, yet Kicks must come out first. "Odd" is no known category and
    // "kicks" has the wrong case, so six keys give three categories.
    pack.setScan (scanOf ({ "Snares/S1.wav", "Kicks/K2.wav", "Kicks/K1.wav", "Odd/X.wav", "kicks/lower.wav", "HiHats/Open.wav" }));

    EXPECT_EQ (pack.id(), "vol4");
    EXPECT_EQ (pack.title(), "Vol. 4");
    EXPECT_EQ (pack.folder(), "/packs/Norvik - Drum Kit Vol. 4");
    EXPECT_FALSE (pack.isEmpty());

    const auto categories = pack.categories();
    ASSERT_EQ (categories.size(), 3u);
    EXPECT_EQ (categories[0].name, "Kicks");
    EXPECT_EQ (categories[0].sounds, juce::StringArray ({ "Kicks/K2.wav", "Kicks/K1.wav" })) << "scan order is kept";
    EXPECT_EQ (categories[1].name, "Snares");
    EXPECT_EQ (categories[2].name, "HiHats");

    EXPECT_TRUE (pack.has ("Kicks/K1.wav"));
    EXPECT_EQ (pack.fileFor ("Kicks/K1.wav"), "/packs/Kicks/K1.wav");
    // Keys dropped by the grouping are as unknown as keys that were never scanned, and a lookup
    // answers with an empty path.
    for (auto* other : { "Odd/X.wav", "kicks/lower.wav", "", "Kicks/k1.wav", "Kicks/Missing.wav" })
    {
        EXPECT_FALSE (pack.has (other)) << other;
        EXPECT_EQ (pack.fileFor (other), "") << other;
    }

    ASSERT_TRUE (pack.category ("Snares").has_value());
    EXPECT_EQ (pack.category ("Snares")->sounds.size(), 1);
    EXPECT_FALSE (pack.category ("Foley").has_value()) << "a category without sounds is not there";
    EXPECT_FALSE (pack.category ("snares").has_value());

    // The flag asks for open hats (true) or for other sounds (false). The only hat here is
    // "Open.wav", so HiHats has the first kind and not the second, while the kicks are the
    // reverse.
    EXPECT_TRUE (pack.hasSoundOfKind ("HiHats", true));
    EXPECT_FALSE (pack.hasSoundOfKind ("HiHats", false));
    EXPECT_TRUE (pack.hasSoundOfKind ("Kicks", false));
    EXPECT_FALSE (pack.hasSoundOfKind ("Kicks", true));
    EXPECT_FALSE (pack.hasSoundOfKind ("Foley", false));
}

TEST (Pack, AnEmptyScanLeavesAnEmptyPackWithItsIdentity)
{
    library::Pack pack;
    pack.setScan (scanOf ({ "Kicks/K1.wav" }));
    // The pack is filled first so that anything left over from the old scan would show. Folder and
    // title come from the arguments here, since the scan itself is empty.
    pack.rebuild ("/somewhere", { "vol9", "Vol. 9" }, library::PackScan {});

    EXPECT_TRUE (pack.isEmpty());
    EXPECT_TRUE (pack.categories().empty());
    EXPECT_FALSE (pack.has ("Kicks/K1.wav"));
    EXPECT_EQ (pack.id(), "vol9");
    EXPECT_EQ (pack.title(), "Vol. 9");
    EXPECT_EQ (pack.folder(), "/somewhere");

    library::PackScan anonymous;
    anonymous.folder = "/x";
    // A scan without an identity clears the id and title; "vol9" from the rebuild above must not
    // linger.
    pack.setScan (anonymous);
    EXPECT_EQ (pack.id(), "");
    EXPECT_EQ (pack.title(), "");
}

TEST (Pack, LoadVol8ScansTheFolderAndIsAlwaysVol8)
{
    test::TempFolder temp;
    const auto oneShots = temp / "Anything";
    ASSERT_TRUE (test::addSounds (oneShots, { "Kicks/Norvik V8 - Kick 1.wav", "HiHats/Norvik V8 - Open Hat.wav" }));

    library::Pack pack;
    pack.loadVol8 (oneShots);
    EXPECT_EQ (pack.id(), "vol8");
    EXPECT_EQ (pack.title(), "Vol. 8");
    EXPECT_EQ (pack.folder(), oneShots.getFullPathName());
    // Keys are paths relative to the scanned folder, whose own name, "Anything", plays no part in
    // the identity.
    EXPECT_EQ (pack.fileFor ("Kicks/Norvik V8 - Kick 1.wav"), oneShots.getChildFile ("Kicks/Norvik V8 - Kick 1.wav").getFullPathName());

    // A folder that does not exist empties the pack but leaves it being vol8.
    pack.loadVol8 (temp / "Missing");
    EXPECT_TRUE (pack.isEmpty());
    EXPECT_EQ (pack.id(), "vol8");
}

TEST (Pack, ReadersSeeEitherTheWholeOldOrTheWholeNewPack)
{
    library::Pack pack;
    const auto a = scanOf ({ "Kicks/A1.wav", "Snares/A2.wav" });
    // The two scans differ in both category count and first kick, so a read that mixed them, say
    // three categories starting with A1, matches neither.
    auto b = scanOf ({ "Kicks/B1.wav", "Snares/B2.wav", "HiHats/B3.wav" });
    b.identity = library::PackIdentity { "vol5", "Vol. 5" };
    pack.setScan (a);

    // Relaxed counters: they tell each side what the other did without ordering the pack's own
    // accesses, so ThreadSanitizer still sees those as they are.
    std::atomic<bool> stop { false };
    std::atomic<int> torn { 0 }, changes { 0 };

    std::thread reader ([&]
    {
        int last = 0;
        while (! stop.load (std::memory_order_relaxed))
        {
            const auto categories = pack.categories();
            // The count is tested before the element, so an empty list is never indexed.
            const bool isA = categories.size() == 2 && categories[0].sounds[0] == "Kicks/A1.wav";
            const bool isB = categories.size() == 3 && categories[0].sounds[0] == "Kicks/B1.wav";
            const int seen = isA ? 1 : isB ? 2 : 0;

            // A change is counted only between two recognised reads: the very first read has no
            // predecessor, and a torn one leaves last as it was.
            if (seen == 0)
                torn.fetch_add (1, std::memory_order_relaxed);
            else if (seen != last && last != 0)
                changes.fetch_add (1, std::memory_order_relaxed);

            last = seen == 0 ? last : seen;
        }
    });

    // The writer swaps until the reader has seen the pack change between its reads many times:
    // the reads and the swaps overlapped, both the old and the new pack were read.
    const auto end = juce::Time::getMillisecondCounter() + 30000;
    // The pack starts as a and the first swap has the odd number 1, so it sets b; from there each
    // swap installs the other scan. Both 2000 swaps and 200 seen changes are needed to finish, but
    // after 30 seconds the loop gives up and the check on changes fails instead of the test
    // hanging.
    int swaps = 0;
    while ((swaps < 2000 || changes.load (std::memory_order_relaxed) < 200) && juce::Time::getMillisecondCounter() < end)
        pack.setScan (++swaps % 2 == 0 ? a : b);

    stop = true;
    // The reader uses pack and the counters by reference, so it must have ended before the final
    // values are read and those locals are destroyed.
    reader.join();
    EXPECT_GE (changes.load(), 200);
    EXPECT_EQ (torn.load(), 0);
}

TEST (SoundKeys, FreeFunctionsReadTheKey)
{
    // The category is the text before the first slash, or the whole key if there is none,
    // extension included. The name is what follows the last slash, without its extension and the
    // "Norvik V8 - " prefix. Hats choke in group 1 and foley in group 2, all else in 0; an open
    // hat must also be in exactly "HiHats".
    const struct { const char* key; const char* category; const char* name; bool openHat; int choke; } cases[] {
        { "HiHats/Norvik V8 - Open Hat 2.wav", "HiHats", "Open Hat 2", true, 1 },
        { "HiHats/Reopened.wav", "HiHats", "Reopened", true, 1 }, // "open" inside a longer word counts
        { "HiHats/Closed.wav", "HiHats", "Closed", false, 1 },
        { "hihats/Open.wav", "hihats", "Open", false, 0 },
        { "Foley/Step.wav", "Foley", "Step", false, 2 },
        { "Kicks/Sub/Deep.wav", "Kicks", "Deep", false, 0 },
        { "Open Hat.wav", "Open Hat.wav", "Open Hat", false, 0 },
        { "HiHats", "HiHats", "HiHats", false, 1 },
        { "Foley", "Foley", "Foley", false, 2 },
        { "", "", "", false, 0 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (library::categoryOf (c.key), c.category) << c.key;
        EXPECT_EQ (library::soundName (c.key), c.name) << c.key;
        EXPECT_EQ (library::isOpenHat (c.key), c.openHat) << c.key;
        EXPECT_EQ (library::chokeGroupOf (c.key), c.choke) << c.key;
    }
}

TEST (SoundKeys, LabelsAndPackTitles)
{
    // Entry i belongs to categoryNames()[i], so the order here must follow that list. Two
    // categories share the label "VOX".
    const char* const labels[] { "KICK", "SNARE", "HAT", "PERC", "FOLEY", "FX", "VOX", "VOX", "EXTRA" };
    for (int i = 0; i < library::categoryNames().size(); ++i)
        EXPECT_EQ (library::categoryLabel (library::categoryNames()[i]), labels[i]);

    // A name that is not exactly a category is just put in upper case, hence "KICKS" here but
    // "KICK" for "Kicks".
    EXPECT_EQ (library::categoryLabel ("kicks"), "KICKS");
    EXPECT_EQ (library::categoryLabel ("Other"), "OTHER");

    // "starter" has a fixed title whatever is passed in. An id of "vol" plus a number gives "VOL."
    // and the number without a space; "vol" alone or "volume" has no number, so the given title is
    // used in upper case.
    EXPECT_EQ (library::packDisplayTitle ("starter", "Whatever"), "STARTER KIT");
    EXPECT_EQ (library::packDisplayTitle ("vol8", "Vol. 8"), "VOL.8");
    EXPECT_EQ (library::packDisplayTitle ("vol12", "Vol. 12"), "VOL.12");
    EXPECT_EQ (library::packDisplayTitle ("volume", "My Pack"), "MY PACK");
    EXPECT_EQ (library::packDisplayTitle ("vol", "Bare"), "BARE");
    EXPECT_EQ (library::packDisplayTitle ("", "Dusty Kit"), "DUSTY KIT");
}
