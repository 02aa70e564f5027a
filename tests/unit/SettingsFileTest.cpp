// "Pack.xml" and the editor's "Settings.xml", each through the opener the instrument uses:
// what a text editor may have saved is read, damaged text is not, and a save that fails
// leaves the file as it was. "Standalone.settings" is the same class; the standalone tests
// run the program on it.
#include "core/DataFolder.h"
#include "core/PackSettings.h"
#include "core/Platform.h"
#include "core/SettingsFile.h"
#include "ui/Editor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
const juce::String packsFolder (juce::CharPointer_UTF8 ("/home/kim/Caf\xc3\xa9 \xf0\x9f\xa5\x81/Packs")); // a drum: outside the BMP

juce::String settingsText (const juce::String& encoding, const juce::String& inside = {})
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n<PROPERTIES>" + inside
           + "\r\n  <VALUE name=\"packFolders\" val=\"" + packsFolder + "\"/>"
           + "\r\n  <VALUE name=\"windowSize\" val=\"LARGE\"/>\r\n</PROPERTIES>\r\n";
}

std::string utf8 (const juce::String& text) { return text.toStdString(); }

std::vector<juce::uint16> unitsOf (const juce::String& text)
{
    std::vector<juce::uint16> units;
    const auto utf16 = text.toUTF16();
    for (size_t i = 0; utf16.getAddress()[i] != 0; ++i)
        units.push_back ((juce::uint16) utf16.getAddress()[i]);
    return units;
}

std::string bytesOf (const std::vector<juce::uint16>& units, bool bigEndian)
{
    std::string bytes;
    for (auto unit : units)
    {
        bytes += (char) (bigEndian ? unit >> 8 : unit & 0xff);
        bytes += (char) (bigEndian ? unit & 0xff : unit >> 8);
    }
    return bytes;
}

std::string utf16 (const juce::String& text, bool bigEndian) { return bytesOf ({ 0xfeff }, bigEndian) + bytesOf (unitsOf (text), bigEndian); }

// The text with its "?" replaced by one unit that is no character on its own.
std::string utf16With (juce::uint16 unit, const juce::String& text, bool bigEndian)
{
    auto units = unitsOf (text);
    std::replace (units.begin(), units.end(), (juce::uint16) '?', unit);
    units.insert (units.begin(), 0xfeff);
    return bytesOf (units, bigEndian);
}

std::string utf32 (const juce::String& text)
{
    std::string bytes ("\xff\xfe\x00\x00", 4);
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += (char) (((juce::uint32) *p >> shift) & 0xff);
    return bytes;
}

const std::string utf8Mark = "\xef\xbb\xbf";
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

TEST_F (SettingsFiles, WhatATextEditorSavesIsReadAndDamagedTextIsNot)
{
    struct Case { const char* what; std::string bytes; bool read; };
    const auto inside = "\r\n  <?x y?>";
    const auto big = juce::String::repeatedString (" ", (int) settings::maxSettingsFileBytes / 2);
    const auto marked = [] (const juce::String& text) { return utf8Mark + utf8 (text); };

    const Case cases[] {
        { "UTF-8", utf8 (settingsText ("UTF-8")), true },
        { "UTF-8 with a byte-order mark", marked (settingsText ("UTF-8")), true },
        { "UTF-16, little-endian, with its mark", utf16 (settingsText ("UTF-16"), false), true },
        { "UTF-16, big-endian, with its mark", utf16 (settingsText ("UTF-16"), true), true },
        { "a mark, then a processing instruction", marked (settingsText ("UTF-8", inside)), false },
        { "a mark, then a document type", marked ("<!DOCTYPE PROPERTIES>" + settingsText ("UTF-8")), false },
        { "a mark, then Latin-1 bytes", utf8Mark + "<PROPERTIES><VALUE name=\"windowSize\" val=\"L\xc9\"/></PROPERTIES>", false },
        { "a mark, then an overlong sequence", utf8Mark + "<PROPERTIES><VALUE name=\"windowSize\" val=\"L\xc0\xae\"/></PROPERTIES>", false },
        { "UTF-16, then a processing instruction", utf16 (settingsText ("UTF-16", inside), false), false },
        { "UTF-16, then a document type", utf16 ("<!DOCTYPE PROPERTIES>" + settingsText ("UTF-16"), true), false },
        { "UTF-16 without a mark", bytesOf (unitsOf (settingsText ("UTF-16")), false), false },
        { "UTF-16 with a lone high surrogate", utf16With (0xd83e, settingsText ("UTF-16", "<!--?-->"), false), false },
        { "UTF-16 with a lone low surrogate", utf16With (0xdd41, settingsText ("UTF-16", "<!--?-->"), true), false },
        { "UTF-16 cut inside a unit", utf16 (settingsText ("UTF-16"), false) + "\n", false },
        { "UTF-32", utf32 (settingsText ("UTF-32")), false },
        { "UTF-16 over the size cap", utf16 (settingsText ("UTF-16", "<!--" + big + "-->"), false), false },
    };

    for (const auto& use : settingsUses)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (use.name) + ": " + c.what);
            const auto file = settingsFile (use.name);
            ASSERT_TRUE (userDataFolder().createDirectory());
            ASSERT_TRUE (file.replaceWithData (c.bytes.data(), c.bytes.size()));

            EXPECT_EQ (settings::readSettingsXml (file) != nullptr, c.read);
            EXPECT_EQ (use.holdsTheValues(), c.read);

            if (! c.read)
                continue;

            // The next save keeps what was read, now in UTF-8.
            auto settings = use.open();
            settings->setValue ("added", "1");
            EXPECT_TRUE (settings->saveIfNeeded());
            settings.reset();
            EXPECT_TRUE (use.holdsTheValues());
        }
    }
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
