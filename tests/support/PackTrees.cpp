/*
 * Builds small folder trees on disk: tiny sounds, a layout of category folders, text files that
 * are no sounds, and entries with raw byte names. The builders return false at the first step that
 * fails and leave what was already made in place. Raw names bypass juce::File and reach the file
 * system through rename and mkdir.
 */
#include "PackTrees.h"

#include "TestSupport.h"

#include <cstdio>
#include <sys/stat.h>

namespace test
{
bool addSounds (const juce::File& root, const juce::StringArray& relativePaths)
{
    for (const auto& path : relativePaths)
        if (! writeShortSound (root.getChildFile (path), 220.0, 0.002))
            return false;
    return true;
}

bool makeVol8SoundsFolder (const juce::File& oneShots, int categories, int filesPerCategory)
{
    static const char* const names[] { "Kicks", "Snares", "HiHats", "Percussion", "Foley", "FX", "Movie Dialogue" };

    // The second test caps the loop at the length of names, so asking for 10 categories makes 7.
    for (int c = 0; c < categories && c < 7; ++c)
    {
        const auto folder = oneShots.getChildFile (names[c]);
        // Made here so that the folder exists even when filesPerCategory is 0.
        if (! folder.createDirectory())
            return false;

        for (int i = 1; i <= filesPerCategory; ++i)
            if (! addSounds (folder, { juce::String ("Norvik V8 - ") + names[c] + " " + juce::String (i) + ".wav" }))
                return false;
    }

    return true;
}

bool addPlainFile (const juce::File& file)
{
    return file.getParentDirectory().createDirectory() && file.replaceWithText ("not a sound");
}

const std::vector<std::string>& nonUtf8Names()
{
    // In these literals the character after a hex escape must not be a hex digit, or it would be
    // read as part of the escape.
    static const std::vector<std::string> names { "Caf\xe9 Kick.wav", "Snare \xc0\x80.wav", "\x80 Hat.wav",
                                                  "Clap \xe2\x82.wav" };
    return names;
}

static std::string rawPath (const juce::File& folder, const std::string& name)
{
    return std::string (folder.getFullPathName().toRawUTF8()) + "/" + name;
}

bool addRawNamedSound (const juce::File& folder, const std::string& name)
{
    // The sound is written under a plain name first, because writeShortSound takes a juce::File;
    // the rename then gives it the raw bytes.
    const auto staging = folder.getChildFile ("staging-raw-name.wav");
    return writeShortSound (staging, 220.0, 0.002)
           && std::rename (staging.getFullPathName().toRawUTF8(), rawPath (folder, name).c_str()) == 0;
}

bool addRawNamedFolder (const juce::File& folder, const std::string& name)
{
    return folder.createDirectory() && mkdir (rawPath (folder, name).c_str(), 0755) == 0;
}
}
