// The word tables that sort folder and file names into categories.
#include "library/PackScan.h"

#include "library/ScanWords.h"
#include "library/SoundNames.h"

#include <map>

namespace library
{
namespace
{
bool anyWordIn (const juce::StringArray& words, std::initializer_list<const char*> table)
{
    for (const auto& w : words)
        for (const char* entry : table)
            if (w == entry)
                return true;
    return false;
}
}

const juce::StringArray& categoryNames()
{
    static const juce::StringArray names { "Kicks", "Snares", "HiHats", "Percussion", "Foley",
                                           "FX", "Movie Dialogue", "Vox", "Extras" };
    return names;
}

const juce::StringArray& vol8CategoryFolders()
{
    static const juce::StringArray names { "Kicks", "Snares", "HiHats", "Percussion", "Foley", "FX", "Movie Dialogue" };
    return names;
}

bool isMusicalKeyToken (const juce::String& word)
{
    auto rest = word;
    if (rest.length() >= 2 && rest[0] >= 'a' && rest[0] <= 'g')
        rest = rest.substring (1);

    return (rest.startsWith ("maj") || rest.startsWith ("min")) && rest.length() >= 4
           && rest.substring (3).containsOnly ("0123456789");
}

juce::String fileNameOf (const juce::String& path)
{
    return path.fromLastOccurrenceOf ("/", false, false);
}

bool isNonDrumSound (const juce::String& displayName, const juce::String& category)
{
    return isNonDrumWords (nameWords (displayName), category);
}

bool isNonDrumWords (const juce::StringArray& words, const juce::String& category)
{
    if (anyWordIn (words, { "ambience", "ambiance", "ambient", "atmosphere" }))
        return true;
    if (category == "Foley")
        return false;
    if (anyWordIn (words, { "bass", "808", "808s", "piano", "rhodes", "wurlitzer", "prophet", "synth", "guitar", "keys" }))
        return true;

    for (const auto& w : words)
        if (isMusicalKeyToken (w))
            return true;

    return false;
}

juce::String categoryOfFolderName (const juce::String& folderName)
{
    static const std::map<juce::String, juce::String> table {
        { "kick", "Kicks" }, { "kicks", "Kicks" },
        { "snare", "Snares" }, { "snares", "Snares" }, { "snaresclaps", "Snares" }, { "claps", "Snares" },
        { "hihat", "HiHats" }, { "hihats", "HiHats" }, { "hats", "HiHats" },
        { "perc", "Percussion" }, { "percs", "Percussion" }, { "percussion", "Percussion" },
        { "foley", "Foley" }, { "foleytextures", "Foley" },
        { "fx", "FX" }, { "sfx", "FX" }, { "soundfx", "FX" },
        { "moviedialogue", "Movie Dialogue" },
        { "vox", "Vox" }, { "vocals", "Vox" },
        { "extras", "Extras" },
    };

    const auto found = table.find (squashedWords (folderName));
    return found != table.end() ? found->second : juce::String();
}

juce::String categoryOfFileName (const juce::String& displayName)
{
    return categoryOfWords (nameWords (displayName));
}

juce::String categoryOfWords (const juce::StringArray& words)
{
    struct Group
    {
        const char* category;
        std::initializer_list<const char*> words;
    };

    static const Group groups[] {
        { "Kicks", { "kick", "kicks" } },
        { "Snares", { "snare", "snares", "clap", "claps", "rim", "rims", "rimshot" } },
        { "HiHats", { "hat", "hats", "hihat", "hihats" } },
        { "Vox", { "vox", "vocal", "vocals", "voice" } },
        { "FX", { "fx", "sfx", "riser", "sweep", "impact", "swell", "faller" } },
        { "Foley", { "foley", "texture", "textures" } },
        { "Percussion", { "perc", "percs", "percussion", "shaker", "tom", "toms", "bell", "crash", "ride", "cymbal",
                          "conga", "bongo", "tambourine", "tamb", "block", "clave", "cowbell", "snap", "snaps", "triangle" } },
    };

    for (const auto& group : groups)
        if (anyWordIn (words, group.words))
            return group.category;

    return {};
}

bool hasSkipWord (const juce::String& folderName)
{
    return anyWordIn (nameWords (folderName),
                      { "loop", "loops", "stem", "stems", "midi", "acapella", "acapellas", "melodic", "melodics", "melody",
                        "chords", "kits", "project", "ambience", "ambiance", "atmosphere", "bass", "808", "808s" });
}

bool isOneShotsFolderName (const juce::String& folderName, bool insideOneShots)
{
    const auto squashed = squashedWords (folderName);
    return squashed.endsWith ("oneshots") || squashed == "fxvox" || (insideOneShots && squashed == "drums");
}

std::pair<juce::String, int> countCategories (const juce::StringArray& paths)
{
    std::map<juce::String, int> counts; // ordered by code point, so the first maximum wins ties

    for (const auto& path : paths)
    {
        const auto category = categoryOfFileName (normaliseSoundName (fileNameOf (path)));
        if (category.isNotEmpty())
            ++counts[category];
    }

    std::pair<juce::String, int> best { {}, 0 };
    for (const auto& [category, count] : counts)
        if (count > best.second)
            best = { category, count };

    return best;
}

juce::String majorityCategory (const juce::StringArray& paths)
{
    const auto [category, count] = countCategories (paths);
    return count * 2 < paths.size() ? juce::String() : category;
}

juce::String majorityNote (const juce::StringArray& paths)
{
    const auto [category, count] = countCategories (paths);
    if (count == 0)
        return {};

    return category + " (" + juce::String (count) + " of " + juce::String (paths.size()) + " names)";
}
}
