#include "PackTrees.h"

#include "TestSupport.h"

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

    for (int c = 0; c < categories && c < 7; ++c)
    {
        const auto folder = oneShots.getChildFile (names[c]);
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
}
