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

    if (legacy.copyDirectoryTo (temporary) && temporary.moveFileTo (dataFolder))
        return true;

    temporary.deleteRecursively (false);
    return dataFolder.isDirectory();
}
