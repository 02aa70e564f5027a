/*
 * Exercises the editor's sound, preset, soft mode and size menus, together with saving and loading
 * presets. Each test shows a menu, compares its recorded text and ids, then calls the recorded
 * callback with an id as if the user had picked that entry. Effects are checked on the kit model,
 * the parameters, the current pack, the preset files and the recorded message boxes. The fixture
 * gives each test a new rig and an empty presets folder. Ids depend on what the menu listed when
 * it was shown, so files changed afterwards test how a stale entry is handled.
 */
#include "core/Parameters.h"
#include "kit/KitState.h"
#include "kit/Presets.h"
#include "support/DemoPack.h"
#include "support/EditorSupport.h"
#include "support/MenuLines.h"
#include "support/PackTrees.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// An editor on the demo Vol. 8 pack with recording window services and an empty presets
// folder (the data folder, and so the presets, are shared by every test of the run).
struct EditorMenus : testing::Test
{
    // Held by pointer so that open() can replace the whole rig in the middle of a test.
    std::unique_ptr<test::EditorRig> rig;

    void SetUp() override { open(); }
    void TearDown() override
    {
        // The rig goes first, so that no editor is still using the presets folder when it is
        // deleted.
        rig.reset();
        kit::presetsFolder().deleteRecursively();
    }

    // SetUp has already opened a rig with the demo pack. A test that needs other packs calls this
    // again, which drops the first rig before the new one is built.
    void open (test::EditorRig::Packs packs = test::EditorRig::Packs::demo)
    {
        rig.reset();
        kit::presetsFolder().deleteRecursively();
        rig = std::make_unique<test::EditorRig> (packs);
        rig->open();
    }

    test::EditorAccess& editor() { return *rig->editor; }
    test::FakeWindowServices& services() { return rig->services; }
    // The model belongs to the processor, not the editor, so a test can still read it after
    // rig->close().
    kit::KitModel& model() { return rig->processor->getKitModel(); }
    const library::Pack& pack() { return rig->processor->getPack(); }
    juce::File presets() { return editor().presetsFolder; }

    // Answers the last menu shown as the user would.
    void choose (int id)
    {
        ASSERT_FALSE (services().menus.empty());
        // A copy is called, so the callback stays valid even if its effect adds to the recorded
        // list. The record itself remains, which lets a test answer one menu several times.
        auto onResult = services().menus.back().onResult;
        onResult (id);
        // Pending change messages are delivered here, so that the editor and its listeners are up
        // to date before the test checks anything.
        rig->deliverBroadcasts();
    }

    void answerMessage (int result)
    {
        ASSERT_FALSE (services().messageBoxes.empty());
        auto onResult = services().messageBoxes.back().onResult;
        ASSERT_TRUE (onResult != nullptr);
        onResult (result);
        rig->deliverBroadcasts();
    }

    // The sound keys of the pack in menu order: entry id - 1 is item id's.
    juce::StringArray menuOrder()
    {
        juce::StringArray keys;
        for (const auto& category : pack().categories())
            keys.addArray (category.sounds);
        return keys;
    }

    bool savePresetAs (const juce::String& name, const juce::String& packId, float drive = 0.0f)
    {
        // Captures the live kit and mix, then overwrites the pack id and the drive. That way a
        // preset can claim a pack such as "vol3" that isn't on disk.
        auto state = kit::KitState::capture (name, model(), rig->processor->getParameterTree());
        state.kit.pack = packId;
        state.drive = drive;
        return kit::savePresetFile (presets(), state);
    }

    juce::String messageTitles()
    {
        juce::StringArray titles;
        for (const auto& box : services().messageBoxes)
            titles.add (box.options.getTitle());
        return titles.joinIntoString ("|");
    }
};

juce::StringArray tickedLines (const juce::StringArray& lines)
{
    // A ticked line ends in " *". Trimming drops the indent of a submenu's entries, so the
    // expected text can be written without it.
    juce::StringArray ticked;
    for (const auto& line : lines)
        if (line.endsWith (" *"))
            ticked.add (line.trim());
    return ticked;
}
}

TEST_F (EditorMenus, TheSoundMenuOpensAtItsTargetWithThePadsSoundTicked)
{
    const int pad = 2;
    const auto current = model().currentKit().sounds[(size_t) pad];
    ASSERT_TRUE (current.isNotEmpty());

    editor().showSoundMenu (pad, *editor().pads[(size_t) pad]);
    ASSERT_EQ (services().menus.size(), 1u);
    EXPECT_EQ (services().menus[0].target, editor().pads[(size_t) pad].get());

    const auto lines = test::menuLines (services().menus[0].menu);
    const auto keys = menuOrder();
    // Ids start at 1 because JUCE keeps 0 for a menu closed without a choice. The sound at index 0
    // has id 1, and a sound that isn't in the pack would give 0.
    const int ownId = keys.indexOf (current) + 1;
    // Two lines carry a tick: the category's submenu and the sound within it, so the user can see
    // which submenu to open.
    EXPECT_EQ (tickedLines (lines), (juce::StringArray { "> " + library::categoryLabel (library::categoryOf (current)) + " *",
                                                         juce::String (ownId) + " " + library::soundName (current) + " *" }));

    // With N sounds the ids run from 1 to N without gaps, and N + 1 belongs to "Find my packs...".
    juce::Array<int> expectedIds;
    for (int id = 1; id <= keys.size() + 1; ++id)
        expectedIds.add (id);
    EXPECT_EQ (test::menuIds (services().menus[0].menu), expectedIds);
    EXPECT_EQ (lines[lines.size() - 1], juce::String (keys.size() + 1) + " Find my packs...");

    // A pad without a sound ticks nothing.
    auto kit = model().currentKit();
    // An empty key stands for a pad without a sound. The kit is a copy, so the change counts only
    // once it is committed.
    kit.sounds[5] = {};
    model().commitKit (kit);
    editor().showSoundMenu (5, editor().soundButton);
    EXPECT_TRUE (tickedLines (test::menuLines (services().menus.back().menu)).isEmpty());
}

TEST_F (EditorMenus, EachSoundMenuResultHasItsEffect)
{
    const int pad = 0;
    const auto keys = menuOrder();
    const auto original = model().currentKit().sounds[pad];
    // The next sound in menu order, wrapping from the last to the first. A pack with a single
    // sound would give the original again, which the assertion below catches.
    const auto other = keys[(keys.indexOf (original) + 1) % keys.size()];
    const int otherId = keys.indexOf (other) + 1;
    ASSERT_NE (other, original);

    editor().showSoundMenu (pad, editor().soundButton);
    choose (0);
    // Result 0 means the menu was dismissed: the pad keeps its sound and no undo step is made.
    EXPECT_EQ (model().currentKit().sounds[pad], original);
    EXPECT_FALSE (model().canUndo());

    choose (otherId);
    EXPECT_EQ (model().currentKit().sounds[pad], other);

    // The same sound again adds no step: one UNDO goes back to the original.
    choose (otherId);
    // Had the repeated choice added a step, this undo would stop at the other sound and canUndo()
    // would still be true.
    model().undo();
    EXPECT_EQ (model().currentKit().sounds[pad], original);
    EXPECT_FALSE (model().canUndo());

    // A locked pad changes and stays locked.
    model().setLocked (pad, true);
    choose (otherId);
    EXPECT_EQ (model().currentKit().sounds[pad], other);
    EXPECT_TRUE (model().currentKit().locked[pad]);

    // "Find my packs..." opens the packs-folder chooser in the Music folder and leaves the pad.
    choose (keys.size() + 1);
    EXPECT_EQ (model().currentKit().sounds[pad], other);
    ASSERT_EQ (services().choosers.size(), 1u);
    EXPECT_EQ (services().choosers[0].request.title, "Choose the folder your Norvik drum kits are in");
    EXPECT_EQ (services().choosers[0].request.startFolder, rig->shell.music());

    // An editor that is gone does nothing.
    editor().showSoundMenu (pad, editor().soundButton);
    // The callback is taken out before the editor closes and called afterwards, as happens when a
    // menu outlives its window.
    auto late = services().menus.back().onResult;
    rig->close();
    late (1);
    EXPECT_EQ (model().currentKit().sounds[pad], other);
}

TEST_F (EditorMenus, AnEmptyPackOffersOnlyFindMyPacks)
{
    open (test::EditorRig::Packs::none);
    editor().showSoundMenu (0, editor().soundButton);
    // With no sounds listed, "Find my packs..." moves up to id 1, following the same N + 1 rule
    // with N = 0.
    EXPECT_EQ (test::menuLines (services().menus[0].menu), juce::StringArray ("1 Find my packs..."));
    choose (1);
    EXPECT_EQ (services().choosers.size(), 1u);
}

TEST_F (EditorMenus, ThePresetMenuListsTheFolderAndTicksTheCurrentPreset)
{
    editor().showPresetMenu();
    ASSERT_EQ (services().menus.size(), 1u);
    EXPECT_EQ (services().menus[0].target, &editor().presetsButton);
    // Ids 1 to 3 are fixed entries, so presets start at 4. The line shown when there are no
    // presets is disabled and has the id -1.
    EXPECT_EQ (test::menuLines (services().menus[0].menu),
               (juce::StringArray { "1 Default Kit", "# MY PRESETS", "-1 (none saved yet) (off)", "---",
                                    "2 Save Preset...", "3 Show Presets Folder" }));

    ASSERT_TRUE (savePresetAs ("Boom", "vol8"));
    ASSERT_TRUE (savePresetAs ("Dusty", "vol3"));
    // The tick follows the model's preset name. "Boom" belongs to the playing Vol. 8 and gets no
    // suffix, while "Dusty" is marked with the pack it needs.
    model().setPresetName ("Boom");
    editor().showPresetMenu();
    EXPECT_EQ (test::menuLines (services().menus.back().menu),
               (juce::StringArray { "1 Default Kit", "# MY PRESETS", "4 Boom *", "5 Dusty  VOL.3", "---",
                                    "2 Save Preset...", "3 Show Presets Folder" }));
}

TEST_F (EditorMenus, DefaultKitAndShowPresetsFolder)
{
    auto& tree = rig->processor->getParameterTree();
    // Mix, lock and sounds are all moved away from their defaults first, so each check after
    // choosing "Default Kit" shows a real reset.
    kit::setParameterValue (tree, params::padLevelId (3), -12.0f);
    kit::setParameterValue (tree, params::clipDriveParamId, 40.0f);
    kit::setParameterValue (tree, params::softLevelParamId, 2.0f);
    model().setLocked (4, true);
    model().shuffleKit();

    editor().showPresetMenu();
    choose (1);
    EXPECT_TRUE (model().currentKit().hasSameSounds (kit::KitState::makeDefault (pack()).kit));
    EXPECT_EQ (model().presetName(), "Default Kit");
    EXPECT_FALSE (model().currentKit().locked[4]);
    EXPECT_EQ (rig->rawValue (params::padLevelId (3)), 0.0f);
    EXPECT_EQ (rig->rawValue (params::clipDriveParamId), 0.0f);
    EXPECT_EQ (rig->rawValue (params::softLevelParamId), 0.0f);

    // The folder must not exist yet, so that the entry is seen to create it before showing it. It
    // is created empty.
    ASSERT_FALSE (presets().exists());
    choose (3);
    EXPECT_TRUE (presets().isDirectory());
    EXPECT_EQ (services().revealed, std::vector<juce::File> { presets() });
    EXPECT_EQ (presets().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    choose (-1);
    // The id -1 belongs to the disabled line and has no effect, so the folder has still been
    // revealed only once.
    EXPECT_EQ (services().revealed.size(), 1u);
}

TEST_F (EditorMenus, LoadingAPresetOfAnotherPackSwitchesFirstAndUndoReturnsToTheSwitchKit)
{
    test::writeStarterPack (rig->shell.music());
    ASSERT_TRUE (rig->processor->selectPack ("starter"));
    // Kept to show later that undo doesn't bring back sounds of the pack that was left.
    const auto starterKit = model().currentKit();

    // A Vol. 8 preset with its own sounds and mix, saved while Vol. 8 played.
    ASSERT_TRUE (rig->processor->selectPack ("vol8"));
    model().shuffleKit();
    const auto presetKit = model().currentKit();
    ASSERT_TRUE (savePresetAs ("Night", "vol8", 33.0f));
    // Renaming the file makes its name differ from the name stored inside, so the two sources can
    // be told apart below.
    ASSERT_TRUE (presets().getChildFile ("Night.vol8kit").moveFileTo (presets().getChildFile ("Renamed.vol8kit")));

    ASSERT_TRUE (rig->processor->selectPack ("starter"));
    // Leaves an undo step in the starter pack. It must be gone after the switch, or undo would
    // bring another pack's sounds into Vol. 8.
    model().shuffleKit();

    editor().showPresetMenu();
    // Index 2 is the first preset, after "1 Default Kit" and the heading. It is listed by file
    // name, and with VOL.8 because the starter pack is playing.
    EXPECT_EQ (test::menuLines (services().menus.back().menu)[2], "4 Renamed  VOL.8");
    choose (4);

    EXPECT_EQ (pack().id(), "vol8");
    EXPECT_TRUE (model().currentKit().hasSameSounds (presetKit));
    // The stored name wins over the file name.
    EXPECT_EQ (model().presetName(), "Night");
    EXPECT_NEAR (rig->rawValue (params::clipDriveParamId), 33.0f, 0.01f);

    // Loading is a single step on top of the switch, so one undo lands on the default kit of Vol.
    // 8 and nothing is left to undo after that.
    model().undo();
    EXPECT_TRUE (model().currentKit().hasSameSounds (kit::KitState::makeDefault (pack()).kit));
    EXPECT_FALSE (model().currentKit().hasSameSounds (starterKit));
    EXPECT_FALSE (model().canUndo());
    EXPECT_TRUE (services().messageBoxes.empty());
}

TEST_F (EditorMenus, APresetThatIsGoneOrDamagedChangesNothingAndAMissingPackIsReported)
{
    test::writeStarterPack (rig->shell.music());
    ASSERT_TRUE (savePresetAs ("Gone", "vol8"));
    ASSERT_TRUE (savePresetAs ("Damaged", "vol8"));
    // Vol. 5 isn't on disk, so this preset is readable but can't be played. The presets are saved
    // out of order, and the menu sorts them by name.
    ASSERT_TRUE (savePresetAs ("Elsewhere", "vol5"));
    ASSERT_TRUE (rig->processor->selectPack ("starter"));
    model().shuffleKit();
    const auto before = model().currentKit();

    editor().showPresetMenu();
    EXPECT_EQ (test::menuLines (services().menus.back().menu),
               (juce::StringArray { "1 Default Kit", "# MY PRESETS", "4 Damaged  VOL.8", "5 Elsewhere  VOL.5",
                                    "6 Gone  VOL.8", "---", "2 Save Preset...", "3 Show Presets Folder" }));

    // Deleted, cut short or unreadable after the menu opened: no switch to Vol. 8 for nothing.
    ASSERT_TRUE (presets().getChildFile ("Gone.vol8kit").deleteFile());
    // The text stops inside an open Kit element, so it isn't complete XML, even though the pack id
    // can still be read in it.
    ASSERT_TRUE (presets().getChildFile ("Damaged.vol8kit").replaceWithText ("<BrindlePreset><Kit pack=\"vol8\">"));
    // Id 6 is the deleted file, 4 the damaged one, and 99 was never in the menu.
    for (int id : { 6, 4, 99 })
    {
        choose (id);
        EXPECT_EQ (pack().id(), "starter") << id;
        EXPECT_TRUE (model().currentKit().hasSameSounds (before)) << id;
        // A pack switch clears the undo history, so a step that is still there shows that no
        // switch took place, not even one that was reversed.
        EXPECT_TRUE (model().canUndo()) << id;
    }
    EXPECT_TRUE (services().messageBoxes.empty());

    // This file is intact, so the preset is read and its pack looked for. Only then is there
    // something to tell the user.
    choose (5);
    EXPECT_EQ (pack().id(), "starter");
    EXPECT_TRUE (model().currentKit().hasSameSounds (before));
    ASSERT_EQ (services().messageBoxes.size(), 1u);
    const auto& box = services().messageBoxes[0].options;
    EXPECT_EQ (box.getTitle(), "Pack not found");
    EXPECT_EQ (box.getMessage(), "Norvik's VOL.5 wasn't found on this computer. If it's in another folder, show ZTR-1 where: SOUND... > Find my packs...");
    EXPECT_EQ (box.getIconType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (box.getAssociatedComponent(), &editor());
}

TEST_F (EditorMenus, SavingAsksBeforeReplacingAndANameWithAQuestionMarkIsTheSameFile)
{
    editor().savePreset ("x", false);
    const auto file = presets().getChildFile ("x.vol8kit");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (model().presetName(), "x");
    EXPECT_TRUE (services().messageBoxes.empty());
    // Kept so that the file can be compared byte for byte after Cancel.
    const auto firstText = file.loadFileAsString();

    model().shuffleKit();
    // A question mark is dropped from the file name, so "x?" leads to x.vol8kit as well. The
    // comparison is by file, not by the name typed, and that is why the question appears.
    editor().savePreset ("x?", false);
    ASSERT_EQ (services().messageBoxes.size(), 1u);
    const auto& question = services().messageBoxes[0].options;
    EXPECT_EQ (question.getTitle(), "Replace Preset?");
    EXPECT_EQ (question.getMessage(), "A preset called \"x?\" already exists.");
    EXPECT_EQ (question.getIconType(), juce::MessageBoxIconType::QuestionIcon);

    answerMessage (0); // Cancel
    EXPECT_EQ (file.loadFileAsString(), firstText);
    EXPECT_EQ (model().presetName(), "x");

    // Replace saves the kit of the moment it is pressed.
    editor().savePreset ("x?", false);
    // The kit changes between the question and its answer. The file must hold this later kit, not
    // the one from when the question was shown.
    model().shuffleKit();
    const auto kitWhenPressed = model().currentKit();
    answerMessage (1);
    EXPECT_EQ (model().presetName(), "x?");
    const auto saved = kit::loadPresetFile (file, pack());
    ASSERT_TRUE (saved.has_value());
    EXPECT_TRUE (saved->kit.hasSameSounds (kitWhenPressed));
    // One file in total: the replacement went to the same path and left nothing else behind.
    EXPECT_EQ (presets().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // A question answered after the editor closed does nothing.
    editor().savePreset ("x", false);
    // If the late answer still saved, the model's name would turn from "x?" into "x".
    auto late = services().messageBoxes.back().onResult;
    rig->close();
    late (1);
    EXPECT_EQ (model().presetName(), "x?");
}

TEST_F (EditorMenus, AFailedSaveSaysWhereAndKeepsTheName)
{
    // A file where the folder should be: nothing can be written there. A name whose file the
    // reader would refuse (over its size cap, each drum written as nine bytes): it would be
    // listed and never load.
    const juce::String drums = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xf0\x9f\xa5\x81"), 120000);
    // At nine bytes for each drum, the long name alone takes 120000 x 9 = 1,080,000 bytes in the
    // file.
    struct Case { const char* what; juce::String name; bool folderBlocked; };
    const Case cases[] { { "the folder blocked", "Boom", true }, { "a name too long to read back", drums, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The rig is shared by both cases, so the boxes of the previous one are cleared to keep
        // the count and index 0 about this case.
        services().messageBoxes.clear();
        model().setPresetName ("Before");
        presets().deleteRecursively();
        // The blocking file takes the place of the presets folder, so the parent has to exist
        // before it can be written.
        ASSERT_TRUE (presets().getParentDirectory().createDirectory());
        if (c.folderBlocked)
        {
            ASSERT_TRUE (presets().replaceWithText ("in the way"));
        }

        editor().savePreset (c.name, false);

        ASSERT_EQ (services().messageBoxes.size(), 1u);
        const auto& box = services().messageBoxes[0].options;
        EXPECT_EQ (box.getTitle(), "Couldn't Save");
        EXPECT_EQ (box.getMessage(), "The preset couldn't be written to:\n" + presets().getFullPathName());
        EXPECT_EQ (box.getIconType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (box.getNumButtons(), 1);
        EXPECT_EQ (model().presetName(), "Before");
        // Checks that the refused save left no preset behind that the menu would list.
        EXPECT_TRUE (kit::findPresetFiles (presets()).isEmpty());
        presets().deleteRecursively();
    }
}

TEST_F (EditorMenus, SoftModeMenuTicksTheLevelAndSetsIt)
{
    kit::setParameterValue (rig->processor->getParameterTree(), params::softLevelParamId, 2.0f);
    // Brings the editor up to date with the parameter that was just set, before its menu is shown.
    editor().refresh();
    editor().showSoftMenu();
    ASSERT_EQ (services().menus.size(), 1u);
    EXPECT_EQ (services().menus[0].target, &editor().softButton);
    EXPECT_EQ (test::menuLines (services().menus[0].menu),
               (juce::StringArray { "# SOFT MODE", "1 OFF", "2 LIGHT  (1)", "3 MEDIUM  (2) *", "4 HEAVY  (3)" }));

    // An id is the level plus one: 4 sets level 3 and 2 sets level 1. The ids 0 and -1 choose
    // nothing, so the level from the step before stays. The order of the pairs therefore matters.
    for (const auto& [id, level] : { std::pair { 0, 2.0f }, { 4, 3.0f }, { 2, 1.0f }, { -1, 1.0f }, { 1, 0.0f } })
    {
        choose (id);
        EXPECT_EQ (rig->rawValue (params::softLevelParamId), level) << id;
    }

    // The last choice was OFF, so the button is back to its plain label and isn't lit.
    EXPECT_EQ (editor().softButton.getButtonText(), "SOFT");
    EXPECT_FALSE (editor().softButton.getToggleState());
}

TEST_F (EditorMenus, SizeMenuShowsThePixelSizesOfThisDisplayAndSetsTheSize)
{
    // The display is set before the menu is shown, because the sizes in its lines are worked out
    // for this display.
    services().display = ui::DisplayInfo { 1.0, { 0, 0, 1920, 1080 } };
    editor().showSizeMenu();
    EXPECT_EQ (services().menus.back().target, &editor().sizeButton);
    EXPECT_EQ (test::menuLines (services().menus.back().menu),
               (juce::StringArray { "# WINDOW SIZE", "1 SMALL   870 x 540 *", "2 MEDIUM   1160 x 720", "3 LARGE   1450 x 900" }));

    choose (3);
    // Ids are one above the size index, so 3 selects index 2. The setting is stored under the
    // size's key, not its number.
    EXPECT_EQ (editor().sizeIndex, 2);
    EXPECT_EQ (editor().getWidth(), 1450);
    EXPECT_EQ (editor().settings->getValue ("windowSize"), "LARGE");

    choose (0);
    EXPECT_EQ (editor().sizeIndex, 2);

    // A small display lowers what the menu offers.
    services().display = ui::DisplayInfo { 1.0, { 0, 0, 1366, 728 } };
    editor().showSizeMenu();
    // MEDIUM and LARGE no longer fit a height of 728 and both shrink to 1076 x 668. The shape is
    // kept: 668 x 870 / 540 is about 1076. The tick stays on LARGE, since it follows the chosen
    // size and not the pixels.
    EXPECT_EQ (test::menuLines (services().menus.back().menu),
               (juce::StringArray { "# WINDOW SIZE", "1 SMALL   870 x 540", "2 MEDIUM   1076 x 668", "3 LARGE   1076 x 668 *" }));
}
