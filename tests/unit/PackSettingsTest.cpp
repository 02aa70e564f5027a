/*
 * Checks the settings file that remembers the One Shots folder and the list of pack folders: which
 * stored values are accepted, what saving writes, and how a damaged file is read. Every test
 * starts without that file. Values are planted with store() or saved through the packsettings
 * functions, then read back. The last test puts broken contents and odd file types in the file's
 * place and expects empty settings from each, followed by a good file after the next save where
 * one can be written.
 */
#include "core/DataFolder.h"
#include "core/PackSettings.h"
#include "core/Platform.h"
#include "core/SettingsFile.h"
#include "library/PackDiscovery.h"
#include "library/Vol8Folder.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace packsettings;

namespace
{
struct PackSettingsFixture : testing::Test
{
    // Declared before file so that it is in place when userDataFolder() is first asked.
    test::ScopedShellFolders shell;
    juce::File file = userDataFolder().getChildFile ("Pack.xml");

    PackSettingsFixture() { file.deleteFile(); }
    // Recursive because a test may leave a folder at this path, which deleteFile() would not
    // remove if it had contents.
    ~PackSettingsFixture() override { file.deleteRecursively(); }

    // Puts a value in as it stands, without going through saveOneShotsFolder() or
    // rememberPacksFolder(), so that tests can plant relative paths and messy lists.
    void store (const juce::String& key, const juce::String& value)
    {
        auto settings = openPackSettings();
        userDataFolder().createDirectory();
        settings->setValue (key, value);
        settings->saveIfNeeded();
    }
};
}

TEST_F (PackSettingsFixture, OnlyAbsolutePathsAreRead)
{
    struct Case { juce::String stored; bool accepted; };
    // "~" is refused although juce::File would expand it to the home folder, and a drive letter
    // does not make a path absolute on this platform. A refused value reads as an empty
    // juce::File.
    const Case cases[] {
        { "/home/someone/One Shots", true },
        { "relative/One Shots", false },
        { "~/Music/One Shots", false },
        { "C:\\Music\\One Shots", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        store (oneShotsKey, c.stored);
        EXPECT_EQ (loadOneShotsFolder() != juce::File(), c.accepted) << c.stored;
    }
}

TEST_F (PackSettingsFixture, PackFoldersKeepOrderAndDropDuplicatesAndRelativeLines)
{
    // Mixes all three line endings. "relative" is dropped, "/B/packs" equals "/b/Packs" when case
    // is ignored, and "/a/Packs/" equals "/a/Packs" without its slash. Two folders remain, in the
    // order and spelling of their first mention.
    store (packFoldersKey, "/b/Packs\r\nrelative\n/a/Packs\r/B/packs\n/a/Packs/\n");

    const auto folders = readPackFolders();
    ASSERT_EQ (folders.size(), 2);
    EXPECT_EQ (folders[0].getFullPathName(), "/b/Packs");
    EXPECT_EQ (folders[1].getFullPathName(), "/a/Packs");
}

TEST_F (PackSettingsFixture, RememberingWritesAtOnceAndNeverTwice)
{
    rememberPacksFolder (juce::File ("/x/Packs"));
    rememberPacksFolder (juce::File ("/y/More"));
    // Differs from the first folder only in letter case, so it must not be added again.
    rememberPacksFolder (juce::File ("/X/packs"));
    saveOneShotsFolder (juce::File ("/z/One Shots"));

    ASSERT_TRUE (file.existsAsFile());
    auto xml = juce::parseXML (file.loadFileAsString());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));

    auto settings = openPackSettings();
    EXPECT_EQ (settings->getValue (packFoldersKey), "/x/Packs\n/y/More");
    EXPECT_EQ (settings->getValue (oneShotsKey), "/z/One Shots");
    EXPECT_EQ (settings->getAllProperties().size(), 2);

    const auto roots = packRoots();
    const auto defaults = library::defaultPackRoots();
    ASSERT_EQ (roots.size(), defaults.size() + 2);
    // The default roots come first and the remembered ones follow in order, so the first
    // remembered folder sits at index defaults.size().
    EXPECT_EQ (roots[defaults.size()], juce::File ("/x/Packs"));
}

TEST_F (PackSettingsFixture, CurrentVol8FolderFallsBackToTheDefault)
{
    EXPECT_EQ (currentVol8Folder(), library::defaultVol8Folder());

    const auto chosen = shell.base().getChildFile ("Elsewhere/One Shots");
    saveOneShotsFolder (chosen);
    EXPECT_EQ (currentVol8Folder(), library::defaultVol8Folder());   // not a sounds folder yet

    // The saved setting is unchanged; only the folder's contents are new. The check therefore has
    // to run when the folder is asked for, not just when it is saved.
    ASSERT_TRUE (test::makeVol8SoundsFolder (chosen, 7, 1));
    EXPECT_EQ (currentVol8Folder(), chosen);
}

TEST_F (PackSettingsFixture, ADamagedFileReadsAsEmptyAndTheNextSaveWritesAGoodOne)
{
    const juce::String good = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<PROPERTIES><VALUE name=\"oneShots\" val=\"/a/One Shots\"/>"
                              "<VALUE name=\"packFolders\" val=\"/b/Packs\"/></PROPERTIES>\n";
    // 200000 opened and never closed elements: a parser that calls itself for each level could run
    // out of stack.
    const auto deep = juce::String::repeatedString ("<a>", 200000);

    struct Case { const char* what; std::function<bool()> make; };
    // The inner lambda copies the text because it runs later, in the loop, when the parameter t is
    // gone.
    const auto text = [this] (const juce::String& t) { return [this, t] { return file.replaceWithText (t); }; };
    // Takes raw bytes, so that sequences which are not valid UTF-8 reach the disk unchanged.
    const auto bytes = [this] (std::string b) { return [this, b] { return file.replaceWithData (b.data(), b.size()); }; };

    // Each entry makes one bad file and tells whether that worked. The oversized one is the good
    // file with a path stretched by 5 << 20, that is 5242880, letters. The FIFO would block a
    // reader that opened it without checking its type, as nobody writes to it.
    const Case cases[] {
        { "a processing instruction inside the root",
          text ("<PROPERTIES><?x y?><VALUE name=\"oneShots\" val=\"/a/One Shots\"/></PROPERTIES>") },
        { "deep nesting", text ("<PROPERTIES>" + deep + "</PROPERTIES>") },
        { "a document type", text ("<!DOCTYPE PROPERTIES [<!ENTITY e \"/a\">]><PROPERTIES><VALUE name=\"oneShots\" val=\"&e;\"/></PROPERTIES>") },
        { "Latin-1 bytes", bytes ("<PROPERTIES><VALUE name=\"oneShots\" val=\"/Caf\xe9\"/></PROPERTIES>") },
        { "an overlong sequence", bytes ("<PROPERTIES><VALUE name=\"oneShots\" val=\"/a\xc0\x80\"/></PROPERTIES>") },
        { "another root", text ("<OTHER><VALUE name=\"oneShots\" val=\"/a/One Shots\"/></OTHER>") },
        { "an oversized file", text (good.replace ("/b/Packs", "/b/" + juce::String::repeatedString ("x", 5 << 20))) },
        { "a FIFO", [this] { return mkfifo (file.getFullPathName().toRawUTF8(), 0644) == 0; } },
        { "a folder", [this] { return file.createDirectory().wasOk(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        file.deleteRecursively();
        ASSERT_TRUE (userDataFolder().createDirectory());
        ASSERT_TRUE (c.make());

        EXPECT_EQ (loadOneShotsFolder(), juce::File());
        EXPECT_TRUE (readPackFolders().isEmpty());
        EXPECT_TRUE (openPackSettings()->getAllProperties().getAllKeys().isEmpty());

        if (file.isDirectory())
            continue; // nothing can be written over a folder; reading it still ends

        saveOneShotsFolder (juce::File ("/z/One Shots"));
        // Saving has to replace what was there: writing into the FIFO would leave it a FIFO.
        EXPECT_TRUE (platform::isRegularFile (file));
        EXPECT_EQ (loadOneShotsFolder(), juce::File ("/z/One Shots"));
        EXPECT_NE (settings::readSettingsXml (file), nullptr);
    }

    // A good file, also behind a link, reads as it stands.
    file.deleteRecursively();
    ASSERT_TRUE (file.replaceWithText (good));
    EXPECT_EQ (loadOneShotsFolder(), juce::File ("/a/One Shots"));
    const auto elsewhere = shell.base().getChildFile ("Pack copy.xml");
    ASSERT_TRUE (file.moveFileTo (elsewhere));
    // Here a link is followed, so settings kept elsewhere and linked into place still work.
    ASSERT_EQ (symlink (elsewhere.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);
    EXPECT_EQ (readPackFolders(), juce::Array<juce::File> { juce::File ("/b/Packs") });
}
