/*
 * Tests where the data folder lies and how a legacy folder is copied to it, using real files under
 * sandboxed shell folders. The fixture names the folders without creating them, so each test
 * builds the starting state it needs and then calls computeUserDataFolder or
 * migrateLegacyDataFolder. userDataFolder keeps its first answer for the whole process, so its
 * test does without the fixture and works around the folder it already returned.
 */
#include "core/DataFolder.h"
#include "core/Platform.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
bool writeText (const juce::File& file, const juce::String& text)
{
    // Written in place: a temporary sibling would not fit beside a file at the path limit.
    if (! file.getParentDirectory().createDirectory())
        return false;

    // The stream opens an existing file at its end, so it goes back to the start and truncates, or
    // old text would remain. The null line ending leaves the text's own line breaks alone.
    juce::FileOutputStream out (file);
    return out.openedOk() && out.setPosition (0) && out.truncate().wasOk() && out.writeText (text, false, false, nullptr);
}

// Finds temporary copies by the "(moving" in their names. It looks one level deep, so the tests
// pass the folder that holds both the data and the legacy folder.
juce::StringArray leftovers (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        if (f.getFileName().contains ("(moving"))
            names.add (f.getFileName());
    return names;
}

struct DataFolderFixture : testing::Test
{
    // Members are initialised in this order: the sandbox must be in place before maker asks it for
    // a path, and data and legacy are built from maker.
    test::ScopedShellFolders shell;
    juce::File maker = shell.roamingAppData().getChildFile ("Norvik");
    juce::File data = maker.getChildFile ("ZTR-1");
    juce::File legacy = maker.getChildFile ("Brindle");
};
}

TEST_F (DataFolderFixture, IsTheProductFolderUnderRoamingAppData)
{
    EXPECT_EQ (computeUserDataFolder(), data);
    EXPECT_FALSE (data.exists()) << "nothing is created when there is nothing to copy";
    EXPECT_FALSE (maker.exists());
}

TEST_F (DataFolderFixture, CopiesTheLegacyFolderOnceAndLeavesItUnchanged)
{
    ASSERT_TRUE (writeText (legacy.getChildFile ("Pack.xml"), "<PROPERTIES/>"));
    ASSERT_TRUE (writeText (legacy.getChildFile ("Presets/Deep.vol8kit"), "<BrindlePreset/>"));

    EXPECT_EQ (computeUserDataFolder(), data);

    EXPECT_EQ (data.getChildFile ("Pack.xml").loadFileAsString(), "<PROPERTIES/>");
    EXPECT_EQ (data.getChildFile ("Presets/Deep.vol8kit").loadFileAsString(), "<BrindlePreset/>");
    // The source is checked again after the copy, so moving the files instead of copying them
    // would fail here.
    EXPECT_EQ (legacy.getChildFile ("Pack.xml").loadFileAsString(), "<PROPERTIES/>");
    EXPECT_TRUE (legacy.getChildFile ("Presets/Deep.vol8kit").existsAsFile());
    EXPECT_TRUE (leftovers (maker).isEmpty());
}

TEST_F (DataFolderFixture, OddNamesAndLinksInTheLegacyFolderNeitherCrashNorLoop)
{
    ASSERT_TRUE (writeText (legacy.getChildFile ("Presets/Deep.vol8kit"), "<BrindlePreset/>"));
    // These names must not stop the copy of the good files around them. The final listing expects
    // just the two readable presets.
    for (const auto& name : test::nonUtf8Names())
        ASSERT_TRUE (test::addRawNamedSound (legacy.getChildFile ("Presets"), name + ".vol8kit"));
    ASSERT_TRUE (test::addRawNamedFolder (legacy, "Old \xe9"));
    ASSERT_TRUE (writeText (shell.base().getChildFile ("Elsewhere.vol8kit"), "<BrindlePreset name=\"x\"/>"));
    ASSERT_EQ (symlink (shell.base().getChildFile ("Elsewhere.vol8kit").getFullPathName().toRawUTF8(),
                        legacy.getChildFile ("Presets/Linked.vol8kit").getFullPathName().toRawUTF8()), 0);
    // This link leads from Presets back to its own parent, so a copy that followed links to
    // folders would never reach the end.
    ASSERT_EQ (symlink ("..", legacy.getChildFile ("Presets/Up").getFullPathName().toRawUTF8()), 0);

    EXPECT_TRUE (migrateLegacyDataFolder (legacy, data));
    EXPECT_EQ (data.getChildFile ("Presets/Deep.vol8kit").loadFileAsString(), "<BrindlePreset/>");
    EXPECT_EQ (data.getChildFile ("Presets/Linked.vol8kit").loadFileAsString(), "<BrindlePreset name=\"x\"/>");
    EXPECT_TRUE (platform::isRegularFile (data.getChildFile ("Presets/Linked.vol8kit"))) << "a copy, not a link";
    EXPECT_FALSE (data.getChildFile ("Presets/Up").exists());

    juce::StringArray copied;
    for (const auto& e : platform::listFolder (data.getChildFile ("Presets")))
        copied.add (e.name);
    // A folder listing has no fixed order, so the names are sorted before the comparison.
    copied.sort (false);
    EXPECT_EQ (copied, juce::StringArray ({ "Deep.vol8kit", "Linked.vol8kit" }));
    EXPECT_TRUE (leftovers (maker).isEmpty());
}

TEST_F (DataFolderFixture, AnExistingDataFolderIsKeptEvenWhenEmpty)
{
    ASSERT_TRUE (data.createDirectory());
    ASSERT_TRUE (writeText (legacy.getChildFile ("Pack.xml"), "old"));

    // True means that a data folder stands there, not that anything was copied.
    EXPECT_TRUE (migrateLegacyDataFolder (legacy, data));
    EXPECT_FALSE (data.getChildFile ("Pack.xml").exists());

    // A file in the way is not replaced either, and is not a data folder.
    const auto blocked = maker.getChildFile ("Blocked");
    ASSERT_TRUE (writeText (blocked, "x"));
    EXPECT_FALSE (migrateLegacyDataFolder (legacy, blocked));
    EXPECT_EQ (blocked.loadFileAsString(), "x");
}

TEST_F (DataFolderFixture, AFailedCopyLeavesNoTemporaryFolder)
{
    // A legacy file whose path just fits; its copy under the longer temporary name does not.
    ASSERT_TRUE (writeText (legacy.getChildFile ("Pack.xml"), "a"));
    auto deep = legacy.getChildFile ("Presets");
    // Linux limits a path to 4096 bytes with its terminating zero, so 4090 leaves room for just
    // five more.
    const int fits = 4090;
    // Each level adds a slash and 200 letters. The loop ends with a folder path of 3879 to 4079
    // characters, which leaves 10 to 210 for the file name: never empty, and under the usual limit
    // of 255.
    while (deep.getFullPathName().length() + 201 < fits - 10)
        deep = deep.getChildFile (juce::String::repeatedString ("d", 200));
    const auto last = deep.getChildFile (juce::String::repeatedString ("f", fits - deep.getFullPathName().length() - 1));
    ASSERT_EQ (last.getFullPathName().length(), fits);
    ASSERT_TRUE (writeText (last, "b"));

    EXPECT_FALSE (migrateLegacyDataFolder (legacy, data));
    EXPECT_FALSE (data.exists());
    EXPECT_TRUE (leftovers (maker).isEmpty()) << leftovers (maker).joinIntoString (", ");
    EXPECT_TRUE (last.existsAsFile()) << "the legacy folder is never touched";

    // Where the data folder cannot be made at all, nothing is left either.
    const auto parentIsFile = maker.getChildFile ("NotAFolder");
    ASSERT_TRUE (writeText (parentIsFile, "x"));
    EXPECT_FALSE (migrateLegacyDataFolder (legacy, parentIsFile.getChildFile ("ZTR-1")));
    EXPECT_TRUE (leftovers (maker).isEmpty());
}

TEST (DataFolder, IsComputedOncePerProcess)
{
    // Shell folders point into the test sandbox for the whole run, so the constant lies there.
    const auto first = userDataFolder();
    // Stops before anything is written, moved or deleted if the folder should lie outside the
    // sandbox.
    ASSERT_TRUE (first.isAChildOf (test::shellSandbox())) << first.getFullPathName();

    const auto legacy = first.getSiblingFile ("Brindle");
    ASSERT_TRUE (writeText (legacy.getChildFile ("Pack.xml"), "old"));
    // An earlier test may have created the folder. It is set aside so that a repeated computation
    // would find a legacy folder and no data folder, the very state that triggers a copy.
    const bool existed = first.exists();
    const auto moved = first.getSiblingFile ("ZTR-1 kept");
    if (existed)
    {
        ASSERT_TRUE (first.moveFileTo (moved));
    }

    EXPECT_EQ (userDataFolder(), first);
    EXPECT_FALSE (first.exists()) << "a later call never copies again";

    // Puts the sandbox back as it was, because the remaining tests of this run share it.
    legacy.deleteRecursively (false);
    if (existed)
        moved.moveFileTo (first);
}

