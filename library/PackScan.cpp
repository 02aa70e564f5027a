// The walk over a pack folder.
#include "library/PackScan.h"

#include "core/Platform.h"
#include "library/ScanWords.h"
#include "library/SoundNames.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace library
{
namespace
{
constexpr int maxDepth = 6;

// A file's name split into words once, with the category its name gives.
struct NamedFile
{
    juce::String path;
    juce::String fileName;
    juce::StringArray words;
    juce::String category;
};

std::vector<NamedFile> nameFiles (const juce::StringArray& paths)
{
    std::vector<NamedFile> files;
    files.reserve ((size_t) paths.size());

    for (const auto& path : paths)
    {
        NamedFile f;
        f.path = path;
        f.fileName = fileNameOf (path);
        f.words = nameWords (normaliseSoundName (f.fileName));
        f.category = categoryOfWords (f.words);
        files.push_back (std::move (f));
    }

    return files;
}

std::pair<juce::String, int> countNamed (const std::vector<NamedFile>& files)
{
    std::map<juce::String, int> counts;
    for (const auto& f : files)
        if (f.category.isNotEmpty())
            ++counts[f.category];

    std::pair<juce::String, int> best { {}, 0 };
    for (const auto& [category, count] : counts)
        if (count > best.second)
            best = { category, count };

    return best;
}

void classifyNamed (PackScan& scan, const std::vector<NamedFile>& files, const juce::String& fallback)
{
    for (const auto& f : files)
    {
        if (isNonDrumWords (f.words, f.category))
        {
            scan.rejected.add (f.path);
            continue;
        }

        const auto category = f.category.isNotEmpty() ? f.category : fallback;

        if (category.isNotEmpty())
            scan.sounds.push_back ({ category + "/" + f.fileName, f.path });
        else
            scan.unsortedFiles.push_back ({ f.path, 0, {} });
    }
}

bool isAudioFileName (const juce::String& name)
{
    return ! name.startsWithChar ('.')
           && (endsWithAsciiIgnoringCase (name, ".wav") || endsWithAsciiIgnoringCase (name, ".aif")
               || endsWithAsciiIgnoringCase (name, ".aiff"));
}

bool pathBefore (const juce::String& a, const juce::String& b)
{
    return a.compareIgnoreCase (b) < 0;
}

// A folder named like a file: "Old Kit.bak".
bool hasFileExtension (const juce::String& name)
{
    if (! name.containsChar ('.'))
        return false;

    const auto extension = name.fromLastOccurrenceOf (".", false, false);
    return extension.isNotEmpty()
           && extension.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

int categoryPosition (const juce::String& key)
{
    return categoryNames().indexOf (key.upToFirstOccurrenceOf ("/", false, false));
}

juce::String withSeparator (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    return path.endsWithChar ('/') ? path : path + "/";
}

struct StringHash
{
    size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hashCode64(); }
};
}

juce::StringArray listAudioFiles (const juce::File& folder)
{
    juce::StringArray paths;
    const auto base = withSeparator (folder);

    for (const auto& entry : platform::listFolder (folder))
        if (entry.kind == platform::EntryKind::file && isAudioFileName (entry.name))
            paths.add (base + entry.name);

    std::sort (paths.begin(), paths.end(), pathBefore);
    return paths;
}

void classifyFiles (PackScan& scan, const juce::StringArray& paths, const juce::String& fallbackCategory)
{
    classifyNamed (scan, nameFiles (paths), fallbackCategory);
}

void scanFolderFiles (PackScan& scan, const juce::File& folder, bool insideOneShots)
{
    const auto paths = listAudioFiles (folder);
    if (paths.isEmpty())
        return;

    const auto folderName = folder.getFileName();
    const auto files = nameFiles (paths);

    if (const auto category = categoryOfFolderName (folderName); category.isNotEmpty())
    {
        // The folder decides; the file names only reveal what is not a drum sound.
        for (const auto& f : files)
        {
            if (isNonDrumWords (f.words, category))
                scan.rejected.add (f.path);
            else
                scan.sounds.push_back ({ category + "/" + f.fileName, f.path });
        }
        return;
    }

    if (isOneShotsFolderName (folderName, insideOneShots))
    {
        classifyNamed (scan, files, squashedWords (folderName) == "fxvox" ? "Vox" : "");
        return;
    }

    const auto [category, count] = countNamed (files);
    if (count > 0 && count * 2 >= (int) files.size())
    {
        classifyNamed (scan, files, category);
        return;
    }

    const auto note = count == 0 ? juce::String()
                                 : category + " (" + juce::String (count) + " of " + juce::String ((int) files.size()) + " names)";
    scan.unsortedFolders.push_back ({ folder.getFullPathName(), (int) files.size(), note });
}

void scanSoundFolder (PackScan& scan, const juce::File& folder, int depth, bool insideOneShots)
{
    scanFolderFiles (scan, folder, insideOneShots);

    if (depth >= maxDepth)
        return;

    const bool childInside = insideOneShots || squashedWords (folder.getFileName()).endsWith ("oneshots");

    // Real folders only: a link (to "/", or back up the tree) is never entered.
    juce::Array<juce::File> subfolders;
    const auto base = withSeparator (folder);
    for (const auto& entry : platform::listFolder (folder))
        if (entry.kind == platform::EntryKind::folder)
            subfolders.add (juce::File (base + entry.name));

    std::sort (subfolders.begin(), subfolders.end(), [] (const juce::File& a, const juce::File& b)
               { return pathBefore (a.getFullPathName(), b.getFullPathName()); });

    for (const auto& sub : subfolders)
    {
        const auto name = sub.getFileName();

        if (name.startsWithChar ('.') || hasFileExtension (name))
            continue;

        if (hasSkipWord (name))
        {
            ++scan.skippedFolders;
            continue;
        }

        scanSoundFolder (scan, sub, depth + 1, childInside);
    }
}

bool soundOrder (const ScannedSound& a, const ScannedSound& b)
{
    const auto pa = categoryPosition (a.key);
    const auto pb = categoryPosition (b.key);

    if (pa != pb)
        return pa < pb;

    return normaliseSoundName (fileNameOf (a.path)).compareIgnoreCase (normaliseSoundName (fileNameOf (b.path))) < 0;
}

PackScan scanPack (const juce::String& folder)
{
    PackScan scan;
    scan.folder = folder;
    const bool absolute = juce::File::isAbsolutePath (folder);
    scan.identity = identifyPack (absolute ? juce::File (folder).getFileName() : fileNameOf (folder));

    if (! absolute || ! juce::File (folder).isDirectory())
        return scan;

    scanSoundFolder (scan, juce::File (folder), 0, false);

    // First sound of each key wins; later ones are reported.
    std::vector<ScannedSound> unique;
    unique.reserve (scan.sounds.size());
    std::unordered_set<juce::String, StringHash> seen;
    seen.reserve (scan.sounds.size());

    for (auto& sound : scan.sounds)
    {
        if (seen.insert (sound.key).second)
            unique.push_back (std::move (sound));
        else
            scan.duplicates.push_back (std::move (sound));
    }

    // Sort keys computed once per sound, not inside every comparison.
    struct SortEntry
    {
        int position;
        juce::String name;
        size_t index;
    };

    std::vector<SortEntry> order;
    order.reserve (unique.size());
    for (size_t i = 0; i < unique.size(); ++i)
        order.push_back ({ categoryPosition (unique[i].key), normaliseSoundName (fileNameOf (unique[i].path)), i });

    std::stable_sort (order.begin(), order.end(), [] (const SortEntry& a, const SortEntry& b)
                      { return a.position != b.position ? a.position < b.position : a.name.compareIgnoreCase (b.name) < 0; });

    scan.sounds.clear();
    for (const auto& entry : order)
        scan.sounds.push_back (std::move (unique[entry.index]));

    return scan;
}
}
