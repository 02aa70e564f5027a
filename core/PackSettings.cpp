/*
 * Keeps two values in a small XML settings file and turns them back into folders. Reads open the
 * file anew and pass stored text through isStoredAbsolutePath, so a value that fails is ignored.
 * Both save functions go through writeKey, which leaves the file alone when nothing changed.
 * packRoots and currentVol8Folder combine the stored values with the library's defaults.
 */
#include "PackSettings.h"

#include "core/DataFolder.h"
#include "core/Platform.h"
#include "library/PackDiscovery.h"
#include "library/Vol8Folder.h"

namespace packsettings
{
const juce::String oneShotsKey { "oneShots" };
const juce::String packFoldersKey { "packFolders" };

std::unique_ptr<settings::SettingsFile> openPackSettings()
{
    return std::make_unique<settings::SettingsFile> (platform::childOf (userDataFolder(), "Pack.xml"));
}

bool isStoredAbsolutePath (const juce::String& text)
{
    // JUCE would also take "~/..." as absolute; a stored path must not depend on $HOME.
    return text.startsWithChar ('/');
}

static void writeKey (const juce::String& key, const juce::String& value)
{
    auto settings = openPackSettings();

    // Equal text alone is not enough to skip the write: the key must also be present, so an empty
    // value is still stored the first time.
    if (settings->getValue (key) == value && settings->containsKey (key))
        return;

    userDataFolder().createDirectory();
    settings->setValue (key, value);
    settings->saveIfNeeded();
}

juce::File loadOneShotsFolder()
{
    const auto text = openPackSettings()->getValue (oneShotsKey);
    // An empty File stands for nothing usable saved, and currentVol8Folder tests for exactly that.
    return isStoredAbsolutePath (text) ? juce::File (text) : juce::File();
}

void saveOneShotsFolder (const juce::File& folder)
{
    writeKey (oneShotsKey, folder.getFullPathName());
}

juce::Array<juce::File> readPackFolders()
{
    juce::StringArray lines;
    lines.addLines (openPackSettings()->getValue (packFoldersKey));

    juce::Array<juce::File> folders;
    juce::StringArray seen;

    for (const auto& line : lines)
    {
        if (! isStoredAbsolutePath (line))
            continue;

        const juce::File folder (line);

        // Case is ignored, so "/Packs/A" and "/packs/a" count as one folder and the first stored
        // spelling wins.
        if (seen.contains (folder.getFullPathName(), true))
            continue;

        seen.add (folder.getFullPathName());
        folders.add (folder);
    }

    return folders;
}

void rememberPacksFolder (const juce::File& folder)
{
    auto folders = readPackFolders();

    for (const auto& f : folders)
        if (f.getFullPathName().equalsIgnoreCase (folder.getFullPathName()))
            return;

    folders.add (folder);

    juce::StringArray paths;
    for (const auto& f : folders)
        paths.add (f.getFullPathName());

    // Newlines match the split in readPackFolders. The list was read through its filter, so stored
    // lines it skipped disappear from the file with this write.
    writeKey (packFoldersKey, paths.joinIntoString ("\n"));
}

juce::Array<juce::File> packRoots()
{
    auto roots = library::defaultPackRoots();
    roots.addArray (readPackFolders());
    return roots;
}

juce::File currentVol8Folder()
{
    const auto saved = loadOneShotsFolder();

    // The saved path is tested at every call and not erased when it fails, so the folder is used
    // again once it passes.
    if (saved != juce::File() && library::isVol8SoundsFolder (saved))
        return saved;

    return library::defaultVol8Folder();
}
}
