#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// Where a folder chooser starts: the folder asked for, else the nearest folder above it that
// exists, else the home folder.
juce::File chooserStartFolder (const juce::File& asked);

// The instrument's own folder browser, for desktops that have no chooser program: the
// folder's path, its folders (listed through platform::listFolder, so an odd file name never
// reaches juce::String), Up, Open and Cancel. Hidden and linked folders are not listed; the
// path line takes a typed path to reach them. It is laid out in units on a face of
// faceWidth x faceHeight, scaled as the editor's canvas is, and drawn with the look-and-feel
// it is given, so it looks like the skin it was opened from. It is the whole window: the
// window services put it on the desktop; with no display it draws and works all the same.
class FolderBrowser : public juce::Component
{
public:
    static constexpr int faceWidth = 300, faceHeight = 232;

    // onFinished gets the chosen folder, or an empty file for Cancel; it runs once, last.
    FolderBrowser (const juce::String& title, const juce::File& startFolder, float scale,
                   std::function<void (const juce::File&)> onFinished);
    ~FolderBrowser() override;

    const juce::File& currentFolder() const noexcept { return folder; }
    // The folders shown, in the order shown.
    const juce::StringArray& folderNames() const noexcept { return names; }
    // False once Open or Cancel has been given.
    bool isOpen() const noexcept { return open; }

    void showFolder (const juce::File& newFolder);
    void selectRow (int row);
    void goUp();
    // Goes to the folder a typed path names: absolute, in the home folder ("~/..."), or inside
    // the folder shown. When it names no folder, the browser says so and stays where it is.
    bool goToTyped (const juce::String& typed);
    // Open: the folder typed on the path line when it was edited, else the selected folder, or
    // the one shown when none is selected.
    void openChosen();
    void cancel();

    // What the browser tells the user beside its buttons ("No such folder"); empty when nothing.
    const juce::String& note() const noexcept { return noteText; }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;
    void focusGained (FocusChangeType) override;

private:
    class Face;
    class Rows;

    void finish (const juce::File& chosen);
    void setNote (const juce::String& text);

    juce::String title;
    juce::File folder;
    juce::StringArray names;
    juce::String noteText;
    float scale;
    std::function<void (const juce::File&)> onFinished;
    bool open = true;
    std::unique_ptr<Face> face;
    juce::ComponentDragger dragger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderBrowser)
};
}
