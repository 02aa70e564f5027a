#include "library/PackDiscovery.h"

#include "core/Platform.h"
#include "library/SoundNames.h"

#include <algorithm>

namespace library
{
namespace
{
bool isDigitsOnly (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("0123456789");
}

// The number of a volume word, or nothing when it does not fit an int (so it can never wrap
// into another pack's id).
std::optional<int> volumeNumber (const juce::String& digits)
{
    if (! isDigitsOnly (digits))
        return {};

    juce::int64 value = 0;
    for (auto p = digits.getCharPointer(); ! p.isEmpty();)
    {
        value = value * 10 + (p.getAndAdvance() - '0');
        if (value > std::numeric_limits<int>::max())
            return {};
    }

    return (int) value;
}

// Real folders, and with links too links to folders: a pack kept on another drive is often
// linked into Music. Two levels at most are searched, so a link can't lead into a loop.
juce::Array<juce::File> sortedSubfolders (const juce::File& folder, bool withLinks)
{
    juce::Array<juce::File> folders;

    for (const auto& entry : platform::listFolder (folder))
    {
        const auto child = platform::childOf (folder, entry.name);

        if (entry.kind == platform::EntryKind::folder
            || (withLinks && entry.kind == platform::EntryKind::link && child.isDirectory()))
            folders.add (child);
    }

    std::sort (folders.begin(), folders.end(), [] (const juce::File& a, const juce::File& b)
               { return compareNamesIgnoringCase (a.getFullPathName(), b.getFullPathName()) < 0; });
    return folders;
}

juce::String productLink (const char* page)
{
    // Where the maker's shop keeps each pack; the tag tells the shop the visit came from here.
    return juce::String ("https://shop.norvik.example/packs/") + page + "?utm_source=ztr1";
}
}

std::optional<PackIdentity> identifyPack (const juce::String& folderName)
{
    const auto words = nameWords (folderName);

    if (words.contains ("ztr") && words.contains ("kit") && (words.contains ("default") || words.contains ("starter")))
        return PackIdentity { "starter", "Starter Kit" };

    const bool maker = words.contains ("norvik") || (words.contains ("nor") && words.contains ("vik"));
    if (! maker || words.contains ("preview"))
        return {};

    const auto vol = words.indexOf ("vol");
    if (vol < 0 || vol + 1 >= words.size())
        return {};

    const auto number = volumeNumber (words[vol + 1]);
    if (! number)
        return {};

    return PackIdentity { "vol" + juce::String (*number), "Vol. " + juce::String (*number) };
}

juce::File sharedPacksFolder()
{
    const auto common = platform::shellFolder (platform::ShellFolder::commonAppData);
    return platform::childOf (platform::childOf (common, "Norvik"), "ZTR-1");
}

juce::Array<juce::File> defaultPackRoots()
{
    const auto music = platform::shellFolder (platform::ShellFolder::music);
    return { sharedPacksFolder(), platform::childOf (music, "Drum Kits"), music };
}

bool addFoundPack (std::vector<FoundPack>& found, const juce::File& folder)
{
    const auto identity = identifyPack (folder.getFileName());
    if (! identity)
        return false;

    const bool known = std::any_of (found.begin(), found.end(), [&] (const FoundPack& f) { return f.id == identity->id; });
    if (! known)
        found.push_back ({ identity->id, identity->title, folder });

    return true;
}

std::vector<FoundPack> findPacks (const juce::Array<juce::File>& roots)
{
    const auto searched = roots.isEmpty() ? defaultPackRoots() : roots;
    std::vector<FoundPack> found;

    for (const auto& root : searched)
    {
        for (const auto& child : sortedSubfolders (root, true))
        {
            // A link counts as a pack folder but is never searched further.
            if (child.getFileName().startsWithChar ('.') || addFoundPack (found, child)
                || platform::isSymbolicLink (child))
                continue;

            for (const auto& grandChild : sortedSubfolders (child, true))
                if (! grandChild.getFileName().startsWithChar ('.'))
                    addFoundPack (found, grandChild);
        }
    }

    std::stable_sort (found.begin(), found.end(), [] (const FoundPack& a, const FoundPack& b)
                      { return packOrder (a.id) < packOrder (b.id); });
    return found;
}

int packOrder (const juce::String& id)
{
    if (id == "starter")
        return 0;

    if (id.startsWith ("vol"))
        if (const auto number = volumeNumber (id.substring (3)))
            return *number;

    return 1000;
}

const std::vector<KnownPack>& knownPacks()
{
    static const std::vector<KnownPack> table {
        { "vol1", "Vol. 1", productLink ("drum-kit-vol-1") },
        { "vol2", "Vol. 2", productLink ("drum-kit-vol-2") },
        { "vol3", "Vol. 3", productLink ("drum-kit-vol-3") },
        { "vol4", "Vol. 4", productLink ("drum-kit-vol-4") },
        { "vol5", "Vol. 5", productLink ("drum-kit-vol-5") },
        { "vol6", "Vol. 6", productLink ("drum-kit-vol-6") },
        { "vol7", "Vol. 7", productLink ("drum-kit-vol-7") },
        { "vol8", "Vol. 8", productLink ("drum-kit-vol-8") },
    };
    return table;
}

bool isOpenableLink (const juce::String& link)
{
    // The browser is started through a shell on some systems: allow only plain URL characters.
    static const juce::String allowed ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~:/?#[]@!&()*+,;=%");

    return link.startsWith ("https://") && link.length() > 8 && link.containsOnly (allowed);
}
}
