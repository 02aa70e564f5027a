/*
 * Exercises the folder browser on real folders, from what it lists to how it draws. A browser is
 * built with a title, a start folder, a scale and a callback; selecting rows, entering folders,
 * going up or typing a path changes what OPEN would choose, and the callback receives that folder,
 * or an empty File on cancel. Button clicks and entered paths take effect as messages are pumped,
 * so the tests trigger them and wait for a visible result. Drawing is judged mostly by counting
 * pixels that stand out from a background colour.
 */
#include "support/MessagePump.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"
#include "support/SkinProbe.h"
#include "support/TestSupport.h"
#include "ui/FolderBrowser.h"
#include "ui/skins/PackSkins.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace
{
// Entries made from raw bytes, as a file system holds them.
void makeFolder (const juce::File& parent, const std::string& name)
{
    // A plain std::string path goes straight to mkdir, so bytes that juce::String can't hold reach
    // the disk unchanged. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ (::mkdir ((parent.getFullPathName().toStdString() + "/" + name).c_str(), 0700), 0) << name;
}

void makeFile (const juce::File& parent, const std::string& name)
{
    const auto fd = ::open ((parent.getFullPathName().toStdString() + "/" + name).c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE (fd, 0) << name;
    ::close (fd);
}

// Depth-first search below parent, which is not tested itself: a child is checked before its own
// children, and the first of the type that matches wins. Without a predicate the type alone
// decides. Null means none was found.
template <typename Type>
Type* findChild (juce::Component& parent, const std::function<bool (Type&)>& matches = nullptr)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* c = dynamic_cast<Type*> (child); c != nullptr && (matches == nullptr || matches (*c)))
            return c;
        if (auto* found = findChild<Type> (*child, matches))
            return found;
    }
    return nullptr;
}

juce::TextButton& buttonNamed (ui::FolderBrowser& browser, const juce::String& text)
{
    auto* button = findChild<juce::TextButton> (browser, [&] (juce::TextButton& b) { return b.getButtonText() == text; });
    EXPECT_NE (button, nullptr) << text;
    return *button;
}

juce::ListBox& listOf (ui::FolderBrowser& browser)
{
    return *findChild<juce::ListBox> (browser);
}

// A click as the button gets it from the message loop.
void click (juce::TextButton& button, const std::function<bool()>& until)
{
    // triggerClick only posts the click, so nothing has happened yet when it returns. The pump
    // delivers it and goes on until the caller's condition sees the effect.
    button.triggerClick();
    ASSERT_TRUE (test::pumpMessagesUntil (until)) << button.getButtonText();
}

// Music/{Norvik Packs/{Vol 3}, Snares}.
struct Tree
{
    Tree()
    {
        test::addSounds (packs.getChildFile ("Vol 3"), { "Kick.wav" });
        EXPECT_TRUE (music.getChildFile ("Snares").createDirectory());
    }

    // Declared in the order they are built: music comes from temp and packs from music, and all
    // three are ready before the constructor body fills the folders.
    test::TempFolder temp;
    juce::File music = temp / "Music";
    juce::File packs = music.getChildFile ("Norvik Packs");
};

// Counts pixels whose perceived brightness is more than 0.15 away from the background's, so a
// faint shade doesn't count: against 0.20, 0.30 is background and 0.40 is ink. A different colour
// of the same brightness isn't seen either.
int inkPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            count += std::abs (p.getPerceivedBrightness() - background.getPerceivedBrightness()) > 0.15f ? 1 : 0;
        }
    return count;
}
}

TEST (FolderBrowser, ListsOnlyRealFoldersInNameOrderAndSkipsNamesThatAreNotUtf8)
{
    test::TempFolder temp;
    const auto folder = temp.get();
    // Created out of order, with a dot name that must stay out of the list. Pack 2 comes before
    // Pack 10 below, since numbers sort by value, not digit by digit.
    for (const std::string name : { "Snares", "Pack 10", "Kicks", "Pack 2", ".hidden" })
        makeFolder (folder, name);
    // Names that juce::String can't hold: Latin-1, an overlong NUL, a lone continuation byte.
    for (const std::string name : { "Precio 10\x80 Kicks", "\xc0\x80 Overlong", "\xbf" })
        makeFolder (folder, name);
    for (const std::string name : { "Kick 01.wav", "Precio 10\x80 Kick 01.wav" })
        makeFile (folder, name);
    // A link to a listed folder and a pipe are entries that aren't real folders. Kicks must show
    // once, and Linked and pipe not at all.
    ASSERT_EQ (::symlink ((folder.getFullPathName() + "/Kicks").toRawUTF8(), (folder.getFullPathName() + "/Linked").toRawUTF8()), 0);
    ASSERT_EQ (::mkfifo ((folder.getFullPathName() + "/pipe").toRawUTF8(), 0600), 0);

    ui::FolderBrowser browser ("Choose", folder, 1.5f, nullptr);
    EXPECT_EQ (browser.currentFolder(), folder);
    EXPECT_EQ (browser.folderNames(), (juce::StringArray { "Kicks", "Pack 2", "Pack 10", "Snares" }));

    // Drawn, odd names and all, with every row in view.
    const auto image = browser.createComponentSnapshot (browser.getLocalBounds());
    EXPECT_GE (listOf (browser).getNumRowsOnScreen(), 4);
    EXPECT_FALSE (image.isNull());
}

TEST (FolderBrowser, UpOpenAndCancelGiveTheRightFolder)
{
    Tree tree;

    enum class Step { select, deselect, enter, up, open, cancel, escape };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        juce::File expected;
    };
    // Row 0 is Norvik Packs, listed before Snares. OPEN takes the selected row, or else the folder
    // shown. Going up from Music shows temp with Music selected, so OPEN gives Music; after a
    // deselect it gives temp. Cancel and escape report an empty File.
    const Case cases[] {
        { "open at once", { Step::open }, tree.music },
        { "a selected folder", { Step::select, Step::open }, tree.packs },
        { "an entered folder", { Step::enter, Step::open }, tree.packs },
        { "entered, then up: the folder left stays selected", { Step::enter, Step::up, Step::open }, tree.packs },
        { "up past the start", { Step::up, Step::open }, tree.music },
        { "up, then nothing selected", { Step::up, Step::deselect, Step::open }, tree.temp.get() },
        { "cancel", { Step::select, Step::cancel }, {} },
        { "escape", { Step::enter, Step::escape }, {} },
    };

    for (const auto& c : cases)
    {
        std::vector<juce::File> results;
        ui::FolderBrowser browser ("Choose", tree.music, 1.5f, [&] (const juce::File& f) { results.push_back (f); });
        ASSERT_EQ (browser.folderNames(), (juce::StringArray { "Norvik Packs", "Snares" }));

        for (const auto step : c.steps)
        {
            // Remembered before the step, so that UP can wait for the folder to change.
            const auto shown = browser.currentFolder();
            switch (step)
            {
                case Step::select: browser.selectRow (0); break;
                case Step::deselect: browser.selectRow (-1); break;
                case Step::enter:
                    // Calls the list's model as a double click on row 0 would, with a hand-made
                    // event of two clicks.
                    listOf (browser).getModel()->listBoxItemDoubleClicked (0, juce::MouseEvent (
                        juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                        &browser, &browser, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 2, false));
                    break;
                case Step::up: click (buttonNamed (browser, "UP"), [&] { return browser.currentFolder() != shown; }); break;
                case Step::open: click (buttonNamed (browser, "OPEN"), [&] { return ! results.empty(); }); break;
                case Step::cancel: click (buttonNamed (browser, "CANCEL"), [&] { return ! results.empty(); }); break;
                case Step::escape: EXPECT_TRUE (browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); break;
            }
        }

        ASSERT_EQ (results.size(), 1u) << c.name;
        EXPECT_EQ (results[0], c.expected) << c.name;
        EXPECT_FALSE (browser.isOpen()) << c.name;

        // Finished once: nothing more reports.
        browser.openChosen();
        browser.cancel();
        EXPECT_EQ (results.size(), 1u) << c.name;
    }

    // An entered folder lists its own folders; at the root there is no Up.
    ui::FolderBrowser browser ("Choose", tree.packs, 1.5f, nullptr);
    EXPECT_EQ (browser.folderNames(), juce::StringArray ("Vol 3"));
    browser.showFolder (juce::File ("/"));
    EXPECT_FALSE (buttonNamed (browser, "UP").isEnabled());

    // A start folder that is gone: the nearest folder above it.
    ui::FolderBrowser gone ("Choose", tree.packs.getChildFile ("Gone/Deeper"), 1.5f, nullptr);
    // Two levels are missing, Gone and Deeper, so the way up must take more than one step.
    EXPECT_EQ (gone.currentFolder(), tree.packs);
}

TEST (FolderBrowser, DrawsInTheSkinItOpensFromAtEverySize)
{
    Tree tree;
    for (int i = 1; i <= 12; ++i)
        ASSERT_TRUE (tree.music.getChildFile ("Folder " + juce::String (i)).createDirectory());

    ui::PackSkins skins;
    struct Look
    {
        const char* name;
        ui::Skin* skin;
    };
    const Look looks[] { { "pixel", &skins.fallbackSkin() }, { "vol3", skins.skinFor ("vol3") }, { "vol7", skins.skinFor ("vol7") } };
    const std::pair<const char*, float> sizes[] { { "SMALL", 1.5f }, { "LARGE", 2.5f } };

    for (const auto& look : looks)
    {
        ASSERT_NE (look.skin, nullptr) << look.name;
        auto& lf = look.skin->getLookAndFeel();
        const auto windowColour = lf.findColour (juce::AlertWindow::backgroundColourId);
        const auto listColour = lf.findColour (juce::TextEditor::backgroundColourId);

        for (const auto& [sizeName, scale] : sizes)
        {
            const auto caption = juce::String (look.name) + " " + sizeName;
            ui::FolderBrowser browser ("Choose your \"Norvik - Drum Kit Vol. 8\" folder", tree.music, scale, nullptr);
            browser.setLookAndFeel (&lf);
            // Rounded up, so a fraction of a pixel at scale 1.5 widens the window rather than
            // cutting its face.
            EXPECT_EQ (browser.getWidth(), (int) std::ceil (ui::FolderBrowser::faceWidth * scale)) << caption;
            EXPECT_EQ (browser.getHeight(), (int) std::ceil (ui::FolderBrowser::faceHeight * scale)) << caption;

            auto& list = listOf (browser);
            // The list and its rows have coordinates of their own; getLocalArea turns their bounds
            // into the browser's, which are also the snapshot's.
            const auto listArea = browser.getLocalArea (&list, list.getLocalBounds());
            // Shrunk by 2 at the sides and by 1 above and below to keep the row's edges out of the
            // count.
            const auto rowArea = [&] (int row) { return browser.getLocalArea (&list, list.getRowPosition (row, true)).reduced (2, 1); };

            const auto image = browser.createComponentSnapshot (browser.getLocalBounds());
            test::keepSnapshot (image, "folder-browser-" + juce::String (look.name) + "-" + sizeName);

            // The window and the list in the skin's dialog colours.
            EXPECT_EQ (image.getPixelAt (3, image.getHeight() / 2), windowColour) << caption;
            EXPECT_EQ (image.getPixelAt (listArea.getX() + 4, listArea.getBottom() - 4), listColour) << caption;

            // Every row in view names its folder; the title fits inside the margins.
            const auto visible = juce::jmin (browser.folderNames().size(), list.getNumRowsOnScreen());
            EXPECT_GE (visible, 5) << caption;
            for (int row = 0; row < visible - 1; ++row)
                EXPECT_GT (inkPixels (image, rowArea (row), listColour), 20) << caption << " row " << row;
            const auto top = juce::Rectangle<int> (0, 0, browser.getWidth(), listArea.getY() - 1);
            // edge is the margin beside the title and frame the strip left out along the window's
            // border: 12 and 3 at scale 1.5, 20 and 4 at 2.5.
            const auto edge = juce::roundToInt (8 * scale), frame = (int) std::ceil (scale) + 1;
            EXPECT_GT (inkPixels (image, top.reduced (edge, frame), windowColour), 100) << caption;
            // The strips left and right of the title, without the frame, must hold no ink at all;
            // a title drawn too wide would run into them.
            EXPECT_EQ (inkPixels (image, top.withWidth (edge).reduced (0, frame).withTrimmedLeft (frame), windowColour), 0) << caption;
            EXPECT_EQ (inkPixels (image, top.withTrimmedLeft (top.getWidth() - edge).reduced (0, frame).withTrimmedRight (frame),
                                  windowColour),
                       0)
                << caption;

            // The three buttons are drawn.
            for (const auto* text : { "UP", "OPEN", "CANCEL" })
            {
                auto& button = buttonNamed (browser, text);
                // Shrunk by 3 so that the button's outline isn't taken for its caption.
                EXPECT_GT (inkPixels (image, browser.getLocalArea (&button, button.getLocalBounds()).reduced (3), windowColour), 20)
                    << caption << " " << text;
            }

            // A selected row stands out from the list and keeps its name readable.
            browser.selectRow (1);
            const auto selected = browser.createComponentSnapshot (browser.getLocalBounds());
            test::keepSnapshot (selected, "folder-browser-" + juce::String (look.name) + "-" + sizeName + "-selected");
            const auto row = rowArea (1);
            // Taken near the right end of the row, beyond the name, where the pixel is the row's
            // background. The same place in the earlier picture shows it unselected.
            const auto highlight = selected.getPixelAt (row.getRight() - 3, row.getCentreY());
            EXPECT_NE (highlight, image.getPixelAt (row.getRight() - 3, row.getCentreY())) << caption;
            // Measured against the highlight rather than the list colour, as otherwise the
            // highlight itself could count as ink.
            EXPECT_GT (inkPixels (selected, row, highlight), 20) << caption;

            // The look and feel belongs to the skin, not to the browser, which lets go of it
            // before it is destroyed.
            browser.setLookAndFeel (nullptr);
        }
    }
}

namespace
{
juce::TextEditor& pathLineOf (ui::FolderBrowser& browser)
{
    return *findChild<juce::TextEditor> (browser);
}

// As keys typed over the whole line.
void type (juce::TextEditor& line, const juce::String& text)
{
    line.selectAll();
    for (auto c : text)
        ASSERT_TRUE (line.keyPressed (juce::KeyPress ((int) c, {}, c))) << text;
}

// Where the browser's note goes: left of OPEN, on the buttons' line.
juce::Rectangle<int> noteArea (ui::FolderBrowser& browser)
{
    auto& open = buttonNamed (browser, "OPEN");
    const auto button = browser.getLocalArea (&open, open.getLocalBounds());
    // Pixels per unit of the browser's face, read back from its width: about 1.5 at scale 1.5. The
    // area then starts about 12 pixels in, at the same margin of 8 units as the title, and ends 2
    // pixels before OPEN.
    const auto unit = (float) browser.getWidth() / (float) ui::FolderBrowser::faceWidth;
    return button.withLeft ((int) std::ceil (8.0f * unit)).withRight (button.getX() - 2);
}
}

// Hidden folders (a pack under ~/.wine) and links are not listed: a path typed on the path
// line reaches them.
TEST (FolderBrowser, ThePathLineGoesToATypedFolderAndSaysSoWhenThereIsNone)
{
    // Points the home and Music folders at a tree of the test's own, so that a typed tilde leads
    // to base().
    test::ScopedShellFolders shells;
    const auto home = shells.base();
    const auto music = home.getChildFile ("Music");
    const auto hidden = home.getChildFile (".wine/drive_c/Norvik Packs");
    const auto linked = music.getChildFile ("Linked Packs");
    ASSERT_TRUE (hidden.createDirectory());
    ASSERT_TRUE (music.getChildFile ("Snares").createDirectory());
    ASSERT_TRUE (music.getChildFile ("notes.txt").replaceWithText ("x"));
    ASSERT_EQ (::symlink (hidden.getFullPathName().toRawUTF8(), linked.getFullPathName().toRawUTF8()), 0);

    struct Case
    {
        juce::String typed;
        juce::File expected; // none: no such folder
    };
    // Dots are resolved on the text, not on disk: Linked Packs/.. is Music, which gives
    // Music/Snares. Following the link first would lead to drive_c, the folder above its target,
    // where there is no Snares. notes.txt is a file and /dev/null/x lies under something that
    // isn't a folder, so neither can be shown.
    const Case cases[] {
        { "~/.wine/drive_c/Norvik Packs", hidden },
        { hidden.getFullPathName(), hidden },
        { "  " + hidden.getFullPathName() + " ", hidden }, // pasted with spaces around it
        { "Linked Packs", linked },                         // inside the folder shown
        { "../Music/./Linked Packs/../Snares", music.getChildFile ("Snares") },
        { "~", home },
        { "/", juce::File ("/") },
        { "notes.txt", {} },
        { "~/Nowhere", {} },
        { "/dev/null/x", {} },
    };

    for (const auto& c : cases)
    {
        std::vector<juce::File> results;
        ui::FolderBrowser browser ("Choose", music, 1.5f, [&] (const juce::File& f) { results.push_back (f); });
        EXPECT_EQ (browser.folderNames(), juce::StringArray ("Snares")) << c.typed;
        auto& line = pathLineOf (browser);
        EXPECT_EQ (line.getText(), music.getFullPathName());

        type (line, c.typed);
        EXPECT_TRUE (line.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
        // Return takes effect through the message loop. Either outcome ends the wait: another
        // folder, or a note about the failure.
        ASSERT_TRUE (test::pumpMessagesUntil ([&] { return browser.currentFolder() != music || browser.note().isNotEmpty(); }))
            << c.typed;

        const auto image = browser.createComponentSnapshot (browser.getLocalBounds());
        const auto window = browser.findColour (juce::AlertWindow::backgroundColourId);
        // Return only moves the browser; choosing stays with OPEN.
        EXPECT_TRUE (results.empty()) << c.typed;
        if (c.expected != juce::File())
        {
            EXPECT_EQ (browser.currentFolder(), c.expected) << c.typed;
            // The line is rewritten as the full path: a tilde becomes the home folder's path, and
            // surrounding spaces are gone.
            EXPECT_EQ (line.getText(), c.expected.getFullPathName()) << c.typed;
            EXPECT_EQ (browser.note(), "") << c.typed;
            EXPECT_EQ (inkPixels (image, noteArea (browser), window), 0) << c.typed;
        }
        else
        {
            // It stays where it was, keeps what was typed to be mended, and says why.
            EXPECT_EQ (browser.currentFolder(), music) << c.typed;
            EXPECT_EQ (line.getText(), c.typed) << c.typed;
            EXPECT_EQ (browser.note(), "No such folder") << c.typed;
            EXPECT_GT (inkPixels (image, noteArea (browser), window), 20) << c.typed;
            test::keepSnapshot (image, "folder-browser-no-such-folder");
        }
    }
}

TEST (FolderBrowser, OpenTakesATypedPathUnlessAFolderIsPickedAfterIt)
{
    test::ScopedShellFolders shells;
    const auto music = shells.music();
    const auto hidden = shells.base().getChildFile (".wine/drive_c/Norvik Packs");
    ASSERT_TRUE (hidden.createDirectory());
    ASSERT_TRUE (music.getChildFile ("Snares").createDirectory());

    std::vector<juce::File> results;
    ui::FolderBrowser browser ("Choose", music, 1.5f, [&] (const juce::File& f) { results.push_back (f); });
    auto& line = pathLineOf (browser);

    // Typed and not entered: Open goes there first, and chooses it only when it is a folder.
    type (line, "~/.wine/Norvik Packs");
    // The typed path leaves out the drive_c level, so it doesn't exist: the click ends in a note,
    // without a result and with the browser still open.
    click (buttonNamed (browser, "OPEN"), [&] { return browser.note().isNotEmpty(); });
    EXPECT_TRUE (results.empty());
    EXPECT_TRUE (browser.isOpen());
    type (line, "~/.wine/drive_c/Norvik Packs");
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return browser.note().isEmpty(); })); // typing takes the note away
    // One click does both steps here: the browser goes to the typed folder and then reports it.
    click (buttonNamed (browser, "OPEN"), [&] { return ! results.empty(); });
    EXPECT_EQ (results, std::vector<juce::File> { hidden });

    // A folder picked in the list after typing is what Open takes.
    results.clear();
    ui::FolderBrowser picked ("Choose", music, 1.5f, [&] (const juce::File& f) { results.push_back (f); });
    type (pathLineOf (picked), "~/Nowhere");
    // Snares is row 0, since .wine is hidden. Picking it drops the typed text and puts the shown
    // folder's path back on the line, so OPEN no longer tries ~/Nowhere.
    picked.selectRow (0);
    EXPECT_EQ (pathLineOf (picked).getText(), music.getFullPathName());
    click (buttonNamed (picked, "OPEN"), [&] { return ! results.empty(); });
    EXPECT_EQ (results, std::vector<juce::File> { music.getChildFile ("Snares") });
}
