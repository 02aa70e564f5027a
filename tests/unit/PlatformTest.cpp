/*
 * Runs the path and folder helpers of the platform namespace against a real file system and
 * compares what they report with what was put there. The shell folder test works inside the
 * redirected sandbox, while the listing tests build their entries in a temporary folder with a mix
 * of JUCE and raw POSIX calls. Bad input such as an empty, missing or wrong-typed path is expected
 * to give an empty or false answer.
 */
#include "core/Platform.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

using platform::EntryKind;

TEST (Platform, EveryShellFolderFollowsTheRedirection)
{
    const auto sandbox = test::shellSandbox();
    ASSERT_NE (sandbox, juce::File());

    {
        // Lives only to the end of this block. While it exists the folders resolve under its own
        // base, and afterwards the music folder must lie in the sandbox again.
        test::ScopedShellFolders shell;
        for (auto which : { platform::ShellFolder::roamingAppData, platform::ShellFolder::commonAppData,
                            platform::ShellFolder::music, platform::ShellFolder::documents,
                            platform::ShellFolder::desktop })
            EXPECT_TRUE (platform::shellFolder (which).isAChildOf (shell.base()));

        // The profile is the base itself, and isAChildOf is false for a folder and itself, so it
        // needs its own equality check.
        EXPECT_EQ (platform::shellFolder (platform::ShellFolder::userProfile), shell.base());
    }

    EXPECT_TRUE (platform::shellFolder (platform::ShellFolder::music).isAChildOf (sandbox));
}

TEST (Platform, ChildOfAnEmptyBaseStaysEmptyAndNamesJoinLiterally)
{
    EXPECT_EQ (platform::childOf ({}, "Norvik"), juce::File());
    EXPECT_EQ (platform::childOf (juce::File ("/tmp"), "Norvik"), juce::File ("/tmp/Norvik"));
    // The root path already ends in a separator, so joining must not assume that one has to be
    // added.
    EXPECT_EQ (platform::childOf (juce::File ("/"), "tmp"), juce::File ("/tmp"));

    // A listed name starting with "~" is a name, not someone's home folder.
    for (const char* name : { "~", "~root", "~/x" })
        EXPECT_EQ (platform::childOf (juce::File ("/tmp"), name).getFullPathName(), juce::String ("/tmp/") + name) << name;
}

TEST (Platform, NamesThatAreNotUtf8AreLeftOutOfListings)
{
    test::TempFolder temp;
    const auto root = temp.get();
    ASSERT_TRUE (root.getChildFile ("Kick.wav").replaceWithText ("x"));
    ASSERT_TRUE (root.getChildFile (juce::CharPointer_UTF8 ("Caf\xc3\xa9")).createDirectory());

    for (const auto& name : test::nonUtf8Names())
        ASSERT_TRUE (test::addRawNamedSound (root, name));
    // The byte 0xff occurs nowhere in valid UTF-8, whereas the accented name above is a valid
    // two-byte sequence and has to stay listed.
    ASSERT_TRUE (test::addRawNamedFolder (root, "Folder \xff"));

    juce::StringArray names;
    for (const auto& e : platform::listFolder (root))
        names.add (e.name);
    // Sorting makes the comparison independent of the order in which the file system returns
    // entries.
    names.sort (false);

    juce::StringArray expected;
    expected.add (juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));
    expected.add ("Kick.wav");
    EXPECT_EQ (names, expected);
}

TEST (Platform, ListingTellsFilesFoldersLinksAndOthersApartWithoutFollowing)
{
    test::TempFolder temp;
    const auto root = temp.get();
    ASSERT_TRUE (root.getChildFile ("Kick.wav").replaceWithText ("x"));
    ASSERT_TRUE (root.getChildFile (".hidden").replaceWithText ("x"));
    ASSERT_TRUE (root.getChildFile ("Kicks").createDirectory());
    ASSERT_EQ (symlink ("/", root.getChildFile ("Root").getFullPathName().toRawUTF8()), 0);
    // The relative target resolves from the link's own folder, so this link does reach Kick.wav.
    // Code that followed links would report a file here and a folder for Root.
    ASSERT_EQ (symlink ("Kick.wav", root.getChildFile ("Link.wav").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (mkfifo (root.getChildFile ("Pipe.wav").getFullPathName().toRawUTF8(), 0644), 0);

    std::map<juce::String, EntryKind> kinds;
    for (const auto& e : platform::listFolder (root))
        kinds[e.name] = e.kind;

    const std::map<juce::String, EntryKind> expected { { "Kick.wav", EntryKind::file }, { ".hidden", EntryKind::file },
                                                       { "Kicks", EntryKind::folder }, { "Root", EntryKind::link },
                                                       { "Link.wav", EntryKind::link }, { "Pipe.wav", EntryKind::other } };
    EXPECT_EQ (kinds, expected);

    EXPECT_TRUE (platform::isSymbolicLink (root.getChildFile ("Root")));
    EXPECT_FALSE (platform::isRealDirectory (root.getChildFile ("Root")));
    EXPECT_TRUE (platform::isRealDirectory (root.getChildFile ("Kicks")));
    EXPECT_TRUE (platform::isRegularFile (root.getChildFile ("Kick.wav")));
    EXPECT_FALSE (platform::isRegularFile (root.getChildFile ("Pipe.wav")));
    EXPECT_FALSE (platform::isRegularFile (root.getChildFile ("Link.wav")));
    EXPECT_FALSE (platform::isSymbolicLink (root.getChildFile ("Missing")));
    EXPECT_FALSE (platform::isSymbolicLink ({}));

    // A missing folder, a plain file and an empty path each list as nothing.
    EXPECT_TRUE (platform::listFolder (root.getChildFile ("Missing")).empty());
    EXPECT_TRUE (platform::listFolder (root.getChildFile ("Kick.wav")).empty());
    EXPECT_TRUE (platform::listFolder ({}).empty());
}
