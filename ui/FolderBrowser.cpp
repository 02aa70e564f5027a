/*
 * Runs a small folder-picking window laid out in fixed units and scaled by one transform.
 * Double-click, Up, Backspace and a typed path all move through showFolder, which lists the new
 * folder, replaces the shared folder and names, then brings the list and path line into step. The
 * list model reads names straight from the browser. A selected row and an edited path line exclude
 * each other, and openChosen takes whichever is in force. Open and Cancel both leave through
 * finish, which hands over the result once.
 */
#include "ui/FolderBrowser.h"

#include "core/Platform.h"

namespace ui
{
namespace
{
constexpr int margin = 12, titleTop = 8, titleHeight = 18, pathTop = 32, rowHeight = 15, buttonHeight = 17;
// In face units, before scaling. The list runs from 32 + 22 = 54 to 232 - 12 - 17 - 8 = 195, so it
// is 141 high and shows about nine rows of 15.
constexpr int listTop = pathTop + 22, listBottom = FolderBrowser::faceHeight - margin - buttonHeight - 8;

juce::Font menuFont (juce::LookAndFeel& lf, float height)
{
    return lf.getPopupMenuFont().withHeight (height);
}

// The largest height from maxHeight down to minHeight at which text fits width.
juce::Font fitted (juce::Font font, const juce::String& text, float width, float maxHeight, float minHeight)
{
    // A maxHeight of 12 is tried as 12, 11.5, 11 and so on. minHeight is returned unmeasured, so
    // text can still be too wide then and the drawing call has to shorten it.
    for (auto height = maxHeight; height > minHeight; height -= 0.5f)
        if (font.withHeight (height).getStringWidthFloat (text) <= width)
            return font.withHeight (height);
    return font.withHeight (minHeight);
}

// A typed path as a file: "/" starts at the root, "~" or "~/" at home, anything else inside the
// folder shown; "." and ".." are followed, every other part is a name, joined literally.
juce::File typedPath (const juce::String& typed, const juce::File& shown)
{
    auto text = typed;
    juce::File path;

    if (text.startsWithChar ('/'))
        path = juce::File ("/");
    else if (text == "~" || text.startsWith ("~/"))
    {
        path = platform::shellFolder (platform::ShellFolder::userProfile);
        // "~/Music/../Kits" becomes "/Music/../Kits", which leads from home into Music, back out
        // and into Kits.
        text = text.substring (1);
    }
    else
        path = shown;

    for (const auto& part : juce::StringArray::fromTokens (text, "/", {}))
    {
        // Doubled and trailing slashes give empty parts, which change nothing; empty text gives
        // the starting folder itself.
        if (part.isEmpty() || part == ".")
            continue;
        path = part == ".." ? path.getParentDirectory() : platform::childOf (path, part);
        if (path == juce::File())
            return {};
    }
    return path;
}

void drawFolderIcon (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour)
{
    juce::Path icon;
    // removeFromTop also shrinks box, which from here on is the folder's body. The tab reaches 1
    // unit into it to hide the seam, and both shapes share one path so that a translucent colour
    // isn't laid down twice where they overlap.
    const auto tab = box.removeFromTop (box.getHeight() * 0.22f);
    icon.addRoundedRectangle (tab.getX(), tab.getY(), tab.getWidth() * 0.45f, tab.getHeight() + 1.0f, 0.8f);
    icon.addRoundedRectangle (box, 1.0f);
    g.setColour (colour);
    g.fillPath (icon);
}
}

juce::File chooserStartFolder (const juce::File& asked)
{
    // Climbs towards the root: with "/a/b/c" asked for and only "/a" present, the answer is "/a".
    // An empty file skips the loop and gets the home folder.
    for (auto f = asked; f.getFullPathName().isNotEmpty(); f = f.getParentDirectory())
    {
        if (f.isDirectory())
            return f;
        // The root's parent is the root itself, so without this stop an unreadable root would loop
        // for ever.
        if (f.isRoot())
            break;
    }

    const auto home = platform::shellFolder (platform::ShellFolder::userProfile);
    return home.isDirectory() ? home : juce::File ("/");
}

// The folders of the folder shown, as rows.
class FolderBrowser::Rows : public juce::ListBoxModel
{
public:
    explicit Rows (FolderBrowser& b) : browser (b) {}

    // Read live, not copied: whoever changes names must call the list's updateContent()
    // afterwards, as showFolder does.
    int getNumRows() override { return browser.names.size(); }

    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override
    {
        auto& lf = browser.getLookAndFeel();
        const auto text = selected ? browser.findColour (juce::PopupMenu::highlightedTextColourId)
                                   : browser.findColour (juce::TextEditor::textColourId);
        if (selected)
        {
            g.setColour (browser.findColour (juce::PopupMenu::highlightedBackgroundColourId));
            g.fillRect (0, 0, width, height);
        }

        drawFolderIcon (g, { 6.0f, (float) height * 0.5f - 4.0f, 11.0f, 8.5f }, text.withMultipliedAlpha (0.55f));
        g.setColour (text);
        g.setFont (menuFont (lf, 10.0f));
        g.drawText (browser.names[row], 22, 0, width - 26, height, juce::Justification::centredLeft, true);
    }

    void selectedRowsChanged (int row) override;

    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override { enter (row); }
    void returnKeyPressed (int row) override { enter (row); }
    void backgroundClicked (const juce::MouseEvent&) override { browser.selectRow (-1); }
    void deleteKeyPressed (int) override { browser.goUp(); } // Backspace, as the list hears it

private:
    void enter (int row)
    {
        if (juce::isPositiveAndBelow (row, browser.names.size()))
            browser.showFolder (platform::childOf (browser.folder, browser.names[row]));
    }

    FolderBrowser& browser;
};

// Everything the window shows, in units; scaled as a whole.
class FolderBrowser::Face : public juce::Component
{
public:
    explicit Face (FolderBrowser& b) : browser (b), rows (b)
    {
        // Clicks on bare parts of the face fall through to the browser, whose mouseDown starts a
        // window drag; the child controls still get theirs.
        setInterceptsMouseClicks (false, true);
        list.setModel (&rows);
        list.setRowHeight (rowHeight);
        list.setOutlineThickness (1);
        list.setWantsKeyboardFocus (true);
        for (auto* button : { &upButton, &openButton, &cancelButton })
        {
            button->setWantsKeyboardFocus (false);
            addAndMakeVisible (*button);
        }
        addAndMakeVisible (list);

        pathBox.setTitle ("Folder path");
        pathBox.setTooltip ("Type a folder's path and press Return to go there");
        pathBox.setSelectAllWhenFocused (false);
        pathBox.setJustification (juce::Justification::centredLeft);
        pathBox.setIndents (3, 0);
        pathBox.onReturnKey = [this] { browser.goToTyped (pathBox.getText()); };
        pathBox.onEscapeKey = [this] { browser.cancel(); };
        pathBox.onTextChange = [this]
        {
            browser.setNote ({});
            // Deselecting shows that Open now takes the typed path. Text equal to the folder's
            // path is no edit and leaves the selection alone.
            if (edited())
                list.deselectAllRows();
        };
        addAndMakeVisible (pathBox);

        upButton.onClick = [this] { browser.goUp(); };
        openButton.onClick = [this] { browser.openChosen(); };
        cancelButton.onClick = [this] { browser.cancel(); };
        upButton.setTooltip ("The folder this one is in");
    }

    void resized() override
    {
        // Later controls are placed from earlier ones, so the order matters: Up ends at 48, which
        // puts the path box at 56, and Cancel starts at 230, which puts Open at 164.
        upButton.setBounds (margin, pathTop, 36, rowHeight);
        pathBox.setBounds (upButton.getRight() + 8, pathTop, faceWidth - margin - upButton.getRight() - 8, rowHeight);
        list.setBounds (margin, listTop, faceWidth - 2 * margin, listBottom - listTop);
        cancelButton.setBounds (faceWidth - margin - 58, faceHeight - margin - buttonHeight, 58, buttonHeight);
        openButton.setBounds (cancelButton.getX() - 8 - 58, cancelButton.getY(), 58, buttonHeight);
    }

    void paint (juce::Graphics& g) override
    {
        auto& lf = browser.getLookAndFeel();
        const auto bounds = getLocalBounds().toFloat();
        g.fillAll (findColour (juce::AlertWindow::backgroundColourId));
        g.setColour (findColour (juce::AlertWindow::outlineColourId));
        g.drawRect (bounds, 1.0f);

        const auto text = findColour (juce::AlertWindow::textColourId);
        const auto titleWidth = (float) (faceWidth - 2 * margin);
        g.setColour (text);
        g.setFont (fitted (menuFont (lf, 12.0f).boldened(), browser.title, titleWidth, 12.0f, 8.0f));
        g.drawText (browser.title, margin, titleTop, (int) titleWidth, titleHeight, juce::Justification::centred, true);

        if (browser.noteText.isNotEmpty())
        {
            const auto area = juce::Rectangle<int> (margin, openButton.getY(), openButton.getX() - 8 - margin, buttonHeight);
            g.setFont (fitted (menuFont (lf, 10.0f), browser.noteText, (float) area.getWidth(), 10.0f, 7.0f));
            g.drawText (browser.noteText, area, juce::Justification::centredLeft, true);
        }
    }

    // The folder shown, its end in view: that part names it.
    void showPath()
    {
        // Passing false keeps onTextChange from running, since this text isn't an edit by the
        // user.
        pathBox.setText (browser.folder.getFullPathName(), false);
        pathBox.moveCaretToEnd();
        browser.setNote ({});
    }

    bool edited() const { return pathBox.getText() != browser.folder.getFullPathName(); }

    // Drawn after the children, because the list would cover anything paint() put in its area.
    void paintOverChildren (juce::Graphics& g) override
    {
        if (! browser.names.isEmpty())
            return;
        g.setColour (findColour (juce::TextEditor::textColourId).withMultipliedAlpha (0.5f));
        g.setFont (menuFont (browser.getLookAndFeel(), 10.0f));
        g.drawText ("No folders in here", list.getBounds(), juce::Justification::centred, true);
    }

    // Copies colours and the font into the children, where they don't follow a new look-and-feel
    // by themselves, so lookAndFeelChanged has to run this again.
    void colourList()
    {
        const auto text = findColour (juce::TextEditor::textColourId);
        list.setColour (juce::ListBox::backgroundColourId, findColour (juce::TextEditor::backgroundColourId));
        list.setColour (juce::ListBox::outlineColourId, findColour (juce::AlertWindow::outlineColourId).withMultipliedAlpha (0.6f));
        list.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, text.withMultipliedAlpha (0.35f));
        list.getVerticalScrollBar().setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
        pathBox.setFont (menuFont (browser.getLookAndFeel(), 10.0f));
        pathBox.applyFontToAllText (pathBox.getFont());
    }

    FolderBrowser& browser;
    // Declared before list so that it is destroyed after it: the list holds a plain pointer to
    // this model.
    Rows rows;
    juce::ListBox list;
    juce::TextEditor pathBox;
    juce::TextButton upButton { "UP" }, openButton { "OPEN" }, cancelButton { "CANCEL" };
};

// A folder picked in the list is what Open takes, not a half-typed path.
void FolderBrowser::Rows::selectedRowsChanged (int row)
{
    // Deselecting reports -1. Calling showPath then would wipe what the user is typing, because an
    // edit of the path line itself deselects the row.
    if (row >= 0)
        browser.face->showPath();
}

FolderBrowser::FolderBrowser (const juce::String& t, const juce::File& startFolder, float s,
                              std::function<void (const juce::File&)> finished)
    : juce::Component ("Folder browser"), title (t), scale (juce::jlimit (0.5f, 8.0f, s)),
      onFinished (std::move (finished)), face (std::make_unique<Face> (*this))
{
    setTitle (title);
    setWantsKeyboardFocus (true);
    setOpaque (true);
    addAndMakeVisible (*face);
    face->setBounds (0, 0, faceWidth, faceHeight);
    face->setTransform (juce::AffineTransform::scale (scale));
    // Rounded up so that the face isn't cut off: a scale of 1.125 turns 337.5 x 261 into 338 x
    // 261.
    setSize ((int) std::ceil ((float) faceWidth * scale), (int) std::ceil ((float) faceHeight * scale));
    showFolder (chooserStartFolder (startFolder));
    face->colourList();
}

FolderBrowser::~FolderBrowser() = default;

void FolderBrowser::showFolder (const juce::File& newFolder)
{
    juce::StringArray found;

    // Real folders only, hidden ones left out: the pack search never follows a link either.
    for (const auto& entry : platform::listFolder (newFolder))
        if (entry.kind == platform::EntryKind::folder && ! entry.name.startsWithChar ('.'))
            found.add (entry.name);

    found.sortNatural();
    // Both are replaced before the list is told, because updateContent() and the selection
    // callback read them back. Old row numbers mean nothing in the new listing, hence the
    // deselection.
    folder = newFolder;
    names = std::move (found);
    face->list.updateContent();
    face->list.deselectAllRows();
    face->list.scrollToEnsureRowIsOnscreen (0);
    face->upButton.setEnabled (! folder.isRoot());
    face->showPath();
    repaint();
}

// Tries the text exactly as typed first, so a folder whose name really ends in a space is found
// before the trimmed name. On failure the folder, its rows and the typed text stay as they were;
// on success showFolder clears the note through showPath.
bool FolderBrowser::goToTyped (const juce::String& typed)
{
    // A path pasted with a line break or spaces around it still names its folder.
    for (const auto& text : { typed, typed.trim() })
        if (const auto path = typedPath (text, folder); path != juce::File() && path.isDirectory())
        {
            showFolder (path);
            return true;
        }

    setNote ("No such folder");
    return false;
}

void FolderBrowser::setNote (const juce::String& text)
{
    // Each change to the path text comes through here, so an unchanged note costs no repaint.
    if (text == noteText)
        return;
    noteText = text;
    repaint();
}

void FolderBrowser::selectRow (int row)
{
    if (juce::isPositiveAndBelow (row, names.size()))
        face->list.selectRow (row);
    else
        face->list.deselectAllRows();
}

void FolderBrowser::goUp()
{
    if (folder.isRoot())
        return;

    // The folder just left stays selected, so Up and Open go back to where the user was.
    const auto left = folder.getFileName();
    showFolder (folder.getParentDirectory());
    // A folder reached by typing may be hidden or linked and so absent from names; indexOf then
    // gives -1, which selectRow turns into no selection.
    selectRow (names.indexOf (left));
}

void FolderBrowser::openChosen()
{
    if (face->edited())
    {
        // A path that names no folder leaves the window open with the note showing. On success
        // folder is already the typed one.
        if (goToTyped (face->pathBox.getText()))
            finish (folder);
        return;
    }

    const auto row = face->list.getSelectedRow();
    // With "/a" shown, a selected row "Kits" gives "/a/Kits", and no selection gives "/a".
    finish (juce::isPositiveAndBelow (row, names.size()) ? platform::childOf (folder, names[row]) : folder);
}

void FolderBrowser::cancel()
{
    finish ({});
}

// The callback is moved into a local, so the function stays alive while it runs even when it
// deletes the browser that held it.
void FolderBrowser::finish (const juce::File& chosen)
{
    if (! open)
        return;

    // Cleared before exitModalState, so a second Open or Cancel, even one made during that call,
    // stops at the test above.
    open = false;
    exitModalState (0);
    setVisible (false);

    // Last: the callback may delete this browser.
    if (auto call = std::move (onFinished))
        call (chosen);
}

void FolderBrowser::paint (juce::Graphics& g)
{
    // An opaque component must fill all its pixels, and the rounded-up size can leave a sliver the
    // face doesn't reach.
    g.fillAll (findColour (juce::AlertWindow::backgroundColourId));
}

void FolderBrowser::resized()
{
    face->setTransform (juce::AffineTransform::scale (scale));
}

// Gets the keys the focused child left. cancel() and openChosen() may end with the browser
// deleted, so nothing after them may touch a member.
bool FolderBrowser::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
        cancel();
    else if (key == juce::KeyPress::returnKey)
        openChosen();
    else if (key == juce::KeyPress::backspaceKey)
        goUp();
    else
        return false;
    return true;
}

void FolderBrowser::mouseDown (const juce::MouseEvent& e)
{
    dragger.startDraggingComponent (this, e);
}

void FolderBrowser::mouseDrag (const juce::MouseEvent& e)
{
    // As a child of another component, the browser stays where its parent put it.
    if (isOnDesktop())
        dragger.dragComponent (this, e, nullptr);
}

// The list takes the keys (arrows, Return to go in, Backspace for Up); what it leaves, such
// as Escape, comes on to the browser.
void FolderBrowser::focusGained (FocusChangeType)
{
    if (face->list.isShowing())
        face->list.grabKeyboardFocus();
}

void FolderBrowser::lookAndFeelChanged()
{
    face->colourList();
    repaint();
}
}
