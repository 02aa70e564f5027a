/*
 * Routes the editor's menus, dialogs, choosers and display queries to JUCE, unless other services
 * are installed. windowServices() reads one pointer on each call, so a ScopedWindowServices takes
 * effect at once and its destructor restores what was there before.
 */
#include "ui/WindowServices.h"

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
        // The last argument tells JUCE not to delete the dialog when it is dismissed, since the
        // caller owns it.
        dialog.enterModalState (true, juce::ModalCallbackFunction::create (std::move (onResult)), false);
    }

    void chooseFolder (std::unique_ptr<juce::FileChooser>& holder, const FolderRequest& request,
                       std::function<void (const juce::File&)> onResult) override
    {
        holder = std::make_unique<juce::FileChooser> (request.title, request.startFolder, juce::String());
        holder->launchAsync (request.flags, [onResult = std::move (onResult)] (const juce::FileChooser& chooser)
        {
            if (onResult)
                onResult (chooser.getResult());
        });
    }

    void openLink (const juce::URL& link) override { link.launchInDefaultBrowser(); }
    void revealFolder (const juce::File& folder) override { folder.revealToUser(); }

    std::optional<DisplayInfo> displayFor (const juce::Component& component) override
    {
        // A component that is not showing has no useful screen position, so the primary display
        // stands in for it.
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        const auto* display = component.isShowing() ? displays.getDisplayForRect (component.getScreenBounds())
                                                    : displays.getPrimaryDisplay();
        if (display == nullptr)
            return std::nullopt;
        return DisplayInfo { display->scale, display->userArea };
    }
};

// Null means the JUCE services. The pointer is not owned, so installed services must outlive their
// scope.
WindowServices* installed = nullptr;
}

WindowServices& juceWindowServices()
{
    // Built on the first call and shared by all later ones.
    static JuceWindowServices services;
    return services;
}

WindowServices& windowServices()
{
    return installed != nullptr ? *installed : juceWindowServices();
}

ScopedWindowServices::ScopedWindowServices (WindowServices& services)
    : previous (installed)
{
    installed = &services;
}

// Scopes must end in reverse order of their creation, as nested locals do; otherwise an outer one
// would put back the wrong pointer.
ScopedWindowServices::~ScopedWindowServices()
{
    installed = previous;
}
}
