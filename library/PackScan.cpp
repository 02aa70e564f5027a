// The walk over a pack folder.
#include "library/PackScan.h"

#include "core/Platform.h"
#include "library/ScanWords.h"
#include "library/SoundNames.h"

#include <algorithm>
#include <cstring>

namespace library
{
namespace
{
// Depth is checked after a folder's own files are handled, so with the pack folder at depth 0,
// files six levels down still count and folders below them are not entered.
constexpr int maxDepth = 6;
// rejectedIn() compares bare positions, so this has to change together with the order of the list
// in categoryNames().
const int foleyPosition = 4; // of "Foley" in categoryNames()

// What a file's name says, worked out once per file: its display name, the category its
// words give, and whether they mark it as no drum sound.
struct NamedFile
{
    juce::String path;
    juce::String fileName;
    // Byte offsets rather than pointers, so the range stays right when the struct is moved into a
    // vector.
    TextRange displayName; // inside fileName
    int category = -1;
    bool ambience = false;     // rejected in every folder
    bool nonDrumWords = false; // rejected outside Foley

    // The category passed in is the one the sound would be filed under. "Kick 808.wav" is rejected
    // for Kicks because of "808" but would be kept in a Foley folder; a name with "ambience" is
    // rejected in both.
    bool rejectedIn (int folderCategory) const noexcept
    {
        return ambience || (nonDrumWords && folderCategory != foleyPosition);
    }
};

// The strings are moved into the struct first, because the display range and the raw text pointer
// below must refer to the stored file name. The words buffer belongs to the caller and is passed
// in again for each file.
NamedFile nameFile (juce::String path, juce::String fileName, Words& words)
{
    NamedFile f;
    f.path = std::move (path);
    f.fileName = std::move (fileName);
    f.displayName = displayRange (f.fileName);

    const auto text = f.fileName.toRawUTF8();
    // The range counts bytes, so it is added to the raw UTF-8 pointer. Counting characters instead
    // would cut names with accented letters in the wrong place.
    splitWords (juce::CharPointer_UTF8 (text + f.displayName.start), juce::CharPointer_UTF8 (text + f.displayName.end), words);
    const auto meaning = meaningOfWords (words);
    f.category = meaning.category;
    f.ambience = meaning.ambience;
    f.nonDrumWords = meaning.nonDrum;
    return f;
}

juce::String withSeparator (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    // The file system root already ends in a slash; adding another would give "//name".
    return path.endsWithChar ('/') ? path : path + "/";
}

// The base must already end in a separator, as withSeparator() returns it. The extra byte reserved
// is for the terminating null, so the two appends fit in one allocation.
juce::String joinPath (const juce::String& base, const juce::String& name)
{
    juce::String path;
    path.preallocateBytes (base.getNumBytesAsUTF8() + name.getNumBytesAsUTF8() + 1);
    path << base << name;
    return path;
}

// The key holds no folder, so "Deep.wav" found in two Kicks folders gives "Kicks/Deep.wav" twice,
// and finish() keeps just the first. The two extra bytes are for the slash and the terminating
// null.
juce::String keyOf (const juce::String& category, const juce::String& fileName)
{
    juce::String key;
    key.preallocateBytes (category.getNumBytesAsUTF8() + fileName.getNumBytesAsUTF8() + 2);
    key << category << "/" << fileName;
    return key;
}

bool isAudioFileName (const juce::String& name)
{
    // The leading dot also shuts out the "._Kick.wav" companions that macOS writes on some foreign
    // volumes, which carry an audio extension but no audio.
    return ! name.startsWithChar ('.')
           && (endsWithAsciiIgnoringCase (name, ".wav") || endsWithAsciiIgnoringCase (name, ".aif")
               || endsWithAsciiIgnoringCase (name, ".aiff"));
}

// Lets sortedNames() list folders unfiltered; soundFolder() tests their names itself because it
// has to count some of those it leaves out.
bool anyName (const juce::String&) { return true; }

bool nameBefore (const juce::String& a, const juce::String& b)
{
    return compareNamesIgnoringCase (a, b) < 0;
}

// Entries of one folder share its path, so ordering their names orders their full paths.
// Names equal ignoring case keep a fixed order.
juce::StringArray sortedNames (const std::vector<platform::FolderEntry>& entries, platform::EntryKind kind,
                               bool (*accept) (const juce::String&))
{
    juce::StringArray names;
    names.ensureStorageAllocated ((int) entries.size());
    for (const auto& entry : entries)
        if (entry.kind == kind && accept (entry.name))
            names.add (entry.name);

    std::sort (names.begin(), names.end(), [] (const juce::String& a, const juce::String& b)
    {
        const auto order = compareNamesIgnoringCase (a, b);
        // std::sort does not keep equal elements in order, so names differing just in case are
        // settled by their bytes: "Kick" comes before "kick". The walk order decides which
        // duplicate wins, so it must not depend on how the system lists a folder.
        return order != 0 ? order < 0 : std::strcmp (a.toRawUTF8(), b.toRawUTF8()) < 0;
    });
    return names;
}

// A folder named like a file: "Old Kit.bak".
bool hasFileExtension (const juce::String& name)
{
    if (! name.containsChar ('.'))
        return false;

    const auto extension = name.fromLastOccurrenceOf (".", false, false);
    // Text after the last dot counts as an extension only if it is all letters and digits. "Vol.
    // 8" leaves " 8", whose space keeps the folder in the walk.
    return extension.isNotEmpty()
           && extension.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

// Compares the part before the first slash in place, without copying it. The length test demands
// the whole name, so "Kicks2/a.wav" does not pass as Kicks. An unlisted category gives -1 and
// sorts ahead of the listed ones.
int categoryPosition (const juce::String& key)
{
    const auto slash = key.indexOfChar ('/');
    const auto length = slash < 0 ? key.length() : slash;
    const auto& names = categoryNames();

    for (int i = 0; i < names.size(); ++i)
        if (names[i].length() == length && key.startsWith (names[i]))
            return i;
    return -1;
}

// Files without a category go in as -1, so they still count towards the total that the majority is
// measured against.
Majority majorityOfFiles (const std::vector<NamedFile>& files)
{
    std::vector<int> categories;
    categories.reserve (files.size());
    for (const auto& f : files)
        categories.push_back (f.category);
    return majorityOf (categories);
}

// One walk: the scan being filled, and the display name of every sound found so far (kept
// beside scan.sounds so the final sort never recomputes them).
struct Walk
{
    // Held by reference: the scan must outlive the walk, and what the walk finds lands in it
    // directly.
    PackScan& scan;
    std::vector<std::string> orderKeys {}; // display names folded for the final sort
    Words words {};

    // Adds to both lists together, so orderKeys[i] belongs to scan.sounds[i]. finish() relies on
    // that, which is why it needs a walk that began with an empty scan.
    void addSound (const juce::String& category, const NamedFile& f)
    {
        scan.sounds.push_back ({ keyOf (category, f.fileName), f.path });
        orderKeys.emplace_back();
        appendOrderKey (orderKeys.back(), f.fileName, f.displayName);
    }

    // The file's own words win over the fallback, which serves just the files whose words name no
    // category. With an empty fallback those are reported one by one as unsorted.
    void classify (const std::vector<NamedFile>& files, const juce::String& fallback)
    {
        const auto& names = categoryNames();

        for (const auto& f : files)
        {
            // Tested against the file's own category, not the fallback: "Foley Piano.wav" is kept,
            // while "Piano.wav" is rejected even when the fallback is Foley.
            if (f.rejectedIn (f.category))
            {
                scan.rejected.add (f.path);
                continue;
            }

            const auto category = f.category >= 0 ? names[f.category] : fallback;

            if (category.isNotEmpty())
                addSound (category, f);
            else
                scan.unsortedFiles.push_back ({ f.path, 0, {} });
        }
    }

    // Tries the folder's name as a category, then as a one-shots folder, then the majority of its
    // file names; the first that applies settles it. If none does, the folder is reported as a
    // whole.
    void folderFiles (const juce::File& folder, const std::vector<platform::FolderEntry>& entries, bool insideOneShots)
    {
        const auto names = sortedNames (entries, platform::EntryKind::file, isAudioFileName);
        // Without this, a folder holding only subfolders would reach the end and be reported as
        // unsorted with 0 files.
        if (names.isEmpty())
            return;

        const auto base = withSeparator (folder);
        const auto folderName = folder.getFileName();

        std::vector<NamedFile> files;
        files.reserve ((size_t) names.size());
        for (const auto& name : names)
            files.push_back (nameFile (joinPath (base, name), name, words));

        if (const auto category = categoryOfFolderName (folderName); category.isNotEmpty())
        {
            // The folder decides; the file names only reveal what is not a drum sound.
            const auto position = categoryNames().indexOf (category);
            for (const auto& f : files)
            {
                if (f.rejectedIn (position))
                    scan.rejected.add (f.path);
                else
                    addSound (category, f);
            }
            return;
        }

        if (isOneShotsFolderName (folderName, insideOneShots))
        {
            // In the mixed "fxvox" folder, names with FX words still go to FX and those without a
            // category word become Vox. Other one-shots folders have no such fallback.
            classify (files, squashedWords (folderName) == "fxvox" ? "Vox" : "");
            return;
        }

        const auto majority = majorityOfFiles (files);
        if (majority.decides())
        {
            // Sets the fallback, not the result for each file: with two kicks, a snare and an
            // unnamed file, Kicks decides with 2 of 4, the unnamed file becomes a kick and the
            // snare stays in Snares.
            classify (files, categoryNames()[majority.category]);
            return;
        }

        // The count covers all audio files here, including those whose words would have had them
        // rejected.
        scan.unsortedFolders.push_back ({ folder.getFullPathName(), (int) files.size(), majority.note() });
    }

    // Files come before subfolders, so a sound higher up wins over one with the same key below it.
    // The name checks are made by the parent before entering, so the starting folder itself is
    // walked whatever its name.
    void soundFolder (const juce::File& folder, int depth, bool insideOneShots)
    {
        // One listing serves the folder's files and its subfolders.
        const auto entries = platform::listFolder (folder);
        folderFiles (folder, entries, insideOneShots);

        if (depth >= maxDepth)
            return;

        // Once set, the flag holds for the whole branch below. It matters for a folder called
        // "Drums", which counts as one-shots only there.
        const bool childInside = insideOneShots || squashedWords (folder.getFileName()).endsWith ("oneshots");
        const auto base = withSeparator (folder);

        // Real folders only: a link (to "/", or back up the tree) is never entered.
        for (const auto& name : sortedNames (entries, platform::EntryKind::folder, anyName))
        {
            if (name.startsWithChar ('.') || hasFileExtension (name))
                continue;

            if (hasSkipWord (name))
            {
                // Counts the folder at which the walk stops; whatever lies inside it is not looked
                // at or counted.
                ++scan.skippedFolders;
                continue;
            }

            soundFolder (juce::File (base + name), depth + 1, childInside);
        }
    }

    // First sound of each key wins; later ones are reported. Then the stable sort by category
    // and display name, on names worked out once per sound.
    void finish()
    {
        struct Entry
        {
            int position;
            size_t index;
        };

        std::vector<Entry> order;
        order.reserve (scan.sounds.size());

        // Keys seen so far, in an open-addressed table of sound indices (no allocation per key).
        size_t slots = 16;
        // A power of two lets the mask stand in for a modulo, and at least twice as many slots as
        // sounds leaves free slots for the search below to end on. 100 sounds give 256 slots.
        while (slots < scan.sounds.size() * 2)
            slots *= 2;
        std::vector<int> seen (slots, -1);

        for (size_t i = 0; i < scan.sounds.size(); ++i)
        {
            const auto& key = scan.sounds[i].key;
            auto slot = (size_t) key.hashCode64() & (slots - 1);

            // Different keys can share a slot, so the full key is compared, moving on one slot at
            // a time and wrapping to 0 at the end.
            while (seen[slot] >= 0 && scan.sounds[(size_t) seen[slot]].key != key)
                slot = (slot + 1) & (slots - 1);

            if (seen[slot] < 0)
            {
                seen[slot] = (int) i;
                order.push_back ({ categoryPosition (key), i });
            }
            else
            {
                // Copied, not moved: later sounds may still be compared with the entries of
                // scan.sounds, and the swap at the end drops this one.
                scan.duplicates.push_back (scan.sounds[i]);
            }
        }

        // Sorts small index entries and leaves scan.sounds and orderKeys in place, since the
        // comparison looks names up by original index. Equal names keep their walk order.
        std::stable_sort (order.begin(), order.end(), [this] (const Entry& a, const Entry& b)
                          { return a.position != b.position ? a.position < b.position
                                                            : orderKeys[a.index] < orderKeys[b.index]; });

        std::vector<ScannedSound> sorted;
        sorted.reserve (order.size());
        for (const auto& entry : order)
            sorted.push_back (std::move (scan.sounds[entry.index]));

        // From here orderKeys no longer lines up with scan.sounds, so finish() can run only once
        // per walk, after the last sound is added.
        scan.sounds.swap (sorted);
    }
};
}

juce::StringArray listAudioFiles (const juce::File& folder)
{
    const auto base = withSeparator (folder);
    auto paths = sortedNames (platform::listFolder (folder), platform::EntryKind::file, isAudioFileName);
    for (auto& p : paths)
        p = base + p;
    return paths;
}

// Appends to what the scan already holds. Nothing is sorted or checked for duplicates here, as
// finish() is not called; the same goes for the two functions below.
void classifyFiles (PackScan& scan, const juce::StringArray& paths, const juce::String& fallbackCategory)
{
    Walk walk { scan };
    std::vector<NamedFile> files;
    for (const auto& path : paths)
        files.push_back (nameFile (path, fileNameOf (path), walk.words));
    walk.classify (files, fallbackCategory);
}

void scanFolderFiles (PackScan& scan, const juce::File& folder, bool insideOneShots)
{
    Walk { scan }.folderFiles (folder, platform::listFolder (folder), insideOneShots);
}

// The depth passed in counts towards maxDepth: starting at 4 leaves two further levels.
void scanSoundFolder (PackScan& scan, const juce::File& folder, int depth, bool insideOneShots)
{
    Walk { scan }.soundFolder (folder, depth, insideOneShots);
}

// Uses the criteria of the final sort, category position and then display name, but works them out
// anew on each call.
bool soundOrder (const ScannedSound& a, const ScannedSound& b)
{
    const auto pa = categoryPosition (a.key);
    const auto pb = categoryPosition (b.key);

    if (pa != pb)
        return pa < pb;

    return nameBefore (normaliseSoundName (fileNameOf (a.path)), normaliseSoundName (fileNameOf (b.path)));
}

PackScan scanPack (const juce::String& folder)
{
    PackScan scan;
    scan.folder = folder;

    const bool absolute = juce::File::isAbsolutePath (folder);
    // Taken from the name alone, before the folder is checked, so a pack whose folder is gone
    // still gets its identity along with an empty list of sounds. juce::File expects an absolute
    // path, so other text is cut by hand.
    scan.identity = identifyPack (absolute ? juce::File (folder).getFileName() : fileNameOf (folder));

    if (! absolute || ! juce::File (folder).isDirectory())
        return scan;

    Walk walk { scan };
    walk.soundFolder (juce::File (folder), 0, false);
    // Runs after the whole tree has been walked, because duplicates can lie in different folders.
    walk.finish();
    return scan;
}
}
