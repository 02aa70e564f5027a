// "Pack.xml" and the editor's "Settings.xml", each through the opener the instrument uses.
#include "core/DataFolder.h"
#include "core/PackSettings.h"
#include "core/Platform.h"
#include "core/SettingsFile.h"
#include "ui/Editor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <functional>

namespace
{
const juce::String packsFolder (juce::CharPointer_UTF8 ("/home/kim/Caf\xc3\xa9 \xf0\x9f\xa5\x81/Packs")); // a drum: outside the BMP

// The two files a plug-in writes, each opened and read the way the instrument does.
struct SettingsUse
{
    const char* name;
    std::function<std::unique_ptr<settings::SettingsFile>()> open;
    std::function<bool()> holdsTheValues;
};

const SettingsUse settingsUses[] {
    { "Pack.xml", [] { return packsettings::openPackSettings(); },
      [] { return packsettings::readPackFolders().contains (juce::File (packsFolder)); } },
    { "Settings.xml", [] { return ui::openSettings (ui::settingsFileIn (userDataFolder())); },
      []
      {
          const auto settings = ui::openSettings (ui::settingsFileIn (userDataFolder()));
          return settings != nullptr && settings->getValue ("windowSize") == "LARGE";
      } },
};

juce::File settingsFile (const char* name) { return userDataFolder().getChildFile (name); }

// What the data folder holds, hidden names included, so that a temporary left behind shows.
juce::String dataFolderEntries()
{
    juce::StringArray names;
    for (const auto& entry : platform::listFolder (userDataFolder()))
        names.add (entry.name);
    names.sort (false);
    return names.joinIntoString (", ");
}

// Writes past a few bytes fail while it lives, for every user (root too), as on a full disk
// or over a quota. The signal such a write raises is ignored meanwhile.
struct ScopedFileSizeLimit
{
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &old);
        auto limited = old;
        limited.rlim_cur = bytes;
        active = setrlimit (RLIMIT_FSIZE, &limited) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &old);
        std::signal (SIGXFSZ, oldHandler);
    }

    void (*oldHandler) (int) = std::signal (SIGXFSZ, SIG_IGN);
    rlimit old {};
    bool active = false;
};

struct SettingsFiles : testing::Test
{
    SettingsFiles() { clear(); }
    ~SettingsFiles() override { clear(); }

    static void clear()
    {
        for (const auto& use : settingsUses)
            settingsFile (use.name).deleteRecursively();
    }
};
}

TEST_F (SettingsFiles, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary)
{
    // Permissions would not stop root, which the tests may run as; a size limit and a folder
    // in the file's place stop everyone.
    for (const auto& use : settingsUses)
    {
        SCOPED_TRACE (use.name);
        const auto file = settingsFile (use.name);
        ASSERT_TRUE (userDataFolder().createDirectory());

        auto settings = use.open();
        settings->setValue ("windowSize", "LARGE");
        settings->setValue ("packFolders", packsFolder);
        ASSERT_TRUE (settings->saveIfNeeded());
        const auto before = file.loadFileAsString();
        const auto entries = dataFolderEntries();

        // The new text is cut short after 64 bytes.
        settings->setValue ("windowSize", "MEDIUM");
        {
            const ScopedFileSizeLimit limit (64);
            ASSERT_TRUE (limit.active);
            EXPECT_FALSE (settings->saveIfNeeded());
        }
        EXPECT_EQ (file.loadFileAsString(), before);
        EXPECT_EQ (dataFolderEntries(), entries);
        EXPECT_TRUE (use.holdsTheValues());

        // Whatever is still unsaved goes in the next save that can be made.
        EXPECT_TRUE (settings->saveIfNeeded());
        EXPECT_TRUE (file.loadFileAsString().contains ("MEDIUM"));
        settings.reset();

        // A folder that stands where the file goes stays as it is.
        ASSERT_TRUE (file.deleteFile());
        ASSERT_TRUE (file.getChildFile ("inside").createDirectory());
        settings = use.open();
        settings->setValue ("windowSize", "SMALL");
        EXPECT_FALSE (settings->saveIfNeeded());
        settings.reset();
        EXPECT_TRUE (file.getChildFile ("inside").isDirectory());
        EXPECT_EQ (dataFolderEntries(), entries);
        ASSERT_TRUE (file.deleteRecursively());
    }
}
