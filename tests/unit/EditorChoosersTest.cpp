/*
 * Drives the editor's two folder choosers and its shelf of pack cards through a rig whose window
 * services record each request instead of showing a window. A test writes pack folders to disk,
 * triggers a chooser or picks a card, then plays the user's part by calling the recorded onResult
 * with a folder. The outcome is read back from the recorded message boxes and links, the shelf's
 * cards and the processor's current pack. Order matters: a pack has to be on disk before the step
 * that looks for it. The last test replaces the recorded choosers with the real ones and works the
 * instrument's own browser instead.
 */
#include "library/Vol8Folder.h"
#include "support/DemoPack.h"
#include "support/EditorSupport.h"
#include "support/FakePrograms.h"
#include "support/PackTrees.h"
#include "ui/FolderBrowser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using Rig = test::EditorRig;

// A numbered pack with a few sounds: parent/"Norvik Vol <n>".
juce::File makeVolume (const juce::File& parent, int number)
{
    // The number becomes part of the folder name, and the tests expect it back as an id: 3 gives
    // "Norvik Vol 3", whose card is "vol3".
    const auto folder = parent.getChildFile ("Norvik Vol " + juce::String (number));
    test::addSounds (folder, { "Kicks/Kick A.wav", "Snares/Snare A.wav", "Hats/Closed Hat A.wav" });
    return folder;
}

// Returns a pointer into the vector passed in, so it is good only while that vector lives
// unchanged. An unknown id gives nullptr.
const ui::PackCardLook* cardFor (const std::vector<ui::PackCardLook>& cards, const juce::String& id)
{
    for (const auto& card : cards)
        if (card.id == id)
            return &card;
    return nullptr;
}

juce::StringArray cardIds (test::EditorAccess& editor)
{
    juce::StringArray ids;
    for (const auto& card : editor.shelf.getCards())
        ids.add (card.id);
    return ids;
}
}

TEST (EditorChoosers, TheVol8ChooserStartsBesideThePlayingSoundsOrInMusic)
{
    // The default rig already plays the demo Vol. 8 pack. The starter pack is written now so that
    // selectPack can find it further down.
    Rig rig;
    auto& editor = rig.open();
    test::writeStarterPack (rig.shell.music());

    editor.chooseVol8Folder();
    ASSERT_EQ (rig.services.choosers.size(), 1u);
    EXPECT_EQ (rig.services.choosers[0].request.title, "Choose your \"Norvik - Drum Kit Vol. 8\" folder");
    // The pack's own folder lies one level below the folder the user is asked for, hence the
    // parent directory here and the check of its name on the next line.
    EXPECT_EQ (rig.services.choosers[0].request.startFolder, juce::File (rig.processor->getPack().folder()).getParentDirectory());
    EXPECT_EQ (rig.services.choosers[0].request.startFolder.getFileName(), "Norvik - Drum Kit Vol. 8");

    // With a pack other than Vol. 8 playing, the folder beside the sounds is no use for finding
    // Vol. 8, so the second request starts in Music.
    ASSERT_TRUE (rig.processor->selectPack ("starter"));
    editor.chooseVol8Folder();
    EXPECT_EQ (rig.services.choosers[1].request.startFolder, rig.shell.music());

    // A second rig without packs covers the remaining case: nothing plays, so there is no sound
    // folder to start beside.
    Rig empty (Rig::Packs::none);
    auto engine = test::engineFor (*empty.processor);
    engine.locatePacks = nullptr;
    empty.open (engine).chooseVol8Folder();
    EXPECT_EQ (empty.services.choosers[0].request.startFolder, empty.shell.music());
}

TEST (EditorChoosers, ARefusedFolderIsNamedAndAnAcceptedOneSwitches)
{
    Rig rig (Rig::Packs::none);
    auto engine = test::engineFor (*rig.processor);
    // The engine is changed before open() receives it, so the editor starts with locatePacks unset
    // and the pack stays empty until a folder is chosen.
    engine.locatePacks = nullptr;
    auto& editor = rig.open (engine);

    const auto samples = rig.shell.base().getChildFile ("Samples");
    test::addSounds (samples, { "Kick.wav" });
    editor.chooseVol8Folder();
    // This one recorded callback is called three times in the test: with a wrong folder, with an
    // empty file and with the right folder. It therefore has to stay usable after a refusal and
    // after a cancel.
    rig.services.choosers[0].onResult (samples);

    ASSERT_EQ (rig.services.messageBoxes.size(), 1u);
    const auto& box = rig.services.messageBoxes[0].options;
    EXPECT_EQ (box.getTitle(), "Not the Vol. 8 folder");
    EXPECT_EQ (box.getIconType(), juce::MessageBoxIconType::WarningIcon);
    // Only the start is compared: the refused folder's own name in quotes, then the line break
    // that ends the first sentence.
    EXPECT_TRUE (box.getMessage().startsWith ("\"Samples\" isn't Norvik's Drum Kit Vol. 8.\n"));
    EXPECT_EQ (rig.processor->getPack().isEmpty(), true);

    // Cancelled: nothing.
    rig.services.choosers[0].onResult (juce::File());
    // The one box is still the refusal from before. An empty juce::File is what a cancelled
    // chooser returns, and it must not be reported as a wrong folder.
    EXPECT_EQ (rig.services.messageBoxes.size(), 1u);

    // Accepting a folder shows no message. The signs of success are that the pack is no longer
    // empty and the button for finding Vol. 8 is hidden.
    const auto sounds = test::writeDemoPack (rig.shell.base().getChildFile ("Elsewhere"));
    rig.services.choosers[0].onResult (sounds);
    EXPECT_EQ (rig.services.messageBoxes.size(), 1u);
    EXPECT_FALSE (rig.processor->getPack().isEmpty());
    EXPECT_FALSE (editor.findVol8Button.isVisible());
}

TEST (EditorChoosers, APacksFolderReportsThePacksWithSoundsAndTheShelfShowsThem)
{
    Rig rig;
    auto& editor = rig.open();
    const auto mine = rig.shell.base().getChildFile ("My Packs");
    makeVolume (mine, 3);
    makeVolume (mine, 5);
    // A pack folder without sounds is neither reported nor on the shelf.
    ASSERT_TRUE (mine.getChildFile ("Norvik Vol 6").createDirectory());

    editor.choosePacksFolder();
    rig.services.choosers[0].onResult (mine);
    ASSERT_EQ (rig.services.messageBoxes.size(), 1u);
    const auto& found = rig.services.messageBoxes[0].options;
    EXPECT_EQ (found.getTitle(), "Packs found");
    EXPECT_EQ (found.getIconType(), juce::MessageBoxIconType::InfoIcon);
    // Volumes 3 and 5 are named in ascending order. Vol. 6 is left out because its folder was
    // created without any sound in it.
    EXPECT_EQ (found.getMessage(), "Found Vol. 3, Vol. 5.\nOpen PACKS to play them.");

    editor.togglePackShelf();
    const auto cards = editor.shelf.getCards();
    ASSERT_NE (cardFor (cards, "vol3"), nullptr);
    EXPECT_TRUE (cardFor (cards, "vol3")->installed);
    EXPECT_TRUE (cardFor (cards, "vol5")->installed);
    // The shelf has a card for a volume that isn't installed too, so the lookup finds "vol6" and
    // it is the installed flag that tells the difference.
    EXPECT_FALSE (cardFor (cards, "vol6")->installed);

    // The same callback now gets a folder whose only pack is silent. That counts as finding
    // nothing, and the message names the folder the user chose.
    const auto silent = rig.shell.base().getChildFile ("Silent");
    ASSERT_TRUE (silent.getChildFile ("Norvik Vol 7").createDirectory());
    rig.services.choosers[0].onResult (silent);
    ASSERT_EQ (rig.services.messageBoxes.size(), 2u);
    EXPECT_EQ (rig.services.messageBoxes[1].options.getTitle(), "No packs found");
    EXPECT_EQ (rig.services.messageBoxes[1].options.getMessage(),
               "No Norvik Drum Kit (Vol. 1-8) in \"Silent\" or the folders inside it.");
}

TEST (EditorShelf, PacksTogglesTheShelfAndRebuildsItsCardsEachTime)
{
    Rig rig;
    auto& editor = rig.open();

    editor.packsButton.onClick(); // as a click delivers it
    ASSERT_TRUE (editor.shelf.isVisible());
    EXPECT_TRUE (editor.packsButton.getToggleState());
    // The card for Vol. 4 is there before the pack is, marked as not installed. The same card is
    // checked again once the folder exists.
    EXPECT_FALSE (cardFor (editor.shelf.getCards(), "vol4")->installed);
    EXPECT_TRUE (cardFor (editor.shelf.getCards(), "vol8")->playing);

    editor.packsButton.onClick(); // as a click delivers it
    EXPECT_FALSE (editor.shelf.isVisible());
    EXPECT_FALSE (editor.packsButton.getToggleState());

    // The pack appears on disk while the shelf is closed. If the cards were kept from the first
    // opening, Vol. 4 would still show as not installed after the next click.
    makeVolume (rig.shell.music(), 4);
    editor.packsButton.onClick(); // as a click delivers it
    EXPECT_TRUE (cardFor (editor.shelf.getCards(), "vol4")->installed);
    EXPECT_TRUE (cardIds (editor).contains ("vol8"));
}

TEST (EditorShelf, PickingACardActsOnItsKind)
{
    Rig rig;
    auto& editor = rig.open();
    // Written before the shelf opens, so that the cards built at that moment mark Vol. 3 as
    // installed.
    const auto vol3 = makeVolume (rig.shell.music(), 3);
    editor.togglePackShelf();
    // This is a copy, so the cards keep the state of this opening while the shelf is toggled and
    // folders change. The vanished-pack case below depends on that.
    const auto cards = editor.shelf.getCards();

    // The pack that plays: only the shelf closes.
    editor.onPackPicked (*cardFor (cards, "vol8"));
    EXPECT_FALSE (editor.shelf.isVisible());
    EXPECT_FALSE (editor.packsButton.getToggleState());
    // The pack is unchanged, since it was already playing when its card was picked.
    EXPECT_EQ (rig.processor->getPack().id(), "vol8");

    // A missing pack opens its page.
    editor.togglePackShelf();
    const auto* missing = cardFor (cards, "vol5");
    ASSERT_FALSE (missing->installed);
    editor.onPackPicked (*missing);
    EXPECT_EQ (rig.services.links, std::vector<juce::String> { "https://shop.norvik.example/packs/drum-kit-vol-5" });
    // The stored link carries a query string, while the link recorded as opened above ends before
    // the question mark.
    EXPECT_EQ (editor.packLinks["vol5"], "https://shop.norvik.example/packs/drum-kit-vol-5?utm_source=ztr1");

    // One without a link only closes the shelf.
    ui::PackCardLook unknown;
    // Only the id is filled in, with a volume that has no entry among the links. The count of
    // opened links must therefore stay at the one from Vol. 5.
    unknown.id = "vol9";
    editor.onPackPicked (unknown);
    EXPECT_EQ (rig.services.links.size(), 1u);

    // An installed pack whose folder vanished since the shelf opened.
    ASSERT_TRUE (vol3.deleteRecursively());
    // The copied card still says installed although its folder has just been deleted, so the pick
    // has to cope with a stale card: it warns and leaves Vol. 8 playing.
    editor.onPackPicked (*cardFor (cards, "vol3"));
    ASSERT_EQ (rig.services.messageBoxes.size(), 1u);
    EXPECT_EQ (rig.services.messageBoxes[0].options.getTitle(), "Pack not found");
    EXPECT_TRUE (rig.services.messageBoxes[0].options.getMessage().startsWith ("Norvik's VOL.3 wasn't found"));
    EXPECT_EQ (rig.processor->getPack().id(), "vol8");

    // An installed pack switches.
    test::writeStarterPack (rig.shell.music());
    // The shelf is opened again and its cards read afresh, because the copy above was made before
    // the starter pack existed.
    editor.togglePackShelf();
    editor.onPackPicked (*cardFor (editor.shelf.getCards(), "starter"));
    EXPECT_EQ (rig.processor->getPack().id(), "starter");
    // Still the one box from the vanished pack: a switch that works reports nothing.
    EXPECT_EQ (rig.services.messageBoxes.size(), 1u);
}

TEST (EditorShelf, TheVol8CardWithoutSoundsOpensTheVol8Chooser)
{
    Rig rig (Rig::Packs::none);
    auto engine = test::engineFor (*rig.processor);
    engine.locatePacks = nullptr;
    auto& editor = rig.open (engine);

    editor.togglePackShelf();
    const auto* vol8 = cardFor (editor.shelf.getCards(), "vol8");
    ASSERT_NE (vol8, nullptr);
    ASSERT_TRUE (vol8->installed);
    // Without any packs the Vol. 8 card still counts as installed, but with zero sounds. That
    // combination is what leads to the chooser instead of a switch or a "Pack not found" box.
    ASSERT_EQ (vol8->soundCount, 0);
    editor.onPackPicked (*vol8);
    ASSERT_EQ (rig.services.choosers.size(), 1u);
    EXPECT_EQ (rig.services.choosers[0].request.title, "Choose your \"Norvik - Drum Kit Vol. 8\" folder");
    EXPECT_TRUE (rig.services.messageBoxes.empty());
}

namespace
{
// The rig's recording services, with folder choosers left to the real ones.
struct RealChoosers : test::FakeWindowServices
{
    // Only folder choosing is passed on to the real services. Message boxes and the rest are still
    // recorded by the base, which is why the test can read messageBoxes while its choosers list
    // stays empty.
    void chooseFolder (std::unique_ptr<ui::FolderChooser>& holder, const ui::FolderRequest& request,
                       std::function<void (const juce::File&)> onResult) override
    {
        ui::juceWindowServices().chooseFolder (holder, request, std::move (onResult));
    }
};
}

TEST (EditorChoosers, WithNoChooserProgramBothChoosersOpenTheInstrumentsOwnBrowser)
{
    test::FakePrograms programs;
    programs.hideSystemPrograms(); // no zenity, no kdialog
    Rig rig;
    RealChoosers services;
    // Declared after the rig and the services, so it is destroyed before both. The editor is
    // opened while this replacement is in place.
    const ui::ScopedWindowServices scoped (services);
    auto& editor = rig.open();
    editor.setWindowSize (2);

    // The name that JUCE's own browser overflowed on, beside a folder of packs.
    const auto music = rig.shell.music();
    const auto mine = music.getChildFile ("My Packs");
    makeVolume (mine, 3);
    // The byte 0x80 on its own isn't valid UTF-8, so the path is built as a std::string and the
    // file is created with open() below instead of through juce::File. The space after it ends the
    // hex escape.
    const auto odd = music.getFullPathName().toStdString() + "/Precio 10\x80 Kick 01.wav";
    ASSERT_TRUE (juce::FileOutputStream (music.getChildFile ("plain.wav")).openedOk());
    const auto fd = ::open (odd.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE (fd, 0);
    ::close (fd);

    // Holding the choosers as member function pointers lets the loop call either one by index,
    // including the one that isn't being tested at that moment.
    struct Case
    {
        void (ui::Editor::*choose)();
        const char* title;
    };
    // The packs chooser has to come first, as the loop does extra checks for index 0. The 1 - i
    // below works only with exactly two entries.
    const Case cases[] {
        { &ui::Editor::choosePacksFolder, "Choose the folder your Norvik drum kits are in" },
        { &ui::Editor::chooseVol8Folder, "Choose your \"Norvik - Drum Kit Vol. 8\" folder" },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        (editor.*cases[i].choose)();
        // Each pass adds one browser to the record, so the count is 1 after the first pass and 2
        // after the second.
        ASSERT_EQ (services.browsers.size(), i + 1) << cases[i].title;
        auto& browser = *services.browsers[i].browser;
        EXPECT_EQ (browser.getTitle(), cases[i].title);
        EXPECT_EQ (&browser.getLookAndFeel(), &editor.getLookAndFeel());
        // The browser follows the editor's scale. A fractional width is rounded up, so its face is
        // never cut off.
        EXPECT_EQ (browser.getWidth(), (int) std::ceil (ui::FolderBrowser::faceWidth * editor.scale));
        ASSERT_NE (editor.folderChooser, nullptr);
        EXPECT_TRUE (editor.folderChooser->isOpen());

        // While it is open, the other chooser's button opens nothing new.
        (editor.*cases[1 - i].choose)();
        EXPECT_EQ (services.browsers.size(), i + 1);
        EXPECT_TRUE (services.choosers.empty());

        if (i == 0)
        {
            // Music, as the pack chooser starts there: its folders only.
            EXPECT_EQ (browser.currentFolder(), music);
            // plain.wav and the file with the odd name also lie in Music but must not be listed,
            // since the browser offers folders to choose from.
            const auto names = browser.folderNames();
            EXPECT_EQ (names, (juce::StringArray { "My Packs", "Norvik - Drum Kit Vol. 8" })) << names.joinIntoString ("|");
            browser.selectRow (names.indexOf ("My Packs"));
            // Confirming the folder closes the browser and delivers the result, so "Packs found"
            // appears for the Vol. 3 inside. The second pass skips this and leaves its browser
            // open for the close below.
            browser.openChosen();
            EXPECT_FALSE (editor.folderChooser->isOpen());
            ASSERT_EQ (services.messageBoxes.size(), 1u);
            EXPECT_EQ (services.messageBoxes[0].options.getTitle(), "Packs found");
        }
    }

    // Closing the editor with its browser open.
    EXPECT_TRUE (editor.folderChooser->isOpen());
    // Called explicitly so that the editor goes while the replaced services still exist. Left to
    // the end of the scope, the rig would be destroyed after them.
    rig.close();
}
