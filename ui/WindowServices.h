#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

// Everything the editor does that opens a window of its own or leaves the process goes
// through here: popup menus, message boxes and dialogs, folder choosers, web links, showing
// a folder, and what the editor asks of the display it sits on. The default forwards to
// JUCE; tests install their own and drive the result callbacks themselves, since with no
// display JUCE's menus and message boxes crash, and under a bare X server they close at once.
namespace ui
{
// The display that shows a component: physical pixels per logical pixel, and the area
// without task bars in logical pixels.
struct DisplayInfo
{
    double scale = 1.0;
    juce::Rectangle<int> userArea;
};

struct FolderRequest
{
    juce::String title;
    juce::File startFolder; // empty: the chooser's own choice
    int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
};

class WindowServices
{
public:
    virtual ~WindowServices() = default;

    // The menu opens asynchronously; onResult gets the chosen id, 0 when dismissed.
    virtual void showMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                           std::function<void (int)> onResult) = 0;

    // Closes every open menu without a result being acted on.
    virtual void dismissMenus() = 0;

    // An asynchronous message box; onResult (may be empty) gets the button's result code.
    virtual void showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> onResult) = 0;

    // Runs a dialog the caller owns (and keeps alive until the callback) asynchronously,
    // with the keyboard focus; onResult gets the result code of the button pressed.
    virtual void showDialog (juce::AlertWindow& dialog, std::function<void (int)> onResult) = 0;

    // Opens a folder chooser held in holder (a new one replaces the old); onResult gets the
    // chosen folder, or an empty file when the user cancelled.
    virtual void chooseFolder (std::unique_ptr<juce::FileChooser>& holder, const FolderRequest& request,
                               std::function<void (const juce::File&)> onResult) = 0;

    virtual void openLink (const juce::URL& link) = 0;
    virtual void revealFolder (const juce::File& folder) = 0;

    // The display that holds the component while it is on screen, else the main display;
    // nothing when there is no display.
    virtual std::optional<DisplayInfo> displayFor (const juce::Component& component) = 0;
};

// The services in use: the JUCE ones unless a test installed its own.
WindowServices& windowServices();

// The JUCE forwarding services, for a test's services to fall back on.
WindowServices& juceWindowServices();

// Installs services for its lifetime (tests); the previous ones come back afterwards.
class ScopedWindowServices
{
public:
    explicit ScopedWindowServices (WindowServices& services);
    ~ScopedWindowServices();

private:
    WindowServices* previous;
    JUCE_DECLARE_NON_COPYABLE (ScopedWindowServices)
};
}
