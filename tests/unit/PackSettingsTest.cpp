#include "core/DataFolder.h"
#include "core/PackSettings.h"
#include "library/PackDiscovery.h"
#include "library/Vol8Folder.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"

#include <gtest/gtest.h>

using namespace packsettings;

namespace
{
struct PackSettingsFixture : testing::Test
{
    test::ScopedShellFolders shell;
    juce::File file = userDataFolder().getChildFile ("Pack.xml");

    PackSettingsFixture() { file.deleteFile(); }
    ~PackSettingsFixture() override { file.deleteFile(); }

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
    EXPECT_EQ (roots[defaults.size()], juce::File ("/x/Packs"));
}

TEST_F (PackSettingsFixture, CurrentVol8FolderFallsBackToTheDefault)
{
    EXPECT_EQ (currentVol8Folder(), library::defaultVol8Folder());

    const auto chosen = shell.base().getChildFile ("Elsewhere/One Shots");
    saveOneShotsFolder (chosen);
    EXPECT_EQ (currentVol8Folder(), library::defaultVol8Folder());   // not a sounds folder yet

    ASSERT_TRUE (test::makeVol8SoundsFolder (chosen, 7, 1));
    EXPECT_EQ (currentVol8Folder(), chosen);
}
