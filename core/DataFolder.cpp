#include "core/DataFolder.h"

#include "core/Platform.h"

juce::File userDataFolder()
{
    static const juce::File folder = computeUserDataFolder();
    return folder;
}

juce::File computeUserDataFolder()
{
    const auto maker = platform::childOf (platform::shellFolder (platform::ShellFolder::roamingAppData), "Norvik");
    const auto dataFolder = platform::childOf (maker, "ZTR-1");

    migrateLegacyDataFolder (platform::childOf (maker, "Brindle"), dataFolder);
    return dataFolder;
}

namespace
{
// juce::File::copyDirectoryTo lists through JUCE's directory iterator, which writes past its
// buffer on a name that is not UTF-8; the listing here leaves such names out. Regular files and
// links to them are copied; links to folders are never followed, so no loop can catch the copy.
bool copyTree (const juce::File& from, const juce::File& to)
{
    if (! to.createDirectory().wasOk())
        return false;

    for (const auto& entry : platform::listFolder (from))
    {
        const auto source = platform::childOf (from, entry.name);
        const auto target = platform::childOf (to, entry.name);

        if (entry.kind == platform::EntryKind::folder)
        {
            if (! copyTree (source, target))
                return false;
        }
        else if (entry.kind == platform::EntryKind::file
                 || (entry.kind == platform::EntryKind::link && platform::leadsToRegularFile (source)))
        {
            if (! source.copyFileTo (target))
                return false;
        }
    }

    return true;
}
}

bool migrateLegacyDataFolder (const juce::File& legacy, const juce::File& dataFolder)
{
    if (dataFolder.getFullPathName().isEmpty())
        return false;

    if (dataFolder.exists())
        return dataFolder.isDirectory();

    if (! legacy.isDirectory())
        return false;

    const auto number = juce::Random().nextInt64();
    const auto temporary = dataFolder.getSiblingFile (dataFolder.getFileName() + " (moving "
                                                      + juce::String::toHexString (number) + ")");

    if (copyTree (legacy, temporary) && temporary.moveFileTo (dataFolder))
        return true;

    temporary.deleteRecursively (false);
    return dataFolder.isDirectory();
}
