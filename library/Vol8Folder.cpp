#include "library/Vol8Folder.h"

#include "core/Platform.h"
#include "kit/SoundFile.h"
#include "library/PackScan.h"
#include "library/SoundNames.h"

#include <deque>

namespace library
{
namespace
{
constexpr int maxSearchedFolders = 3000;
constexpr int maxSearchDepth = 3;

const char* const packFolderName = "Norvik - Drum Kit Vol. 8";
const char* const soundsFolderName = "One Shots";
const char* const soundFilePrefix = "Norvik V8 - "; // the pattern "Norvik V8 - *"

bool listsFolder (const std::vector<platform::FolderEntry>& entries, const juce::String& name, bool orLink)
{
    for (const auto& e : entries)
        if (e.name == name && (e.kind == platform::EntryKind::folder || (orLink && e.kind == platform::EntryKind::link)))
            return true;
    return false;
}

// findVol8In for a folder whose listing is at hand: what the listing rules out costs no
// further look at the disk. Same answer as findVol8In.
juce::File findVol8InListed (const juce::File& folder, const std::vector<platform::FolderEntry>& entries)
{
    int categories = 0;
    for (const auto& name : vol8CategoryFolders())
        if (listsFolder (entries, name, true))
            ++categories;

    if (categories > 3 && isVol8SoundsFolder (folder))
        return folder;

    if (listsFolder (entries, soundsFolderName, true))
        if (const auto oneShots = platform::childOf (folder, soundsFolderName); isVol8SoundsFolder (oneShots))
            return oneShots;

    if (listsFolder (entries, packFolderName, true))
        if (const auto inPack = platform::childOf (platform::childOf (folder, packFolderName), soundsFolderName);
            isVol8SoundsFolder (inPack))
            return inPack;

    return {};
}

// A link to a regular file counts as that file; pipes and devices never count.
int countMatchingFiles (const juce::File& folder)
{
    int count = 0;
    for (const auto& entry : platform::listFolder (folder))
        if (startsWithAsciiIgnoringCase (entry.name, soundFilePrefix)
            && (entry.kind == platform::EntryKind::file
                || (entry.kind == platform::EntryKind::link && kit::isRegularFile (platform::childOf (folder, entry.name)))))
            ++count;
    return count;
}
}

bool isVol8SoundsFolder (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return false;

    int folders = 0, files = 0;

    for (const auto& name : vol8CategoryFolders())
    {
        // A category folder linked in from elsewhere counts as a folder.
        const auto category = platform::childOf (folder, name);
        if (! category.isDirectory())
            continue;

        ++folders;
        files += countMatchingFiles (category);
    }

    return folders > 3 && files > 0;
}

juce::File defaultVol8Folder()
{
    const auto music = platform::shellFolder (platform::ShellFolder::music);
    return platform::childOf (platform::childOf (music, packFolderName), soundsFolderName);
}

juce::File findVol8In (const juce::File& folder)
{
    const auto oneShots = platform::childOf (folder, soundsFolderName);

    for (const auto& candidate : { folder, oneShots, platform::childOf (platform::childOf (folder, packFolderName), soundsFolderName) })
        if (isVol8SoundsFolder (candidate))
            return candidate;

    return {};
}

juce::File savedOrDefaultVol8Folder (const juce::File& saved)
{
    return isVol8SoundsFolder (saved) ? saved : defaultVol8Folder();
}

juce::Array<juce::File> defaultVol8SearchRoots()
{
    using platform::ShellFolder;
    return { platform::shellFolder (ShellFolder::music),
             platform::childOf (platform::shellFolder (ShellFolder::userProfile), "Downloads"),
             platform::shellFolder (ShellFolder::desktop),
             platform::shellFolder (ShellFolder::documents) };
}

juce::File locateVol8Folder (const juce::File& saved, const juce::Array<juce::File>& roots)
{
    if (isVol8SoundsFolder (saved))
        return saved;

    const auto fallback = defaultVol8Folder();
    if (isVol8SoundsFolder (fallback))
        return fallback;

    struct Entry
    {
        juce::File folder;
        int depth;
    };

    std::deque<Entry> queue;
    for (const auto& root : roots.isEmpty() ? defaultVol8SearchRoots() : roots)
        queue.push_back ({ root, 0 });

    // Only the first 3000 entries are ever examined, so no more are queued.
    int queued = (int) queue.size();

    for (int taken = 0; taken < maxSearchedFolders && ! queue.empty(); ++taken)
    {
        const auto entry = queue.front();
        queue.pop_front();

        // One listing serves the sounds-folder test and the next level of the search.
        const auto entries = platform::listFolder (entry.folder);

        if (const auto found = findVol8InListed (entry.folder, entries); found != juce::File())
            return found;

        if (entry.depth >= maxSearchDepth || queued >= maxSearchedFolders)
            continue;

        // Links, hidden folders and names with a dot (a pack folder, a bundle) are not entered.
        for (const auto& child : entries)
        {
            if (child.kind != platform::EntryKind::folder || child.name.containsChar ('.'))
                continue;

            queue.push_back ({ platform::childOf (entry.folder, child.name), entry.depth + 1 });
            if (++queued >= maxSearchedFolders)
                break;
        }
    }

    return fallback;
}
}
