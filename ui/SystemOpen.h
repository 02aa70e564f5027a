#pragma once

#include "ui/WindowServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Handing a web link or a folder to the desktop, and folder choosers: the desktop's chooser
// program when there is one, else the instrument's own browser.
namespace ui
{
// The executable file of that name in a folder of $PATH; empty when there is none.
juce::File findProgram (const juce::String& name);

// Starts the desktop's opener (xdg-open) with the target as its one argument: no shell sees
// the text, so nothing in it is read as a command. False when the opener could not be
// started. The opener runs on its own; it is collected once it has finished, and onFailure (may
// be empty) runs then, on the message thread, when it exited with an error or was killed.
bool openWithDesktop (const juce::String& target, std::function<void()> onFailure = {});

// A product-page link, only when library::isOpenableLink accepts it.
bool openLink (const juce::String& link, std::function<void()> onFailure = {});

// The folder in the file browser.
bool openFolder (const juce::File& folder, std::function<void()> onFailure = {});

// The desktop's folder chooser program: kdialog in a KDE session or when there is no zenity,
// else zenity; empty when there is neither.
juce::File chooserProgram();

// Opens a folder chooser into holder, unless the one there is still open (that one comes
// forward instead). The chooser program runs in the start folder without moving the host's
// working directory; what it prints is used only when it is a UTF-8 path of a folder, else the
// user is told and the result is no folder. With no chooser program, or one that started and
// then failed (in this request or an earlier one), the instrument's own browser opens through
// windowServices().showFolderBrowser. onResult gets the chosen folder, or an empty file when
// the user cancelled.
void launchFolderChooser (std::unique_ptr<FolderChooser>& holder, const FolderRequest& request,
                          std::function<void (const juce::File&)> onResult);
}
