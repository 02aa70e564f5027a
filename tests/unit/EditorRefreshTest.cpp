/*
 * Checks how the open editor follows hits, parameters, the kit model and the mouse. A test causes
 * a change and then lets the editor notice it in one of three ways: a timer tick at a chosen time,
 * a direct refresh, or the delivery of pending broadcasts. It then reads the state handed to the
 * views (their looks, button texts and toggle states) instead of pixels. Repaint probes show how
 * much of the window was invalidated, which has to stay small on a tick where nothing happened.
 */
#include "core/Parameters.h"
#include "support/EditorSupport.h"

#include <gtest/gtest.h>

namespace
{
using Rig = test::EditorRig;

// Builds a single left click that has not moved: the press position equals the current one, and
// the target is both the event's component and its originator. This lets a test call a component's
// mouse handlers directly.
juce::MouseEvent mouseAt (juce::Component& target, juce::Point<int> at)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, at.toFloat(), juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target,
                             juce::Time::getCurrentTime(), at.toFloat(), juce::Time::getCurrentTime(), 1, false);
}

// The engine keeps a reference to the caller's flag, so a test can start or stop the host while
// the editor stays open.
ui::Editor::Engine hostPlaying (PluginProcessor& processor, bool& playing)
{
    auto engine = test::engineFor (processor);
    engine.isPlaying = [&playing] { return playing; };
    return engine;
}

// Writes down the order of gesture starts and ends, so that a test can see whether each change of
// a parameter is wrapped in a gesture of its own.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { gestures.add (starting ? "begin" : "end"); }
    int changes = 0;
    juce::StringArray gestures;
};
}

TEST (EditorTimer, HitsLightTheirPadsForFourTicksAndSelectTheHighest)
{
    Rig rig;
    auto& editor = rig.open();
    const auto start = rig.now;

    rig.hit (2);
    rig.hit (8);
    // Both hits are waiting when this tick runs, so it has to choose between them: the higher pad,
    // 8, becomes the selected one.
    rig.tickAt (start);
    EXPECT_EQ (editor.selectedPad, 8);
    for (int tick = 0; tick < 5; ++tick)
    {
        // Tick 0 has already run above. The pads are lit at 0, 33, 66 and 99 ms and dark at 132
        // ms.
        if (tick > 0)
            rig.tickAt (start + 33 * tick);
        EXPECT_EQ (editor.pads[2]->getLook().lit, tick < 4) << tick;
        EXPECT_EQ (editor.pads[8]->getLook().lit, tick < 4) << tick;
        EXPECT_FALSE (editor.pads[3]->getLook().lit);
    }
}

TEST (EditorTimer, ABankBHitSwitchesBanksOnlyWhileTheHostIsStopped)
{
    Rig rig;
    bool playing = true;
    auto& editor = rig.open (hostPlaying (*rig.processor, playing));

    rig.hit (20);
    rig.tickAt (rig.now + 33);
    EXPECT_EQ (editor.bank, 0);
    EXPECT_EQ (editor.selectedPad, 0);
    EXPECT_TRUE (editor.pads[20]->getLook().lit) << "flashes on the hidden view";
    EXPECT_FALSE (editor.pads[20]->isVisible());

    playing = false;
    rig.hit (21);
    // Pad 21 is position 21 - 16 = 5 of bank B. It takes the cell of pad 5, which therefore has to
    // be hidden.
    rig.tickAt (rig.now + 33);
    EXPECT_EQ (editor.bank, 1);
    EXPECT_EQ (editor.selectedPad, 21);
    EXPECT_TRUE (editor.pads[21]->isVisible());
    EXPECT_FALSE (editor.pads[5]->isVisible());
    EXPECT_TRUE (editor.bankBButton.getToggleState());
    EXPECT_FALSE (editor.bankAButton.getToggleState());
}

TEST (EditorTimer, AHitWhileAKnobIsHeldLightsButKeepsTheSelection)
{
    Rig rig;
    auto& editor = rig.open();
    for (auto* knob : { &editor.levelSlider, &editor.driveSlider })
    {
        // The press goes straight to the slider and stays open until mouseUp, so the hit arrives
        // in the middle of a drag. Changing the selection then would hand the level knob to
        // another pad under the user's hand.
        knob->mouseDown (mouseAt (*knob, { 14, 14 }));
        rig.hit (9);
        rig.tickAt (rig.now + 33);
        EXPECT_TRUE (editor.pads[9]->getLook().lit);
        EXPECT_EQ (editor.selectedPad, 0);
        knob->mouseUp (mouseAt (*knob, { 14, 14 }));
    }
    // The same hit with both knobs released does select, which shows that only the held knob
    // prevented it.
    rig.hit (9);
    rig.tickAt (rig.now + 33);
    EXPECT_EQ (editor.selectedPad, 9);
}

TEST (EditorTimer, ThePlayHeadRunsOverTheShownSoundForItsLength)
{
    Rig rig;
    auto& editor = rig.open();
    // The length of the sound is known only once it is loaded, and the times below are derived
    // from it.
    ASSERT_TRUE (rig.waitForLoader());
    const auto seconds = rig.processor->getLoader().getPadWaveform (0).seconds;
    ASSERT_GT (seconds, 0.0);

    const auto start = rig.now;
    rig.hit (0);
    rig.tickAt (start);
    EXPECT_EQ (editor.screen.getLook().position, 0.0f);
    // Times are in milliseconds, so seconds * 500 is half the sound: for 2 s, 1000 ms and position
    // 0.5. At the full length the position becomes -1, which means no play head.
    rig.tickAt (start + seconds * 500.0);
    EXPECT_NEAR (editor.screen.getLook().position, 0.5f, 1.0e-3);
    EXPECT_FALSE (editor.screen.getLook().waveform.empty());
    rig.tickAt (start + seconds * 1000.0);
    EXPECT_EQ (editor.screen.getLook().position, -1.0f);
}

TEST (EditorRefresh, HoveringAnotherPadPreviewsIt)
{
    Rig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (rig.waitForLoader());
    const auto kit = rig.processor->getKitModel().currentKit();

    editor.pads[4]->onHover (true);
    EXPECT_EQ (editor.screen.getLook().message, "PREVIEW 05 E1");
    EXPECT_EQ (editor.screen.getLook().name, library::soundName (kit.sounds[4]));
    EXPECT_TRUE (editor.pads[4]->getLook().hovered);
    editor.pads[4]->onHover (false);
    // Pad 0 is the selected pad, so hovering it shows its sound without the preview message.
    editor.pads[0]->onHover (true);
    EXPECT_EQ (editor.screen.getLook().message, "");
    EXPECT_EQ (editor.screen.getLook().name, library::soundName (kit.sounds[0]));
}

TEST (EditorRefresh, ButtonsShowSoftModePresetNameAndHistory)
{
    Rig rig;
    auto& editor = rig.open();
    auto& model = rig.processor->getKitModel();

    struct Case { int level; const char* text; bool on; };
    for (auto c : { Case { 3, "SOFT 3", true }, Case { 2, "SOFT 2", true }, Case { 1, "SOFT 1", true }, Case { 0, "SOFT", false } })
    {
        // The parameter is set by its normalised value, so the levels 0 to 3 become 0, 1/3, 2/3
        // and 1.
        rig.setValue (params::softLevelParamId, (float) c.level / 3.0f);
        editor.refresh();
        EXPECT_EQ (editor.softButton.getButtonText(), c.text);
        EXPECT_EQ (editor.softButton.getToggleState(), c.on) << c.text;
    }

    model.setPresetName ("My kit");
    editor.refresh();
    EXPECT_EQ (editor.presetsButton.getButtonText(), "MY KIT");
    model.setPresetName ({});
    editor.refresh();
    EXPECT_EQ (editor.presetsButton.getButtonText(), "PRESET...");

    EXPECT_FALSE (editor.undoButton.isEnabled());
    model.shuffleKit();
    rig.deliverBroadcasts();
    EXPECT_TRUE (editor.undoButton.isEnabled());
    EXPECT_FALSE (editor.redoButton.isEnabled());
    model.undo();
    rig.deliverBroadcasts();
    EXPECT_TRUE (editor.redoButton.isEnabled());

    rig.setValue (params::clipDriveParamId, 1.0f);
    // Normalised 0 is the bottom of the level range, -60 dB on the knob, and is shown as -INF.
    rig.setValue (params::padLevelId (0), 0.0f);
    editor.refresh();
    EXPECT_EQ (editor.driveText, "100 %");
    EXPECT_EQ (editor.levelText, "-INF DB");
}

TEST (EditorRefresh, LightsFlipLocksAndMixParametersInOneGesture)
{
    Rig rig;
    auto& editor = rig.open();
    auto& model = rig.processor->getKitModel();
    auto* mute = rig.processor->getParameterTree().getParameter (params::padMuteId (3));
    GestureCounter counter;
    mute->addListener (&counter);

    editor.pads[3]->onLight (ui::Light::lock);
    EXPECT_TRUE (model.currentKit().locked[3]);
    // The lock is part of the kit and reaches the pad's look through a broadcast. Mute and solo
    // are parameters, and their lights show at once without one.
    rig.deliverBroadcasts();
    EXPECT_TRUE (editor.pads[3]->getLook().locked);

    editor.pads[3]->onLight (ui::Light::mute);
    EXPECT_EQ (rig.rawValue (params::padMuteId (3)), 1.0f);
    EXPECT_TRUE (editor.pads[3]->getLook().muted);
    EXPECT_TRUE (editor.pads[3]->getLook().silenced);
    editor.pads[3]->onLight (ui::Light::mute);
    EXPECT_EQ (rig.rawValue (params::padMuteId (3)), 0.0f);
    EXPECT_EQ (counter.gestures.joinIntoString (","), "begin,end,begin,end");
    // The counter is a local object, so it has to be taken off the parameter before the test ends.
    mute->removeListener (&counter);

    editor.screen.onLight (ui::Light::solo);
    EXPECT_EQ (rig.rawValue (params::padSoloId (0)), 1.0f) << "the screen's lights are the selected pad's";
    EXPECT_TRUE (editor.pads[0]->getLook().soloed);
    EXPECT_FALSE (editor.pads[0]->getLook().silenced);
    EXPECT_TRUE (editor.pads[1]->getLook().silenced) << "another pad is soloed";
}

TEST (EditorRefresh, ChangingBankKeepsThePositionAndClearsTheHover)
{
    Rig rig;
    auto& editor = rig.open();
    editor.selectPad (2);
    editor.pads[5]->onHover (true);
    // The position within the bank is kept: pad 2 becomes 2 + 16 = 18. The hovered pad 5 is now
    // hidden, so its hover is dropped.
    editor.selectBank (1);
    EXPECT_EQ (editor.selectedPad, 18);
    EXPECT_EQ (editor.hoveredPad, -1);
    EXPECT_EQ (editor.levelAttachment != nullptr, true);
    rig.setValue (params::padLevelId (18), 0.0f);
    EXPECT_EQ (editor.levelSlider.getValue(), -60.0) << "the knob follows pad 18's level";
}

TEST (EditorRefresh, AQuietTickRepaintsOnlyTheLightStrip)
{
    Rig rig;
    auto& editor = rig.open();
    // Lets the editor settle after opening, so that the probes attached next count only what later
    // ticks cause.
    rig.tickAt (rig.now + 33);

    auto& canvas = test::RepaintProbe::attach (editor.canvas);
    std::vector<test::RepaintProbe*> views;
    for (auto& pad : editor.pads)
        views.push_back (&test::RepaintProbe::attach (*pad));
    views.push_back (&test::RepaintProbe::attach (editor.screen));

    rig.tickAt (rig.now + 33);
    EXPECT_EQ (canvas.whole, 0);
    ASSERT_EQ (canvas.areas.size(), 1);
    // The strip covers both places of the activity light with a margin of 1: from 251 - 1 = 250 to
    // 339 + 7 + 1 = 347, which is 97 wide.
    EXPECT_EQ (canvas.areas[0], juce::Rectangle<int> (250, 36, 97, 9));
    for (auto* view : views)
        EXPECT_EQ (view->total(), 0);

    canvas.clear();
    rig.hit (1);
    rig.tickAt (rig.now + 33);
    EXPECT_GT (views[1]->total(), 0) << "the pad lit";
    // This is the pad panel at 18, 72, 216 x 176, grown by 12 on each side.
    EXPECT_TRUE (canvas.areas.contains (juce::Rectangle<int> (6, 60, 240, 200))) << "the pad panel of the new selection";

    canvas.clear();
    rig.processor->getKitModel().shuffleKit();
    rig.deliverBroadcasts();
    EXPECT_EQ (canvas.whole, 1) << "a broadcast repaints everything";
}

TEST (EditorTimer, EveryThirtiethTickChecksTheWindowScale)
{
    Rig rig;
    auto& editor = rig.open();
    ASSERT_EQ (editor.tick, 0);
    // Moved to a small screen: resized on the 30th tick, not before.
    rig.services.display = ui::DisplayInfo { 1.0, { 0, 0, 800, 500 } };
    for (int i = 0; i < 29; ++i)
        rig.tickAt (rig.now + 33);
    EXPECT_EQ (editor.getHeight(), 540);
    rig.tickAt (rig.now + 33);
    EXPECT_EQ (editor.tick, 0);
    // The screen's height less 60 leaves 440, a scale of 440 / 360 = 1.222, and 580 times that
    // rounds to 709.
    EXPECT_EQ (editor.getHeight(), 440);
    EXPECT_EQ (editor.getWidth(), 709);

    // A 2x display: 1.5 is exactly 3 physical pixels per unit.
    rig.services.display = ui::DisplayInfo { 2.0, { 0, 0, 2560, 1400 } };
    for (int i = 0; i < 30; ++i)
        rig.tickAt (rig.now + 33);
    EXPECT_EQ (editor.getWidth(), 870);
    EXPECT_EQ (editor.scale, 1.5f);
}
