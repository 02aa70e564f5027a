// The standalone program: JUCE's standalone holder and window, with the settings file kept
// in the instrument's own data folder.
#include "core/DataFolder.h"
#include "core/Platform.h"
#include "core/SettingsFile.h"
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

    // A file the settings reader refuses (a FIFO, a damaged file) is not worth copying.
    if (settings::readSettingsXml (legacy) == nullptr)
        return;

    settings.getParentDirectory().createDirectory();
    legacy.copyFileTo (settings);
}

class StandaloneApp : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        migrateLegacySettingsFile (standaloneSettingsFile());
        // Read through the safe reader: JUCE's own parser spins for ever on some damaged files.
        userSettings = std::make_unique<settings::SettingsFile> (standaloneSettingsFile(), savingDelayMs);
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
            userSettings.get(), false, juce::String(), nullptr,
            juce::Array<juce::StandalonePluginHolder::PluginInOuts>(), false);

        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        pluginHolder.reset();
        mainWindow.reset(); // its holder stops audio and saves the device set-up
        userSettings->saveIfNeeded();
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
            userSettings.get(), false, juce::String(), nullptr,
            juce::Array<juce::StandalonePluginHolder::PluginInOuts>(), false);
    }

    // Nothing on Linux asks the program to quit the way the window's close button does, so
    // the usual termination signals are routed to systemRequestedQuit.
    QuitSignals quitSignals { [this] { systemRequestedQuit(); } };

    static constexpr int savingDelayMs = 3000;
    std::unique_ptr<settings::SettingsFile> userSettings;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    std::unique_ptr<juce::StandalonePluginHolder> pluginHolder;
};
}

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new StandaloneApp();
}
