/*
 * Checks how packs are recognised by folder name, put in order and found on disk. The search tests
 * build real folder trees and links under a redirected set of system folders, then compare the
 * result as short lines of id and relative path. Roots are searched in order and the first folder
 * for an id wins, so the place of each folder in a tree decides what is expected. The found packs
 * are then sorted by pack order, not by where they were found.
 */
#include "library/PackDiscovery.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
// Joins id and title so one comparison covers both; "-" stands for a name that is no pack.
juce::String idOf (const juce::String& folderName)
{
    const auto identity = library::identifyPack (folderName);
    return identity ? identity->id + "|" + identity->title : juce::String ("-");
}

// Paths are given relative to base, so the expected lines do not depend on where the temporary
// tree lies.
juce::StringArray describe (const std::vector<library::FoundPack>& found, const juce::File& base)
{
    juce::StringArray lines;
    for (const auto& f : found)
        lines.add (f.id + " " + f.folder.getRelativePathFrom (base));
    return lines;
}
}

TEST (PackDiscovery, FolderNamesIdentifyPacks)
{
    // Names are read as separate words: "Vol8" is one word and does not count, and the word after
    // the first Vol must be the number, so "Vol Two Vol 3" fails. Leading zeros are dropped, and
    // "preview" rules a folder out wherever it stands. 4294967304 is 2^32 + 8, which would become
    // 8 if cut to 32 bits; 2147483647 is the largest value accepted. With both the maker's name
    // and a volume present, the volume wins over the starter kit.
    const struct { const char* name; const char* expected; } cases[] {
        { "Norvik - Drum Kit Vol. 8", "vol8|Vol. 8" },
        { "Norvik - Drum Kit Vol. 8 (Preview)", "-" },
        { "PREVIEW Norvik Vol 8", "-" },
        { "norvik vol 08", "vol8|Vol. 8" },
        { "Norvik Drum Kit Vol 12", "vol12|Vol. 12" },
        { "Norvik Vol8", "-" },
        { "Norvik Vol Two Vol 3", "-" },
        { "Norvik Drums Vol", "-" },
        { "Drum Kit Vol. 8", "-" },
        { "Nor.vik Vol. 5", "vol5|Vol. 5" },   // the maker's name split at its inner dot
        { "Vik Kit Nor Vol 6", "vol6|Vol. 6" }, // both halves, anywhere
        { "ZTR Default Kit", "starter|Starter Kit" },
        { "Kit for ztr (starter)", "starter|Starter Kit" },
        { "Norvik ZTR Kit Vol 2", "vol2|Vol. 2" },
        { "ZTR Kit", "-" },
        { "Norvik Vol 4294967304", "-" }, // too large for an int: never wraps into vol8
        { "Norvik Vol 2147483647", "vol2147483647|Vol. 2147483647" },
        { "Norvik Vol 2147483648", "-" },
        { "Norvik Vol 0000000000007", "vol7|Vol. 7" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (idOf (c.name), c.expected) << c.name;
}

TEST (PackDiscovery, PackOrderPutsStarterFirstAndOthersLast)
{
    // Anything without a usable number gets 1000 and sorts behind the ordinary volumes. Here too
    // 4294967304 must not be cut down to 8.
    const struct { const char* id; int order; } cases[] {
        { "starter", 0 }, { "vol1", 1 }, { "vol8", 8 }, { "vol12", 12 }, { "vol", 1000 }, { "volx", 1000 },
        { "vol4294967304", 1000 }, { "other", 1000 }, { "", 1000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (library::packOrder (c.id), c.order) << c.id;
}

TEST (PackDiscovery, KnownPacksAreEightSafeTaggedLinks)
{
    const auto& packs = library::knownPacks();
    ASSERT_EQ (packs.size(), 8u);

    for (size_t i = 0; i < packs.size(); ++i)
    {
        const auto number = juce::String ((int) i + 1);
        EXPECT_EQ (packs[i].id, "vol" + number);
        EXPECT_EQ (packs[i].title, "Vol. " + number);
        EXPECT_TRUE (library::isOpenableLink (packs[i].link)) << packs[i].link;

        const juce::URL url (packs[i].link);
        const auto keys = url.getParameterNames();
        // Checked first because the key's position is used as an index into the values, which run
        // parallel to the names.
        ASSERT_TRUE (keys.contains ("utm_source")) << packs[i].link;
        EXPECT_EQ (url.getParameterValues()[keys.indexOf ("utm_source")], "ztr1");
    }

    // Refused in turn: plain http, a quote followed by a command, a $( ) that a shell would
    // expand, https with no host, and a file link.
    EXPECT_FALSE (library::isOpenableLink ("http://shop.example/x?utm_source=ztr1"));
    EXPECT_FALSE (library::isOpenableLink ("https://shop.example/x\"; rm -rf ~"));
    EXPECT_FALSE (library::isOpenableLink ("https://shop.example/$(id)"));
    EXPECT_FALSE (library::isOpenableLink ("https://"));
    EXPECT_FALSE (library::isOpenableLink ("file:///etc/passwd"));
}

struct FindPacksFixture : testing::Test
{
    // Must stay the first member: the two folders below are taken from it while the fixture is
    // being built.
    test::ScopedShellFolders shell;
    juce::File shared = shell.commonAppData().getChildFile ("Norvik/ZTR-1");
    juce::File music = shell.music();

    // Creates missing parent folders as well, so one call can lay down a whole nested path.
    static void folder (const juce::File& f) { ASSERT_TRUE (f.createDirectory()); }
};

TEST_F (FindPacksFixture, DefaultRootsAreSharedThenDrumKitsThenMusic)
{
    EXPECT_EQ (library::sharedPacksFolder(), shared);
    // The order matters because an earlier root wins: a pack in the shared folder hides one with
    // the same id under Music.
    const auto roots = library::defaultPackRoots();
    ASSERT_EQ (roots.size(), 3);
    EXPECT_EQ (roots[0], shared);
    EXPECT_EQ (roots[1], music.getChildFile ("Drum Kits"));
    EXPECT_EQ (roots[2], music);
}

TEST_F (FindPacksFixture, FirstFolderPerIdWinsAndPacksSortByOrder)
{
    folder (shared.getChildFile ("Norvik Vol 3 (shared)"));
    folder (music.getChildFile ("Drum Kits/Norvik Vol 3"));
    // Drum Kits is a root of its own and also a plain folder inside Music, so the search can meet
    // this pack twice; it must be listed once.
    folder (music.getChildFile ("Drum Kits/Norvik Vol 9"));
    folder (music.getChildFile ("A Bundle/Norvik Vol 1"));     // one level into a non-pack folder
    folder (music.getChildFile ("A Bundle/Deeper/Norvik Vol 2")); // two levels: never searched
    folder (music.getChildFile (".hidden/Norvik Vol 4"));
    folder (music.getChildFile (".Norvik Vol 5"));
    folder (music.getChildFile ("ZTR Starter Kit"));
    folder (music.getChildFile ("Norvik Vol 1"));               // sorts after "A Bundle": loses
    folder (music.getChildFile ("Norvik Vol 7/Norvik Vol 6"));  // inside a pack: not looked at

    const auto found = library::findPacks();
    EXPECT_EQ (describe (found, shell.base()),
               juce::StringArray ({ "starter Music/ZTR Starter Kit", "vol1 Music/A Bundle/Norvik Vol 1",
                                    "vol3 ProgramData/Norvik/ZTR-1/Norvik Vol 3 (shared)", "vol7 Music/Norvik Vol 7",
                                    "vol9 Music/Drum Kits/Norvik Vol 9" }));
    ASSERT_FALSE (found.empty());
    EXPECT_EQ (found[0].title, "Starter Kit");
}

TEST_F (FindPacksFixture, GivenRootsReplaceTheDefaultsAndLinksCountOnlyAsPackFolders)
{
    // Lies outside the root searched below, so vol1 can only turn up through the link made to it.
    folder (music.getChildFile ("Norvik Vol 1"));
    const auto mine = shell.base().getChildFile ("Elsewhere");
    folder (mine.getChildFile ("Norvik Vol 2"));
    folder (mine.getChildFile ("Zzz/Norvik Vol 2"));
    folder (mine.getChildFile ("Norvik Vol 10"));
    ASSERT_EQ (symlink (music.getChildFile ("Norvik Vol 1").getFullPathName().toRawUTF8(),
                        mine.getChildFile ("Norvik Vol 1").getFullPathName().toRawUTF8()), 0);
    // Following this link would take the search out of the test's own tree and into the whole
    // disk.
    ASSERT_EQ (symlink ("/", mine.getChildFile ("Root").getFullPathName().toRawUTF8()), 0);

    // A link to a pack folder is that pack; a link to any other folder is never searched.
    folder (music.getChildFile ("Bundle/Norvik Vol 5"));
    ASSERT_EQ (symlink (music.getChildFile ("Bundle").getFullPathName().toRawUTF8(),
                        mine.getChildFile ("Linked Bundle").getFullPathName().toRawUTF8()), 0);
    // The link's own name decides the id: it points to the Vol 1 folder but counts as vol3.
    ASSERT_EQ (symlink (music.getChildFile ("Norvik Vol 1").getFullPathName().toRawUTF8(),
                        mine.getChildFile ("Zzz/Norvik Vol 3").getFullPathName().toRawUTF8()), 0);
    // Leads nowhere, so vol4 must be missing from the result despite its fitting name.
    ASSERT_EQ (symlink ("Missing", mine.getChildFile ("Norvik Vol 4").getFullPathName().toRawUTF8()), 0);

    // The second root does not exist and simply adds nothing. vol10 comes after vol3 because the
    // order is by number; sorted as text it would follow vol1.
    EXPECT_EQ (describe (library::findPacks ({ mine, shell.base().getChildFile ("Missing") }), mine),
               juce::StringArray ({ "vol1 Norvik Vol 1", "vol2 Norvik Vol 2", "vol3 Zzz/Norvik Vol 3",
                                    "vol10 Norvik Vol 10" }));

    std::vector<library::FoundPack> list;
    EXPECT_TRUE (library::addFoundPack (list, mine.getChildFile ("Norvik Vol 2")));
    // Returns true because the folder is a pack, though its id is already listed. The list keeps
    // its single entry with the first folder, so the result does not say whether anything was
    // added.
    EXPECT_TRUE (library::addFoundPack (list, mine.getChildFile ("Zzz/Norvik Vol 2")));
    EXPECT_FALSE (library::addFoundPack (list, mine.getChildFile ("Zzz")));
    ASSERT_EQ (list.size(), 1u);
    EXPECT_EQ (list[0].folder, mine.getChildFile ("Norvik Vol 2"));
}

TEST_F (FindPacksFixture, OddNamesNeitherCrashNorLeadAnywhereElse)
{
    // A folder named "~" must not send the search into the home folder.
    const auto home = shell.base().getChildFile ("Home");
    folder (home.getChildFile ("Norvik Vol 6"));
    const auto previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    // JUCE expands a leading "~" to the home folder. Pointing HOME at a folder that holds Vol 6
    // makes such a slip visible as an extra vol6 in the result.
    ASSERT_EQ (setenv ("HOME", home.getFullPathName().toRawUTF8(), 1), 0);

    const auto mine = shell.base().getChildFile ("Mine");
    folder (mine.getChildFile ("~"));
    folder (mine.getChildFile ("Norvik Vol 2"));

    for (const auto& name : test::nonUtf8Names())
    {
        ASSERT_TRUE (test::addRawNamedFolder (mine, name));
        // The same names go inside a pack folder too, which must still be found as vol2.
        ASSERT_TRUE (test::addRawNamedFolder (mine.getChildFile ("Norvik Vol 2"), name));
    }
    // The byte e9 at the end is not valid UTF-8 by itself. The rest of the name would make it
    // vol7, so its absence below shows that the folder is passed over.
    ASSERT_TRUE (test::addRawNamedFolder (mine, "Norvik Vol 7 \xe9"));

    const auto found = describe (library::findPacks ({ mine }), mine);
    // HOME belongs to the whole process, so it is put back before the result is compared.
    setenv ("HOME", previousHome.toRawUTF8(), 1);
    EXPECT_EQ (found, juce::StringArray ({ "vol2 Norvik Vol 2" }));
}
