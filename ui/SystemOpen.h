#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Handing a web link or a folder to the desktop, and keeping the host's process as it was
// while JUCE runs a chooser program.
namespace ui
{
// The executable file of that name in a folder of $PATH; empty when there is none.
juce::File findProgram (const juce::String& name);

// Starts the desktop's opener (xdg-open) with the target as its one argument: no shell sees
// the text, so nothing in it is read as a command. False when the opener could not be
// started. The opener runs on its own; it is reaped once it has finished.
bool openWithDesktop (const juce::String& target);

// A product-page link, only when library::isOpenableLink accepts it.
bool openLink (const juce::String& link);

// The folder in the file browser.
bool openFolder (const juce::File& folder);

// Puts the process's working directory back when it goes out of scope: JUCE's Linux
// chooser moves it to the start folder before it starts zenity, and a plug-in must leave
// its host's working directory alone.
class ScopedWorkingDirectory
{
public:
    ScopedWorkingDirectory();
    ~ScopedWorkingDirectory();

private:
    juce::File saved;
    JUCE_DECLARE_NON_COPYABLE (ScopedWorkingDirectory)
};

// Opens a JUCE folder chooser held in holder (replacing, and so closing, the one there) and
// leaves the working directory as it was. onResult gets the chosen folder, or an empty file
// when the user cancelled.
void launchFolderChooser (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title,
                          const juce::File& startFolder, int flags,
                          std::function<void (const juce::File&)> onResult);
}
