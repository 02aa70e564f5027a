#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The few things the instrument asks of the operating system beyond JUCE: the user's shell
// folders and a look at folder entries that never follows a symbolic link.
namespace platform
{
enum class ShellFolder
{
    roamingAppData, // per-user application data (the XDG configuration folder here)
    commonAppData,  // application data shared by all users
    music,
    documents,
    desktop,
    userProfile
};

// The folder as the system gives it; an empty juce::File when it can't be determined.
juce::File shellFolder (ShellFolder which);

// Points every shell folder at a child of base (the profile at base itself), so tests never
// reach the real home folder. An empty base goes back to the system's folders.
void redirectShellFolders (const juce::File& base);

// base/name joined literally (a leading "~" in name is a name, never a home folder), or an
// empty juce::File when base is empty: an empty base must not turn into a path under the
// file-system root. Every listed name becomes a path through this.
juce::File childOf (const juce::File& base, const juce::String& name);

enum class EntryKind
{
    file,   // a regular file
    folder, // a real directory
    link,   // a symbolic link, to whatever it points at
    other   // FIFO, device, socket: never opened
};

struct FolderEntry
{
    juce::String name;
    EntryKind kind = EntryKind::other;
};

// The direct entries of a folder in the order the file system lists them, "." and ".."
// excluded, hidden names included. Links are reported as links and never followed.
// Names that are not shortest-form UTF-8 are left out. An unreadable or missing folder lists
// nothing.
std::vector<FolderEntry> listFolder (const juce::File& folder);

// What is at the path itself (lstat); false when nothing can be read there.
bool isSymbolicLink (const juce::File& path);
bool isRegularFile (const juce::File& path);
bool isRealDirectory (const juce::File& path);
// A regular file, or a link that leads to one (stat): never a FIFO, a device or a folder.
bool leadsToRegularFile (const juce::File& path);
}
