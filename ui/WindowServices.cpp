/*
 * Carries the editor's windows, links and display queries to JUCE or to the desktop's own
 * programs, through one replaceable object. Callers ask windowServices() for it and get the
 * installed one, or a default built on first use. Failures to open a link or folder are reported
 * through windowServices() again, so an installed replacement receives those message boxes too.
 */
#include "ui/WindowServices.h"

#include "ui/FolderBrowser.h"
#include "ui/MenuBuilders.h"
#include "ui/SystemOpen.h"

namespace ui
{
namespace
{
class JuceWindowServices final : public WindowServices
{
public:
    void showMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                   std::function<void (int)> onResult) override
    {
        menu.showMenuAsync (options, std::move (onResult));
    }

    void dismissMenus() override { juce::PopupMenu::dismissAllActiveMenus(); }

    void showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> onResult) override
    {
        juce::AlertWindow::showAsync (options, std::move (onResult));
    }

    void showDialog (juce::AlertWindow& dialog, std::function<void (int)> onResult) override
    {
        // The final false stops JUCE deleting the dialog when it is dismissed, since the caller
        // owns it.
        dialog.enterModalState (true, juce::ModalCallbackFunction::create (std::move (onResult)), false);
    }

    void chooseFolder (std::unique_ptr<FolderChooser>& holder, const FolderRequest& request,
                       std::function<void (const juce::File&)> onResult) override
    {
        launchFolderChooser (holder, request, std::move (onResult));
    }

    void showFolderBrowser (FolderBrowser& browser, const FolderRequest& request) override
    {
        // Centred on the window it belongs to, and kept on that window's screen.
        auto bounds = browser.getLocalBounds();
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        if (request.associated != nullptr && request.associated->isShowing())
            bounds.setCentre (request.associated->getScreenBounds().getCentre());
        else if (const auto* main = displays.getPrimaryDisplay())
            bounds.setCentre (main->userArea.getCentre());
        // A 600 x 400 browser centred on (100, 100) would start at (-200, -100); on a user area
        // starting at (0, 0) it is moved to (0, 0).
        if (const auto* display = displays.getDisplayForRect (bounds))
            bounds = bounds.constrainedWithin (display->userArea);

        browser.setBounds (bounds);
        browser.addToDesktop (juce::ComponentPeer::windowHasDropShadow | juce::ComponentPeer::windowAppearsOnTaskbar);
        browser.setVisible (true);
        // Modal as the other dialogs are; its own callback reports, the window stays the holder's.
        // Ended from outside (a standalone quitting cancels every modal window): a cancel.
        juce::Component::SafePointer<FolderBrowser> safe (&browser);
        // The holder may have destroyed the browser by the time this callback runs; the safe
        // pointer is then null and nothing is called.
        browser.enterModalState (true, juce::ModalCallbackFunction::create ([safe] (int)
        {
            if (auto* b = safe.getComponent())
                b->cancel();
        }), false);
    }

    // Never through a shell; JUCE's own calls run one and report success whatever happened.
    // An opener that starts and then fails is reported once it has been collected.
    void openLink (const juce::URL& link) override
    {
        const auto text = link.toString (true);
        // Holds its own copy of the text, because it may run long after this call has returned.
        const auto tell = [text] { windowServices().showMessageBox (okBoxOptions (couldNotOpenLinkMessage (text), nullptr), nullptr); };
        // The ui:: is needed: a plain openLink would find this class's member instead. False means
        // no opener was started, so the message is shown at once.
        if (! ui::openLink (text, tell))
            tell();
    }
    void revealFolder (const juce::File& folder) override
    {
        const auto tell = [folder] { windowServices().showMessageBox (okBoxOptions (couldNotShowFolderMessage (folder), nullptr), nullptr); };
        if (! openFolder (folder, tell))
            tell();
    }

    std::optional<DisplayInfo> displayFor (const juce::Component& component) override
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        // A component that is not showing has no useful screen position, so the primary display
        // stands in.
        const auto* display = component.isShowing() ? displays.getDisplayForRect (component.getScreenBounds())
                                                    : displays.getPrimaryDisplay();
        if (display == nullptr)
            return std::nullopt;
        return DisplayInfo { display->scale, display->userArea };
    }
};

// Not owned; null selects the JUCE services.
WindowServices* installed = nullptr;
}

WindowServices& juceWindowServices()
{
    static JuceWindowServices services;
    return services;
}

WindowServices& windowServices()
{
    return installed != nullptr ? *installed : juceWindowServices();
}

// Saves the old pointer before replacing it, so scopes nest: they must end in reverse order, and
// the services must outlive their scope.
ScopedWindowServices::ScopedWindowServices (WindowServices& services)
    : previous (installed)
{
    installed = &services;
}

ScopedWindowServices::~ScopedWindowServices()
{
    installed = previous;
}
}
