#include "library/Vol8Folder.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct Vol8Fixture : testing::Test
{
    test::ScopedShellFolders shell;
    juce::File home = shell.base();
    juce::File music = shell.music();

    juce::File sounds (const juce::String& relative, int categories = 7)
    {
        const auto f = home.getChildFile (relative);
        EXPECT_TRUE (test::makeVol8SoundsFolder (f, categories, 1));
        return f;
    }
};
}

TEST_F (Vol8Fixture, TheSoundsFolderNeedsFourCategoryFoldersAndOneMatchingFile)
{
    const auto four = home.getChildFile ("Four");
    ASSERT_TRUE (test::makeVol8SoundsFolder (four, 4, 0));
    ASSERT_TRUE (test::addSounds (four, { "Foley/Norvik V8 - Step.wav" }));
    EXPECT_TRUE (library::isVol8SoundsFolder (four));

    const auto three = home.getChildFile ("Three");
    ASSERT_TRUE (test::makeVol8SoundsFolder (three, 3, 5));
    EXPECT_FALSE (library::isVol8SoundsFolder (three));

    const auto empty = home.getChildFile ("Empty");
    ASSERT_TRUE (test::makeVol8SoundsFolder (empty, 7, 0));
    EXPECT_FALSE (library::isVol8SoundsFolder (empty));

    // Files in subfolders, in Vox or Extras, pipes and links to pipes don't count; another letter case does.
    ASSERT_TRUE (test::addSounds (empty, { "Kicks/Deeper/Norvik V8 - Kick.wav", "Vox/Norvik V8 - Hey.wav",
                                           "Extras/Norvik V8 - Zap.wav", "Kicks/Kick.wav" }));
    ASSERT_EQ (mkfifo (empty.getChildFile ("Snares/Norvik V8 - Pipe.wav").getFullPathName().toRawUTF8(), 0644), 0);
    ASSERT_EQ (symlink (empty.getChildFile ("Snares/Norvik V8 - Pipe.wav").getFullPathName().toRawUTF8(),
                        empty.getChildFile ("HiHats/Norvik V8 - Link.wav").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("Missing", empty.getChildFile ("HiHats/Norvik V8 - Gone.wav").getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (library::isVol8SoundsFolder (empty));

    ASSERT_TRUE (test::addPlainFile (empty.getChildFile ("FX/NORVIK v8 - riser.txt")));
    EXPECT_TRUE (library::isVol8SoundsFolder (empty));

    EXPECT_FALSE (library::isVol8SoundsFolder (empty.getChildFile ("FX/NORVIK v8 - riser.txt"))) << "a file is no folder";
    EXPECT_FALSE (library::isVol8SoundsFolder (home.getChildFile ("Missing")));
    EXPECT_FALSE (library::isVol8SoundsFolder ({}));
}

TEST_F (Vol8Fixture, FindVol8InLooksAtTheFolderItsOneShotsAndThePackFolder)
{
    const auto direct = sounds ("A");
    const auto inPack = sounds ("B/One Shots");
    const auto below = sounds ("C/Norvik - Drum Kit Vol. 8/One Shots");
    sounds ("D/Other/One Shots");

    EXPECT_EQ (library::findVol8In (direct), direct);
    EXPECT_EQ (library::findVol8In (home.getChildFile ("B")), inPack);
    EXPECT_EQ (library::findVol8In (home.getChildFile ("C")), below);
    EXPECT_EQ (library::findVol8In (home.getChildFile ("D")), juce::File());
    EXPECT_EQ (library::findVol8In ({}), juce::File());
}

TEST_F (Vol8Fixture, SavedFolderThenDefaultFolder)
{
    const auto fallback = music.getChildFile ("Norvik - Drum Kit Vol. 8/One Shots");
    EXPECT_EQ (library::defaultVol8Folder(), fallback);

    const auto saved = sounds ("Saved");
    EXPECT_EQ (library::savedOrDefaultVol8Folder (saved), saved);
    EXPECT_EQ (library::savedOrDefaultVol8Folder (home.getChildFile ("Gone")), fallback);
    EXPECT_EQ (library::savedOrDefaultVol8Folder ({}), fallback);

    // Nothing anywhere: the default comes back, and it does not pass.
    EXPECT_EQ (library::locateVol8Folder ({}), fallback);
    EXPECT_FALSE (library::isVol8SoundsFolder (library::locateVol8Folder ({})));

    ASSERT_TRUE (test::makeVol8SoundsFolder (fallback));
    EXPECT_EQ (library::locateVol8Folder (saved), saved);
    EXPECT_EQ (library::locateVol8Folder (home.getChildFile ("Gone")), fallback);
}

TEST_F (Vol8Fixture, SearchFindsFoldersDownToDepthThreeInRootOrder)
{
    const auto roots = library::defaultVol8SearchRoots();
    ASSERT_EQ (roots.size(), 4);
    EXPECT_EQ (roots[0], music);
    EXPECT_EQ (roots[1], home.getChildFile ("Downloads"));
    EXPECT_EQ (roots[2], home.getChildFile ("Desktop"));
    EXPECT_EQ (roots[3], home.getChildFile ("Documents"));

    // Four levels down: only as "One Shots" of a folder at depth 3.
    const auto fourOk = sounds ("Documents/1/2/3/One Shots");
    sounds ("Desktop/1/2/3/Sounds");
    EXPECT_EQ (library::locateVol8Folder ({}), fourOk);

    // Five levels down: only as pack folder + "One Shots" below depth 3; found first by root order.
    const auto fiveOk = sounds ("Downloads/1/2/3/Norvik - Drum Kit Vol. 8/One Shots");
    EXPECT_EQ (library::locateVol8Folder ({}), fiveOk);

    const auto mine = home.getChildFile ("Mine");
    sounds ("Mine/1/2/3/4/Norvik - Drum Kit Vol. 8/One Shots"); // six levels: never
    sounds ("Mine/1/2/3/Other Pack/One Shots");                  // five, but the wrong parent name
    EXPECT_EQ (library::locateVol8Folder ({}, { mine }), library::defaultVol8Folder());
}

TEST_F (Vol8Fixture, SearchNeverEntersDottedHiddenOrLinkedFolders)
{
    const auto mine = home.getChildFile ("Mine");
    sounds ("Mine/Kit v1.0/Stuff");       // a dot anywhere in the name
    sounds ("Mine/.hidden/Stuff");
    sounds ("Elsewhere/Real/Stuff");
    ASSERT_TRUE (mine.getChildFile ("Loops").createDirectory());
    ASSERT_EQ (symlink (home.getChildFile ("Elsewhere/Real").getFullPathName().toRawUTF8(),
                        mine.getChildFile ("Linked").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("/", mine.getChildFile ("Root").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("..", mine.getChildFile ("Loops/Up").getFullPathName().toRawUTF8()), 0);

    EXPECT_EQ (library::locateVol8Folder ({}, { mine }), library::defaultVol8Folder());

    // The pack folder itself has a dot and is not entered, but is tested from its parent.
    const auto found = sounds ("Mine/Norvik - Drum Kit Vol. 8/One Shots");
    EXPECT_EQ (library::locateVol8Folder ({}, { mine }), found);
}

TEST_F (Vol8Fixture, SearchStopsAfterThreeThousandFolders)
{
    // Roots are queued and taken whether they exist or not, so missing roots fill the budget
    // without touching the disk: the sounds folder is found as the 3000th entry, not the 3001st.
    const auto found = sounds ("Found");
    juce::Array<juce::File> roots;
    for (int i = 0; i < 2999; ++i)
        roots.add (home.getChildFile ("Missing " + juce::String (i)));
    roots.add (home.getChildFile ("Found"));

    EXPECT_EQ (library::locateVol8Folder ({}, roots), found);

    roots.insert (0, home.getChildFile ("One more"));
    EXPECT_EQ (library::locateVol8Folder ({}, roots), library::defaultVol8Folder());
}

TEST_F (Vol8Fixture, LinkedCategoryFoldersAndLinkedSoundFilesCount)
{
    // Three real category folders and a fourth linked in from another drive.
    const auto oneShots = home.getChildFile ("Linked/One Shots");
    ASSERT_TRUE (test::makeVol8SoundsFolder (oneShots, 3, 0));
    ASSERT_TRUE (test::makeVol8SoundsFolder (home.getChildFile ("Drive"), 7, 0));
    ASSERT_EQ (symlink (home.getChildFile ("Drive/Percussion").getFullPathName().toRawUTF8(),
                        oneShots.getChildFile ("Percussion").getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (library::isVol8SoundsFolder (oneShots)) << "no matching file yet";

    // The one matching file is a link to a regular file.
    ASSERT_TRUE (test::addSounds (home, { "Drive/Elsewhere.wav" }));
    ASSERT_EQ (symlink (home.getChildFile ("Drive/Elsewhere.wav").getFullPathName().toRawUTF8(),
                        oneShots.getChildFile ("Kicks/Norvik V8 - Kick.wav").getFullPathName().toRawUTF8()), 0);
    EXPECT_TRUE (library::isVol8SoundsFolder (oneShots));
    EXPECT_EQ (library::findVol8In (home.getChildFile ("Linked")), oneShots);
    EXPECT_EQ (library::locateVol8Folder ({}, { home.getChildFile ("Linked") }), oneShots);
}

TEST_F (Vol8Fixture, SearchSkipsNamesThatAreNotUtf8AndNeverGoesHome)
{
    const auto mine = home.getChildFile ("Mine");
    for (const auto& name : test::nonUtf8Names())
    {
        ASSERT_TRUE (test::addRawNamedFolder (mine, name));
        ASSERT_TRUE (test::addRawNamedSound (mine.getChildFile ("Sub"), name));
    }

    // A folder named "~" is searched as itself, not as the home folder.
    ASSERT_TRUE (mine.getChildFile ("~").createDirectory());
    const auto elsewhere = home.getChildFile ("Home");
    ASSERT_TRUE (test::makeVol8SoundsFolder (elsewhere.getChildFile ("One Shots")));
    const auto previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    ASSERT_EQ (setenv ("HOME", elsewhere.getFullPathName().toRawUTF8(), 1), 0);
    const auto located = library::locateVol8Folder ({}, { mine });
    setenv ("HOME", previousHome.toRawUTF8(), 1);
    EXPECT_EQ (located, library::defaultVol8Folder());

    // Sound files with such names sit beside the pack's own and never count.
    const auto oneShots = mine.getChildFile ("Sub/One Shots");
    ASSERT_TRUE (test::makeVol8SoundsFolder (oneShots, 4, 0));
    for (const auto& name : test::nonUtf8Names())
        ASSERT_TRUE (test::addRawNamedSound (oneShots.getChildFile ("Kicks"), "Norvik V8 - " + name));
    EXPECT_FALSE (library::isVol8SoundsFolder (oneShots));
    ASSERT_TRUE (test::addSounds (oneShots, { "Kicks/Norvik V8 - Kick.wav" }));
    EXPECT_EQ (library::locateVol8Folder ({}, { mine }), oneShots);
}
