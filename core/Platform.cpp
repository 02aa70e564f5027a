/*
 * Finds the user's folders through JUCE, or under a substitute base when one is set, and inspects
 * directory entries with POSIX calls. A mutex guards the substitute base, the only state kept
 * here. Folder listing and the path tests classify modes through the same kindOfMode, so they
 * agree on what an entry is. They ask with lstat and therefore see a link as a link;
 * leadsToRegularFile alone uses stat and follows it.
 */
#include "core/Platform.h"

#include "core/SafeXml.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <mutex>

namespace platform
{
namespace
{
// Held for each use of redirectBase, since a juce::File must not be read while another thread
// assigns it.
std::mutex redirectLock;
juce::File redirectBase;

juce::File redirected (const juce::File& base, ShellFolder which)
{
    switch (which)
    {
        case ShellFolder::roamingAppData: return base.getChildFile ("AppData");
        case ShellFolder::commonAppData:  return base.getChildFile ("ProgramData");
        case ShellFolder::music:          return base.getChildFile ("Music");
        case ShellFolder::documents:      return base.getChildFile ("Documents");
        case ShellFolder::desktop:        return base.getChildFile ("Desktop");
        case ShellFolder::userProfile:    return base;
    }
    // Reached only by a value outside the enum. With no default case, the compiler can warn when a
    // new folder is added but not handled.
    return {};
}

juce::File::SpecialLocationType locationOf (ShellFolder which)
{
    switch (which)
    {
        case ShellFolder::roamingAppData: return juce::File::userApplicationDataDirectory;
        case ShellFolder::commonAppData:  return juce::File::commonApplicationDataDirectory;
        case ShellFolder::music:          return juce::File::userMusicDirectory;
        case ShellFolder::documents:      return juce::File::userDocumentsDirectory;
        case ShellFolder::desktop:        return juce::File::userDesktopDirectory;
        case ShellFolder::userProfile:    break;
    }
    // The user profile breaks out of the switch to land here.
    return juce::File::userHomeDirectory;
}

// The link case can only match a mode that came from lstat, because stat reports the link's target
// instead.
EntryKind kindOfMode (mode_t mode)
{
    if (S_ISREG (mode)) return EntryKind::file;
    if (S_ISDIR (mode)) return EntryKind::folder;
    if (S_ISLNK (mode)) return EntryKind::link;
    return EntryKind::other;
}

// On false, kind is left unset, so callers must test the result before reading it. A missing path,
// an empty one and a refused lookup all give false.
bool lstatKind (const juce::File& path, EntryKind& kind)
{
    struct stat info;

    if (path.getFullPathName().isEmpty() || lstat (path.getFullPathName().toRawUTF8(), &info) != 0)
        return false;

    kind = kindOfMode (info.st_mode);
    return true;
}
}

juce::File shellFolder (ShellFolder which)
{
    {
        // The lock is released before the system's folder is asked for, so it covers only the
        // redirected case.
        const std::lock_guard<std::mutex> guard (redirectLock);
        if (redirectBase != juce::File())
            return redirected (redirectBase, which);
    }

    return juce::File::getSpecialLocation (locationOf (which));
}

void redirectShellFolders (const juce::File& base)
{
    const std::lock_guard<std::mutex> guard (redirectLock);
    redirectBase = base;
}

juce::File childOf (const juce::File& base, const juce::String& name)
{
    // A full path ends in "/" only at the root, so the join adds a separator just where needed:
    // "/home/a" and "Kit" give "/home/a/Kit", while "/" gives "/Kit".
    const auto path = base.getFullPathName();

    if (path.isEmpty())
        return {};

    // Joined as text: File::getChildFile would read a name starting with "~" as a home folder.
    return juce::File (path.endsWithChar ('/') ? path + name : path + "/" + name);
}

std::vector<FolderEntry> listFolder (const juce::File& folder)
{
    std::vector<FolderEntry> entries;
    const auto path = folder.getFullPathName();

    if (path.isEmpty())
        return entries;

    DIR* dir = opendir (path.toRawUTF8());
    if (dir == nullptr)
        return entries;

    // The entry belongs to the directory stream and may be overwritten by the next readdir, so its
    // name is copied within the pass. A read error ends the loop like the end of the folder,
    // keeping what was listed so far.
    while (auto* entry = readdir (dir))
    {
        const char* name = entry->d_name;
        // Matches exactly "." and "..". Names such as ".hidden" or "..a" fail the test and are
        // listed.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;

        // A name that is not shortest-form UTF-8 can't be held by a juce::String (its copies
        // would write past their end) nor named by a juce::File: such an entry is left out.
        const auto length = std::strlen (name);

        if (! safexml::isStrictUtf8 (reinterpret_cast<const juce::uint8*> (name), length))
            continue;

        FolderEntry e;
        e.name = juce::String::fromUTF8 (name, (int) length);

        // The type delivered with the entry saves an lstat for each name.
        switch (entry->d_type)
        {
            case DT_REG: e.kind = EntryKind::file; break;
            case DT_DIR: e.kind = EntryKind::folder; break;
            case DT_LNK: e.kind = EntryKind::link; break;
            case DT_UNKNOWN:
            {
                // Some file systems leave the type out; ask without following links.
                struct stat info;
                const auto full = path + "/" + e.name;
                // An entry that vanished since it was listed makes lstat fail and is reported as
                // other.
                e.kind = lstat (full.toRawUTF8(), &info) == 0 ? kindOfMode (info.st_mode) : EntryKind::other;
                break;
            }
            default: e.kind = EntryKind::other; break;
        }

        entries.push_back (std::move (e));
    }

    closedir (dir);
    return entries;
}

bool isSymbolicLink (const juce::File& path)
{
    EntryKind kind;
    return lstatKind (path, kind) && kind == EntryKind::link;
}

bool isRegularFile (const juce::File& path)
{
    EntryKind kind;
    return lstatKind (path, kind) && kind == EntryKind::file;
}

bool isRealDirectory (const juce::File& path)
{
    EntryKind kind;
    return lstatKind (path, kind) && kind == EntryKind::folder;
}

bool leadsToRegularFile (const juce::File& path)
{
    struct stat info;
    // A dangling link makes stat fail, so it gives false like a missing file.
    return path.getFullPathName().isNotEmpty() && stat (path.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
}
}
