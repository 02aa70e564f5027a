/*
 * Checks the pad panel's title and what the editor's canvas draws, mostly through a skin that logs
 * its drawing calls as lines of text to be compared with expected ones. The painted image itself
 * is not examined. Time comes from the rig's own clock, so a test sets it by hand to reach the
 * instant at which the light goes out. A change of pack reaches the editor as a broadcast, which
 * the last test delivers itself before it looks at the result.
 */
#include "support/DemoPack.h"
#include "support/EditorSupport.h"

#include <gtest/gtest.h>

namespace
{
using Rig = test::EditorRig;

// Clears the log first, so the lines returned belong to this one paint. The image has the canvas's
// unscaled size, 580 x 360.
juce::StringArray paintCanvas (test::EditorAccess& editor, test::RecordingSkin& skin)
{
    skin.calls.clear();
    juce::Image image (juce::Image::ARGB, 580, 360, true);
    juce::Graphics g (image);
    editor.canvas.paint (g);
    return skin.calls;
}
}

TEST (CanvasPaint, PadPanelTitlesNameTheSoundsCategoryOrTheEmptyPadsOne)
{
    struct Case { int pad; const char* key; const char* title; };
    // Pad 27 is position 27 - 16 = 11 of bank B, hence PAD 12, and 27 semitones above C1 is D#3.
    // With an empty key the pad's own category is the title; otherwise the key's folder decides.
    for (auto c : { Case { 0, "", "PAD 01   KICK   C1" }, Case { 15, "", "PAD 16   HAT   D#2" },
                    Case { 16, "", "PAD 01   PERC   E2" }, Case { 27, "", "PAD 12   FOLEY   D#3" },
                    Case { 31, "Snares/Snare 1.wav", "PAD 16   SNARE   G3" },
                    Case { 31, "Movie Dialogue/Line.wav", "PAD 16   VOX   G3" },
                    Case { 1, "", "PAD 02   SNARE   C#1" }, Case { 2, "", "PAD 03   HAT   D1" } })
        EXPECT_EQ (ui::Editor::padPanelTitle (c.pad, c.key), c.title) << c.pad;
}

TEST (CanvasPaint, DrawsEverythingThroughTheSkinInItsFixedOrder)
{
    Rig rig (Rig::Packs::none);
    auto& editor = rig.open();
    auto& skin = editor.recordDrawing();
    const auto calls = paintCanvas (editor, skin);

    const juce::StringArray expected {
        "drawBackground 0 0 580 360",
        "drawLogo 18 12 46 40",
        "drawTitle 74 20 |" + library::packDisplayTitle (rig.processor->getPack().id(), rig.processor->getPack().title()) + "|",
        "drawPanel 18 72 216 176 |PAD 01   KICK   C1| 0",
        "drawPanel 18 262 216 84 |KIT| 0",
        "drawPanel 252 14 310 332 |PADS| 1",
        "drawLabel |LEVEL| 134 230 60 7 36 0 0",
        "drawLabel |" + editor.levelText + "| 182 211 40 7 1 0 0",
        "drawLabel |DRIVE| 167 316 60 7 36 0 0",
        "drawLabel |OFF| 167 328 60 7 36 0 0",
        "drawLabel |C1-D#2| 490 37 60 7 2 1 1",
        "drawActivityLed 339 37 7 7 0",
        "drawOverlay 0 0 580 360",
    };
    // Compared as one string, so a missing, extra or misplaced call fails as well as a wrong one.
    EXPECT_EQ (calls.joinIntoString ("\n"), expected.joinIntoString ("\n"));
    EXPECT_EQ (editor.levelText, "0.0 DB");
}

TEST (CanvasPaint, TheActivityLightShowsTheOtherBankPlayingBesideItsButton)
{
    Rig rig;
    auto& editor = rig.open (std::invoke ([&]
    {
        auto engine = test::engineFor (*rig.processor);
        engine.isPlaying = [] { return true; }; // keeps the bank shown
        return engine;
    }));
    auto& skin = editor.recordDrawing();
    auto led = [&] { return paintCanvas (editor, skin).joinIntoString ("\n").fromFirstOccurrenceOf ("drawActivityLed ", false, false).upToFirstOccurrenceOf ("\n", false, false); };

    const auto start = rig.now;
    rig.hit (20);
    rig.tickAt (start);
    EXPECT_EQ (editor.bank, 0);
    // The light lasts 120 ms from the tick that saw the hit, end excluded: still on at 119.9, off
    // at 120.
    rig.now = start + 50;
    EXPECT_EQ (led(), "339 37 7 7 1");
    rig.now = start + 119.9;
    EXPECT_EQ (led(), "339 37 7 7 1");
    rig.now = start + 120;
    EXPECT_EQ (led(), "339 37 7 7 0");

    rig.hit (3);
    rig.tickAt (start + 200);
    rig.now = start + 210;
    EXPECT_EQ (led(), "339 37 7 7 0") << "bank A's own pads never light it";

    // With bank B shown, the 10 ms old hit on pad 3 belongs to the other bank, so the light is on
    // and has moved beside bank A's button.
    editor.selectBank (1);
    EXPECT_EQ (led(), "251 37 7 7 1");
    EXPECT_TRUE (paintCanvas (editor, skin).contains ("drawLabel |E2-G3| 490 37 60 7 2 1 1"));
}

TEST (CanvasPaint, AnotherPackBringsItsSkinAndItsLookAndFeel)
{
    Rig rig;
    test::writeStarterPack (rig.shell.music());
    auto& editor = rig.open();
    ASSERT_EQ (rig.processor->getPack().id(), "vol8");
    auto& fallback = editor.skins->fallbackSkin().getLookAndFeel();
    EXPECT_EQ (&editor.getLookAndFeel(), &fallback);

    // The test needs a look and feel other than the fallback's, so a skin is registered if the
    // pack has none.
    if (editor.skins->skinFor ("starter") == nullptr)
        editor.skins->add ("starter", std::make_unique<test::RecordingSkin>());
    auto& starter = editor.skins->skinFor ("starter")->getLookAndFeel();

    auto& canvas = test::RepaintProbe::attach (editor.canvas);
    ASSERT_TRUE (rig.processor->selectPack ("starter"));
    rig.deliverBroadcasts();
    EXPECT_EQ (&editor.getLookAndFeel(), &starter);
    EXPECT_EQ (&editor.pads[0]->getLookAndFeel(), &starter) << "children follow";
    EXPECT_GE (canvas.whole, 1);

    ASSERT_TRUE (rig.processor->selectPack ("vol8"));
    rig.deliverBroadcasts();
    EXPECT_EQ (&editor.getLookAndFeel(), &fallback);
}
