// The word tables that sort folder and file names into categories.
#include "library/PackScan.h"

#include "library/ScanWords.h"
#include "library/SoundNames.h"

#include <map>
#include <unordered_map>

namespace library
{
namespace
{
// What one word means to the classification; every table word is entered once.
struct WordMeaning
{
    // Also the rank of the word: in a name with words from several groups, the lowest number wins.
    // -1 means the word names no category.
    int fileGroup = -1;     // order of the file-name group the word belongs to
    bool ambience = false;  // never a drum sound
    bool nonDrum = false;   // not a drum sound unless in a Foley folder
    // Read for folder names only; in a file name this flag has no effect.
    bool skip = false;      // a folder with this word is not entered
};

// File-name groups in the order they are tried, with their category.
struct FileGroup
{
    const char* category;
    std::initializer_list<const char*> words;
};

// The order is a priority: "Snap Kick" is a kick because Kicks comes before Percussion, wherever
// the words stand in the name. Moving or adding a group means changing the positions array in
// meaningOfWords() to match.
const FileGroup fileGroups[] {
    { "Kicks", { "kick", "kicks" } },
    { "Snares", { "snare", "snares", "clap", "claps", "rim", "rims", "rimshot" } },
    { "HiHats", { "hat", "hats", "hihat", "hihats" } },
    { "Vox", { "vox", "vocal", "vocals", "voice" } },
    { "FX", { "fx", "sfx", "riser", "sweep", "impact", "swell", "faller" } },
    { "Foley", { "foley", "texture", "textures" } },
    { "Percussion", { "perc", "percs", "percussion", "shaker", "tom", "toms", "bell", "crash", "ride", "cymbal",
                      "conga", "bongo", "tambourine", "tamb", "block", "clave", "cowbell", "snap", "snaps", "triangle" } },
};

// Built on the first call and never changed afterwards, so the pointers meaningOf() hands out stay
// valid.
const std::unordered_map<std::string, WordMeaning>& wordTable()
{
    static const auto table = []
    {
        std::unordered_map<std::string, WordMeaning> t;

        for (int g = 0; g < (int) std::size (fileGroups); ++g)
            for (const char* w : fileGroups[g].words)
                t[w].fileGroup = g;

        for (const char* w : { "ambience", "ambiance", "ambient", "atmosphere" })
            t[w].ambience = true;

        for (const char* w : { "bass", "808", "808s", "piano", "rhodes", "wurlitzer", "prophet", "synth", "guitar", "keys" })
            t[w].nonDrum = true;

        // Indexing with [] adds to an existing entry, so "bass" ends up both nonDrum and skip. The
        // lists differ on purpose of use: "piano" is not here, so a "Piano" folder is entered and
        // its files are judged by their own names.
        for (const char* w : { "loop", "loops", "stem", "stems", "midi", "acapella", "acapellas", "melodic", "melodics",
                               "melody", "chords", "kits", "project", "ambience", "ambiance", "atmosphere", "bass", "808", "808s" })
            t[w].skip = true;

        return t;
    }();
    return table;
}

const WordMeaning* meaningOf (const std::string& word)
{
    const auto& table = wordTable();
    const auto found = table.find (word);
    return found != table.end() ? &found->second : nullptr;
}

Words wordsOf (const juce::String& text)
{
    Words words;
    splitWords (text, words);
    return words;
}
}

// The order carries meaning: it is the sort order of a scan, and foleyPosition and the positions
// array in meaningOfWords() refer to it by number.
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

juce::String fileNameOf (const juce::String& path)
{
    // Without a slash the whole text comes back, so a bare file name passes through unchanged; a
    // path ending in a slash gives an empty name.
    return path.fromLastOccurrenceOf ("/", false, false);
}

// Matches an optional note letter a to g, then "maj" or "min", then digits to the end: "cmaj7" and
// "min9" pass, "cmin" and "minor" do not. The word must already be lower-case.
bool isMusicalKeyWord (const std::string& word)
{
    size_t start = word.size() >= 2 && word[0] >= 'a' && word[0] <= 'g' ? 1 : 0;

    // Four characters after the note letter guarantee at least one digit behind "maj" or "min",
    // which keeps an ordinary word like "min" from matching. "amin" leaves three and fails.
    if (word.size() - start < 4 || (word.compare (start, 3, "maj") != 0 && word.compare (start, 3, "min") != 0))
        return false;

    for (size_t i = start + 3; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9')
            return false;

    return true;
}

bool isMusicalKeyToken (const juce::String& word)
{
    return isMusicalKeyWord (word.toStdString());
}

// Category and flags are gathered independently: "Snap Kick 808" gives Kicks, and nonDrum as well
// because of "808". Weighing one against the other is left to the caller.
WordsMeaning meaningOfWords (const Words& words)
{
    WordsMeaning result;
    int group = -1;

    for (const auto& w : words)
    {
        if (const auto* m = meaningOf (w))
        {
            if (m->fileGroup >= 0 && (group < 0 || m->fileGroup < group))
                group = m->fileGroup;
            result.ambience = result.ambience || m->ambience;
            // Ambience sets nonDrum too, so a caller outside Foley needs to test just that one
            // flag.
            result.nonDrum = result.nonDrum || m->nonDrum || m->ambience;
        }
        else if (! result.nonDrum && isMusicalKeyWord (w))
        {
            // Reached for words not in the table, and only while nonDrum is still unset, as a key
            // name could change nothing else.
            result.nonDrum = true;
        }
    }

    // Positions of the groups' categories in categoryNames(), in group order.
    static const int positions[] { 0, 1, 2, 7, 5, 4, 3 };
    // Checks the count, not the order. Each entry must match its group by hand: Vox is group 3 and
    // position 7, Percussion is group 6 and position 3.
    static_assert (std::size (positions) == std::size (fileGroups));

    if (group >= 0)
        result.category = positions[group];
    return result;
}

bool isNonDrumWords (const Words& words, bool foley)
{
    const auto meaning = meaningOfWords (words);
    // In Foley only ambience words disqualify a sound, the same rule the pack walk applies to its
    // files.
    return foley ? meaning.ambience : meaning.nonDrum;
}

bool isNonDrumSound (const juce::String& displayName, const juce::String& category)
{
    return isNonDrumWords (wordsOf (displayName), category == "Foley");
}

int fileCategoryOfWords (const Words& words)
{
    return meaningOfWords (words).category;
}

juce::String categoryOfFileName (const juce::String& displayName)
{
    const auto position = fileCategoryOfWords (wordsOf (displayName));
    return position >= 0 ? categoryNames()[position] : juce::String();
}

// The whole squashed name must match an entry, unlike file names, where a single word is enough.
// "Kicks" decides its folder, while "Deep Kicks" gives an empty result and leaves the choice to
// the later rules of the walk.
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

// One such word anywhere in the name is enough, so "Kick Loops" is skipped although it also names
// a category.
bool hasSkipWord (const juce::String& folderName)
{
    for (const auto& w : wordsOf (folderName))
        if (const auto* m = meaningOf (w); m != nullptr && m->skip)
            return true;
    return false;
}

bool isOneShotsFolderName (const juce::String& folderName, bool insideOneShots)
{
    const auto squashed = squashedWords (folderName);
    // A plain "drums" says too little by itself and is accepted only below a one-shots folder.
    return squashed.endsWith ("oneshots") || squashed == "fxvox" || (insideOneShots && squashed == "drums");
}

Majority majorityOf (const std::vector<int>& categories)
{
    const auto& names = categoryNames();
    std::vector<int> counts ((size_t) names.size(), 0);

    for (const auto c : categories)
        if (c >= 0 && c < names.size())
            ++counts[(size_t) c];

    Majority m;
    m.files = (int) categories.size();

    // Ties go by name, not by position: with one snare and one hi-hat, Snares is met first but
    // "HiHats" sorts before it and takes over.
    for (int i = 0; i < names.size(); ++i)
        if (counts[(size_t) i] > 0 && (m.category < 0 || counts[(size_t) i] > m.count
                                       || (counts[(size_t) i] == m.count && names[i] < names[m.category])))
        {
            m.category = i;
            m.count = counts[(size_t) i];
        }

    return m;
}

juce::String Majority::note() const
{
    // A count of 0 goes with category -1, which must not be used as an index below.
    if (count == 0)
        return {};

    return categoryNames()[category] + " (" + juce::String (count) + " of " + juce::String (files) + " names)";
}

// Applies the same majority rule to bare paths, working out each file's words anew. An empty list
// gives category -1 and count 0.
static Majority majorityOfPaths (const juce::StringArray& paths)
{
    std::vector<int> categories;
    for (const auto& path : paths)
        categories.push_back (fileCategoryOfWords (wordsOf (normaliseSoundName (fileNameOf (path)))));
    return majorityOf (categories);
}

// Returns the leading category even when it is too weak to decide the folder. For one kick among
// four files this gives "Kicks" and 1, while majorityCategory() returns nothing because 1 * 2 is
// below 4.
std::pair<juce::String, int> countCategories (const juce::StringArray& paths)
{
    const auto m = majorityOfPaths (paths);
    return { m.category >= 0 ? categoryNames()[m.category] : juce::String(), m.count };
}

juce::String majorityCategory (const juce::StringArray& paths)
{
    const auto m = majorityOfPaths (paths);
    // decides() requires a count above 0, so the category is a valid position whenever it is used
    // here.
    return m.decides() ? categoryNames()[m.category] : juce::String();
}

juce::String majorityNote (const juce::StringArray& paths)
{
    return majorityOfPaths (paths).note();
}
}
