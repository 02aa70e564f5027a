/*
 * Drives an editor opened on a test rig and checks its state, from the search for a pack folder to
 * window sizes, stored settings and teardown. The rig holds the processor and the services an
 * editor uses, so a test sets a display, moves the rig's time with tickAt and reads the editor's
 * members directly. Real timers and asynchronous calls run only while messages are pumped, so the
 * tests that need them wait on a condition. The window size lives in a settings file in the user
 * data folder, which outlasts each editor and carries the size to the next.
 */
#include "core/DataFolder.h"
#include "core/Parameters.h"
#include "support/EditorSupport.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using Rig = test::EditorRig;

juce::File settingsFile() { return userDataFolder().getChildFile ("Settings.xml"); }
}

// The delayed Vol. 8 search: decided as the editor opens, run once by its timer 300 ms later and
// never by an editor closed before then. Each wait is on the search itself, not on the clock.
TEST (EditorSearch, RunsOnceAfterOpeningOnAnEmptyPackAndNeverAfterClosing)
{
    const juce::StringArray looking { "LOOKING FOR YOUR", "NORVIK - DRUM KIT VOL. 8", "FOLDER..." };
    const juce::StringArray notFound { "VOL.8 SOUNDS NOT FOUND", "SHOW THE RACK WHERE YOUR", "NORVIK - DRUM KIT VOL. 8", "FOLDER IS:" };
    const struct
    {
        const char* what;
        Rig::Packs packs;
        // canSearch decides whether the engine gets a locatePacks call at all; closeEarly closes
        // the editor while the search timer is still running.
        bool canSearch, closeEarly;
        bool pending; // searching, with the search timer set, as the editor opens
        juce::StringArray linesBefore;
        int searches;
        // Not compared for the case closed early, which leaves the loop body before this check.
        juce::StringArray linesAfter;
    } cases[] {
        { "empty pack", Rig::Packs::none, true, false, true, looking, 1, notFound },
        { "empty pack without a search", Rig::Packs::none, false, false, false, notFound, 0, notFound },
        { "pack with sounds", Rig::Packs::demo, true, false, false, {}, 0, {} },
        { "empty pack, closed before the search", Rig::Packs::none, true, true, true, looking, 0, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig (c.packs);
        int searches = 0;
        auto engine = test::engineFor (*rig.processor);
        // Cleared first, so that only the cases with canSearch have a search to run.
        engine.locatePacks = nullptr;
        // Returning false reports that nothing was found, which leaves the pack empty and brings
        // up the notFound lines.
        if (c.canSearch)
            engine.locatePacks = [&] { ++searches; return false; };
        const bool emptyPack = c.packs == Rig::Packs::none;

        auto& editor = rig.open (engine);
        EXPECT_EQ (editor.searching, c.pending);
        ASSERT_EQ (editor.delayedSearch.isTimerRunning(), c.pending);
        if (c.pending)
            EXPECT_EQ (editor.delayedSearch.getTimerInterval(), 300);
        // The folder button waits for the search; the first tick must not undo that.
        for (int tick = 0; tick < 2; ++tick)
        {
            // An empty pack with a pending search hides the button; one without a search shows it
            // from the first pass.
            EXPECT_EQ (editor.findVol8Button.isVisible(), emptyPack && ! c.pending) << "tick " << tick;
            EXPECT_EQ (editor.screen.getLook().lines, c.linesBefore) << "tick " << tick;
            rig.tickAt (rig.now + 33);
        }
        EXPECT_EQ (searches, 0);

        if (c.closeEarly)
        {
            rig.close();
            // The closed editor's search was due before a later editor's: once that one has run,
            // the closed one had its chance.
            int later = 0;
            // A copy of the engine with a counter of its own keeps the two searches apart, so a
            // late call from the closed editor would still raise searches.
            auto laterEngine = engine;
            laterEngine.locatePacks = [&] { ++later; return false; };
            rig.open (laterEngine);
            ASSERT_TRUE (test::pumpMessagesUntil ([&] { return later > 0; }, 10000));
            EXPECT_EQ (searches, 0);
            // The reference editor names a closed editor by now, so the checks below must not run.
            continue;
        }

        ASSERT_TRUE (test::pumpMessagesUntil ([&] { return ! editor.searching; }, 10000)) << "the search ran";
        EXPECT_FALSE (editor.delayedSearch.isTimerRunning()) << "once";
        // Three steps of 500 ms put the rig's time 1500 ms on, five times the 300 ms delay; a
        // search started again by a tick would push the count above c.searches.
        for (int tick = 0; tick < 3; ++tick)
            rig.tickAt (rig.now + 500);
        EXPECT_EQ (searches, c.searches);
        EXPECT_EQ (editor.findVol8Button.isVisible(), emptyPack);
        EXPECT_EQ (editor.screen.getLook().lines, c.linesAfter);
    }
}

TEST (EditorConstruction, APackWithSoundsShowsItsKitAndPacksNeedsPackChoices)
{
    Rig rig;
    auto& editor = rig.open();
    EXPECT_FALSE (editor.searching);
    EXPECT_FALSE (editor.findVol8Button.isVisible());
    EXPECT_TRUE (editor.screen.getLook().lines.isEmpty());
    EXPECT_TRUE (editor.screen.getLook().name.isNotEmpty());
    EXPECT_TRUE (editor.packsButton.isVisible());
    // At scale 1.5 the 580 x 360 canvas gives 870 x 540.
    EXPECT_EQ (editor.getWidth(), 870);
    EXPECT_EQ (editor.getHeight(), 540);
    EXPECT_EQ (editor.sizeButton.getButtonText(), "SIZE S");
    EXPECT_FALSE (editor.isResizable());

    // Pads 1 to 16 shown, the bottom row first, bank B hidden in the same cells.
    EXPECT_EQ (editor.pads[0]->getBounds(), juce::Rectangle<int> (263, 277, 67, 64));
    // Four columns 74 apart and four rows 71 apart: pad 16 is three steps right of and three above
    // pad 1, at 263 + 3 * 74 = 485 and 277 - 3 * 71 = 64.
    EXPECT_EQ (editor.pads[15]->getBounds(), juce::Rectangle<int> (485, 64, 67, 64));
    EXPECT_EQ (editor.pads[16]->getBounds(), editor.pads[0]->getBounds());
    EXPECT_TRUE (editor.pads[3]->isVisible());
    EXPECT_FALSE (editor.pads[19]->isVisible());
    EXPECT_TRUE (editor.bankAButton.getToggleState());
    EXPECT_TRUE ((bool) editor.presetsButton.getProperties()["dropdown"]);

    auto engine = test::engineFor (*rig.processor);
    engine.packChoices = nullptr;
    EXPECT_FALSE (rig.open (engine).packsButton.isVisible());
}

TEST (EditorConstruction, HitsFromBeforeTheWindowOpenedDoNotFlash)
{
    Rig rig;
    // This hit is already recorded in the processor when the editor is built, so the editor has to
    // disregard it or the first tick would light pad 6.
    rig.hit (5);
    auto& editor = rig.open();
    rig.tickAt (rig.now + 33);
    EXPECT_FALSE (editor.pads[5]->getLook().lit);
    EXPECT_EQ (editor.selectedPad, 0);
}

TEST (EditorControls, EveryControlHasItsTooltip)
{
    Rig rig;
    auto& editor = rig.open();
    struct Case { juce::SettableTooltipClient* control; const char* tooltip; };
    const Case cases[] {
        { &editor.soundButton, "Pick this pad's sound (or right-click a pad)" },
        { &editor.shufflePadButton, "A new sound for this pad, from the same category" },
        { &editor.presetsButton, "Load or save whole kits" },
        { &editor.shuffleKitButton, "New sounds on every pad that isn't locked" },
        { &editor.softButton, "Soft mode: rounder, darker drums for mellow lofi (light / medium / heavy); shuffle then picks mellower sounds" },
        { &editor.undoButton, "" }, { &editor.redoButton, "" }, { &editor.bankAButton, "" }, { &editor.bankBButton, "" },
        { &editor.sizeButton, "Window size" },
        { &editor.findVol8Button, "" },
        { &editor.packsButton, "Play another of Norvik's packs, or get the ones you don't have" },
        { &editor.levelSlider, "This pad's level. Drag up / down; double-click: 0 dB" },
        { &editor.driveSlider, "Soft clipper on the whole kit. Drag up / down; double-click: off" },
    };
    for (auto& c : cases)
        EXPECT_EQ (c.control->getTooltip(), c.tooltip);
}

TEST (EditorControls, DoubleClickingAKnobReturnsItToZero)
{
    Rig rig;
    auto& editor = rig.open();
    editor.selectPad (4);
    for (auto* knob : { &editor.levelSlider, &editor.driveSlider })
    {
        EXPECT_TRUE (knob->isDoubleClickReturnEnabled());
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::NoTextBox);
    }

    rig.setValue (params::padLevelId (4), 0.2f);
    rig.setValue (params::clipDriveParamId, 0.5f);
    // Pad 1, the pad selected before, away from 0 dB: only the selected pad's level may return.
    rig.setValue (params::padLevelId (0), 0.8f);
    const auto padOne = rig.rawValue (params::padLevelId (0));
    // If either value already stood at zero, the checks after the return would prove nothing about
    // which knob moved what.
    ASSERT_NE (rig.rawValue (params::padLevelId (4)), 0.0f);
    ASSERT_NE (padOne, 0.0f);
    // Setting the return value by hand stands for the double click; the synchronous notification
    // carries it to the parameter before the next lines read it.
    for (auto* knob : { &editor.levelSlider, &editor.driveSlider })
        knob->setValue (knob->getDoubleClickReturnValue(), juce::sendNotificationSync);
    EXPECT_EQ (rig.rawValue (params::padLevelId (4)), 0.0f) << "0 dB";
    EXPECT_EQ (rig.rawValue (params::padLevelId (0)), padOne) << "untouched";
    EXPECT_EQ (rig.rawValue (params::clipDriveParamId), 0.0f) << "off";
}

TEST (EditorControls, PadClicksSelectAndPlayRightClicksSelectAndHoverFollowsTheLastEntered)
{
    Rig rig;
    auto& editor = rig.open();
    auto& triggers = rig.processor->getPadActivity().triggers;

    editor.pads[6]->onRightClick();
    EXPECT_EQ (editor.selectedPad, 6);
    EXPECT_EQ (triggers[6].load(), 0.0f) << "a right click doesn't play";

    editor.pads[6]->onClick();
    // exchange reads the trigger and clears it, so the next click has to set it again to be seen.
    EXPECT_EQ (triggers[6].exchange (0.0f), 1.0f);
    editor.pads[6]->onClick();
    EXPECT_EQ (triggers[6].load(), 1.0f) << "the selected pad plays again";
    EXPECT_EQ (editor.selectedPad, 6);

    // pads[3] is entered before pads[2] reports its exit. That late exit must not clear the hover,
    // which no longer belongs to pads[2]; -1 means no pad.
    editor.pads[2]->onHover (true);
    editor.pads[3]->onHover (true);
    editor.pads[2]->onHover (false);
    EXPECT_EQ (editor.hoveredPad, 3);
    editor.pads[3]->onHover (false);
    EXPECT_EQ (editor.hoveredPad, -1);
}

TEST (EditorWindowSize, ScaleFollowsTheDisplayAndSnapsToWholePixels)
{
    Rig rig;
    auto& editor = rig.open();

    struct Case { const char* what; std::optional<ui::DisplayInfo> display; int size; float scale; int width, height; };
    // The wanted scales are 1.5, 2 and 2.5. The display's height less 60, divided by the canvas
    // height of 360, caps them: 728 - 60 = 668 gives about 1.856, and 580 times that is 1076 wide.
    // At display scale 1.25, SMALL is 1.875 physical pixels per unit, which snaps to 2, and 2 /
    // 1.25 = 1.6; MEDIUM is 2.5 physical and stays. On the tiny screen the cap would be 140 / 360,
    // but the scale doesn't go below 1.
    const Case cases[] {
        { "no display", std::nullopt, 2, 2.5f, 1450, 900 },
        { "no scale", ui::DisplayInfo { 0.0, { 0, 0, 1920, 1080 } }, 1, 2.0f, 1160, 720 },
        { "room for SMALL", ui::DisplayInfo { 1.0, { 0, 0, 1920, 1050 } }, 0, 1.5f, 870, 540 },
        { "1366 x 728, SMALL", ui::DisplayInfo { 1.0, { 0, 0, 1366, 728 } }, 0, 1.5f, 870, 540 },
        { "1366 x 728, MEDIUM", ui::DisplayInfo { 1.0, { 0, 0, 1366, 728 } }, 1, 668.0f / 360.0f, 1076, 668 },
        { "1366 x 728, LARGE", ui::DisplayInfo { 1.0, { 0, 0, 1366, 728 } }, 2, 668.0f / 360.0f, 1076, 668 },
        { "1.25, SMALL snaps to 2 physical", ui::DisplayInfo { 1.25, { 0, 0, 1536, 824 } }, 0, 1.6f, 928, 576 },
        { "1.25, MEDIUM", ui::DisplayInfo { 1.25, { 0, 0, 1536, 824 } }, 1, 2.0f, 1160, 720 },
        { "1.25, LARGE limited", ui::DisplayInfo { 1.25, { 0, 0, 1536, 824 } }, 2, (float) (1.25 * 764.0 / 360.0 / 1.25), 1231, 764 },
        { "tiny screen", ui::DisplayInfo { 1.0, { 0, 0, 300, 200 } }, 2, 1.0f, 580, 360 },
    };
    for (auto& c : cases)
    {
        rig.services.display = c.display;
        editor.setWindowSize (c.size);
        EXPECT_NEAR (editor.scale, c.scale, 1.0e-4) << c.what;
        EXPECT_EQ (editor.getWidth(), c.width) << c.what;
        EXPECT_EQ (editor.getHeight(), c.height) << c.what;
        // The components keep their canvas units; only the canvas's transform carries the scale.
        EXPECT_EQ (editor.canvas.getTransform(), juce::AffineTransform::scale (editor.scale)) << c.what;
    }
}

TEST (EditorWindowSize, AHostScaleIsTheDisplayScaleOfAPlugIn)
{
    Rig rig;
    auto& editor = rig.open();
    // A 2880 x 1800 screen at host scale 2: the plug-in's display list says scale 1 and
    // gives the area in physical pixels.
    rig.services.display = ui::DisplayInfo { 1.0, { 0, 0, 2880, 1740 } };
    editor.setWindowSize (2);
    // Scale 2 turns the area into 1440 x 870 logical units. Less 60 in height that leaves 810, and
    // 810 / 360 = 2.25 replaces LARGE's 2.5.
    editor.setScaleFactor (2.0f);
    EXPECT_NEAR (editor.scale, 2.25f, 1.0e-4);
    // Back in physical pixels the height is 810 * 2 = 1620, exactly the limit of 1740 - 120; the
    // width is 1305 * 2 = 2610.
    EXPECT_LE (editor.getHeight() * 2, 1740 - 60 * 2);
    EXPECT_LE (editor.getWidth() * 2, 2880);
}

TEST (EditorWindowSize, TheChosenSizeIsKeptForTheNextEditor)
{
    Rig rig;
    ASSERT_FALSE (settingsFile().exists());
    rig.open().setWindowSize (2);
    EXPECT_TRUE (settingsFile().loadFileAsString().contains ("LARGE")) << "saved at once";

    auto& next = rig.open();
    EXPECT_EQ (next.sizeIndex, 2);
    EXPECT_EQ (next.getWidth(), 1450);
    EXPECT_EQ (next.sizeButton.getButtonText(), "SIZE L");

    struct Case { const char* stored; int index; };
    // Names match by exact case: medium and HUGE are unknown and fall back to index 0.
    for (auto c : { Case { "MEDIUM", 1 }, Case { "medium", 0 }, Case { "HUGE", 0 }, Case { "LARGE", 2 } })
    {
        rig.close();
        juce::PropertiesFile::Options options;
        juce::PropertiesFile file (settingsFile(), options);
        file.setValue ("windowSize", c.stored);
        ASSERT_TRUE (file.saveIfNeeded());
        EXPECT_EQ (rig.open().sizeIndex, c.index) << c.stored;
    }

    rig.close();
    ASSERT_TRUE (settingsFile().replaceWithText ("not xml at all"));
    EXPECT_EQ (rig.open().sizeIndex, 0);

    // A processing instruction inside the root makes JUCE's own parser spin for ever: the
    // editor must open at SMALL, and the next choice writes a good file.
    rig.close();
    ASSERT_TRUE (settingsFile().replaceWithText ("<?xml version=\"1.0\"?>\n<PROPERTIES><?x y?>"
                                                 "<VALUE name=\"windowSize\" val=\"LARGE\"/></PROPERTIES>"));
    auto& damaged = rig.open();
    EXPECT_EQ (damaged.sizeIndex, 0);
    damaged.setWindowSize (1);
    rig.close();
    EXPECT_EQ (rig.open().sizeIndex, 1);
}

TEST (EditorWindowSize, NoDataFolderMeansNoSettingsFileRatherThanOneAtTheRoot)
{
    // The empty File stands for a missing data folder and has to stay empty: a name appended to it
    // would give a path at the root.
    EXPECT_EQ (ui::settingsFileIn (juce::File()), juce::File());
    EXPECT_EQ (ui::openSettings (juce::File()), nullptr);
    EXPECT_EQ (ui::settingsFileIn (juce::File ("/tmp/x")), juce::File ("/tmp/x/Settings.xml"));
}

TEST (EditorLifetime, ClosingDismissesMenusAndLeavesNoListenerBehind)
{
    Rig rig;
    auto& model = rig.processor->getKitModel();
    rig.open();
    EXPECT_EQ (rig.services.dismissals, 0);
    rig.close();
    EXPECT_EQ (rig.services.dismissals, 1);

    // A broadcast after the editor has gone reaches nobody.
    model.shuffleKit();
    rig.deliverBroadcasts();

    for (int i = 0; i < 100; ++i)
    {
        rig.open();
        rig.close();
    }
    // One dismissal from the first close and one for each of the hundred in the loop.
    EXPECT_EQ (rig.services.dismissals, 101);

    // A timer (the refresh ticks every 33 ms) or a delayed call left behind would run on a freed
    // editor here (AddressSanitizer).
    model.shuffleKit();
    // 150 ms covers the 33 ms refresh interval more than four times over.
    EXPECT_TRUE (test::pumpPastTimersDueWithin (150));
}

namespace
{
// Searches depth first below root, a child before its own children, and returns the first button
// with exactly this text, or null. root itself is not tested.
juce::Button* findButton (juce::Component& root, const juce::String& text)
{
    for (auto* child : root.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
        if (auto* found = findButton (*child, text))
            return found;
    }
    return nullptr;
}
}

TEST (EditorHandOff, ThePlugInsEditorGetsEveryEngineMember)
{
    Rig rig (Rig::Packs::none);
    // Built through the processor's own createEditor, unlike rig.open (engine), which takes the
    // engine from the test. Only this path shows what the plug-in itself fills in.
    std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor->createEditor());
    ASSERT_NE (dynamic_cast<ui::Editor*> (editor.get()), nullptr);
    // Found by their text, as the editor is held through JUCE's base class here. Both pointers are
    // dead after editor.reset.
    auto* packs = findButton (*editor, "PACKS");
    auto* findFolder = findButton (*editor, "FIND VOL. 8 FOLDER");
    ASSERT_NE (packs, nullptr);
    ASSERT_NE (findFolder, nullptr);
    EXPECT_TRUE (packs->isVisible()) << "packChoices is set";
    EXPECT_FALSE (findFolder->isVisible()) << "the search is scheduled";
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return findFolder->isVisible(); }, 10000)) << "the search ran and found nothing";
    editor.reset();

    // Closing and reopening leaves the processor's state as it was.
    juce::MemoryBlock before, after;
    rig.processor->getStateInformation (before);
    editor.reset (rig.processor->createEditor());
    // Closed straight away, while the search scheduled on opening is still waiting.
    editor.reset();
    rig.processor->getStateInformation (after);
    EXPECT_TRUE (before == after);

    // Nothing of the closed editor's search is left to run: a later editor's search, due after
    // it, runs on its own.
    int searches = 0;
    auto engine = test::engineFor (*rig.processor);
    engine.locatePacks = [&] { ++searches; return false; };
    rig.open (engine);
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return searches > 0; }, 10000));
}
