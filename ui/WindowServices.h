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

class FolderBrowser;

struct FolderRequest
{
    juce::String title;
    juce::File startFolder;                // empty: the chooser's own choice
    juce::Component* associated = nullptr; // the window it belongs to: its look-and-feel, place and parent
    float scale = 1.0f;                    // of that window's canvas, for the instrument's own browser
};

// An open or finished folder chooser. Destroying it closes a chooser that is still open,
// without a result, and never waits for a chooser program: one still running is killed and
// collected soon after, so no process stays behind.
class FolderChooser
{
public:
    virtual ~FolderChooser() = default;
    virtual bool isOpen() const = 0;
    virtual void toFront() = 0;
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

    // Opens a folder chooser held in holder; onResult gets the chosen folder, or an empty file
    // when the user cancelled. While the chooser in holder is still open, it is brought
    // forward instead and the new request is dropped.
    virtual void chooseFolder (std::unique_ptr<FolderChooser>& holder, const FolderRequest& request,
                               std::function<void (const juce::File&)> onResult) = 0;

    // Puts the instrument's own folder browser on screen, in front of the request's window,
    // until it finishes (it reports through its own callback).
    virtual void showFolderBrowser (FolderBrowser& browser, const FolderRequest& request) = 0;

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
