// The standalone program: JUCE's standalone holder and window, with the settings file kept
// in the instrument's own data folder.
#include "core/DataFolder.h"
#include "core/Platform.h"
#include "standalone/QuitSignals.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
juce::File standaloneSettingsFile()
{
    return platform::childOf (userDataFolder(), "Standalone.settings");
}

// The settings file of the release before the rename, copied once so that its users keep
// their audio set-up and the instrument's last state. The old file stays where it is.
void migrateLegacySettingsFile (const juce::File& settings)
{
    const auto legacy = platform::childOf (platform::shellFolder (platform::ShellFolder::roamingAppData),
                                           "Application Support/Brindle.settings");

    if (settings.getFullPathName().isEmpty() || settings.existsAsFile())
        return;

    // A regular file only: a FIFO or a device standing there would block the start.
    if (legacy.getFullPathName().isEmpty() || ! platform::isRegularFile (legacy))
        return;

    settings.getParentDirectory().createDirectory();
    legacy.copyFileTo (settings);
}

juce::PropertiesFile::Options settingsOptions (const juce::File& settings)
{
    juce::PropertiesFile::Options options;
    options.applicationName = settings.getFileNameWithoutExtension();
    options.filenameSuffix = settings.getFileExtension();
    // An absolute folder: on Linux JUCE would otherwise put a relative one under the home folder.
    options.folderName = settings.getParentDirectory().getFullPathName();
    options.osxLibrarySubFolder = {};
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

class StandaloneApp : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        const auto settings = standaloneSettingsFile();
        migrateLegacySettingsFile (settings);
        appProperties.setStorageParameters (settingsOptions (settings));
    }

    ~StandaloneApp() override
    {
        pluginHolder.reset();
        mainWindow.reset();
    }

    const juce::String getApplicationName() override { return "ZTR-1"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            // No display: the instrument still plays, through the holder alone.
            pluginHolder = createPluginHolder();
            return;
        }

        // JUCE 7's window builds its own holder from the same arguments as createPluginHolder.
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings(), false, juce::String(), nullptr,
            juce::Array<juce::StandalonePluginHolder::PluginInOuts>(), false);

        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        pluginHolder.reset();
        mainWindow.reset(); // its holder stops audio and saves the device set-up
        appProperties.saveIfNeeded();
    }

    void anotherInstanceStarted (const juce::String&) override {}

    void systemRequestedQuit() override
    {
        if (pluginHolder != nullptr)
            pluginHolder->savePluginState();

        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            // Give the dismissed dialogs time to close, then ask again.
            juce::Timer::callAfterDelay (100, []
            {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
        }
        else
        {
            quit();
        }
    }

private:
    std::unique_ptr<juce::StandalonePluginHolder> createPluginHolder()
    {
        return std::make_unique<juce::StandalonePluginHolder> (
            appProperties.getUserSettings(), false, juce::String(), nullptr,
            juce::Array<juce::StandalonePluginHolder::PluginInOuts>(), false);
    }

    // Nothing on Linux asks the program to quit the way the window's close button does, so
    // the usual termination signals are routed to systemRequestedQuit.
    QuitSignals quitSignals { [this] { systemRequestedQuit(); } };

    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    std::unique_ptr<juce::StandalonePluginHolder> pluginHolder;
};
}

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new StandaloneApp();
}
