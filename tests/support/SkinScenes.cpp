/*
 * Supplies fixed sample data for drawing skins: a made-up waveform, captioned looks for pads, the
 * screen and pack cards, and one whole canvas. Each list function has a local add helper that
 * builds a look and appends it under its caption. CanvasScene sets up its controls and looks once,
 * in its constructor; paint then draws them through the skin it is given, so one scene can serve
 * several skins in turn. Nothing here is random or timed, so the input is the same on every run.
 */
#include "support/SkinScenes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace test
{
std::vector<float> samplePeaks (int n)
{
    std::vector<float> peaks ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        const auto t = (float) i / (float) n;
        // A falling envelope times a ripple between 0.75 and 1, so the peaks stay between 0 and 1.
        // The first is 0.75, and by the end the envelope is down to about 0.007.
        peaks[(size_t) i] = std::exp (-5.0f * t) * (0.75f + 0.25f * std::abs (std::sin ((float) i * 0.7f)));
    }
    return peaks;
}

namespace
{
ui::PadLook pad (int number, const char* note)
{
    ui::PadLook look;
    look.number = number;
    look.noteName = note;
    look.waveform = samplePeaks (200);
    return look;
}

juce::String noteName (int p)
{
    // Pad 0 is MIDI note 36. With 3 as the octave of middle C that reads "C1", and pad 15, note
    // 51, reads "D#2", which matches the range label drawn in paint.
    return juce::MidiMessage::getMidiNoteName (p + 36, true, true, 3);
}
}

std::vector<NamedPad> padStates()
{
    std::vector<NamedPad> pads;
    auto add = [&] (const char* caption, auto change) {
        // The number is taken before the pad is appended, so pads count from 1 in list order.
        auto look = pad ((int) pads.size() + 1, "C1");
        change (look);
        // The inner braces fill the Named base and the second value fills look, so the order must
        // follow base first, then members.
        pads.push_back ({ { caption }, look });
    };
    add ("rest", [] (auto&) {});
    add ("lit", [] (auto& l) { l.lit = true; });
    add ("selected", [] (auto& l) { l.selected = true; });
    add ("lit+selected", [] (auto& l) { l.lit = l.selected = true; });
    add ("hovered", [] (auto& l) { l.hovered = true; });
    add ("missing", [] (auto& l) { l.empty = true; l.waveform.clear(); });
    add ("locked", [] (auto& l) { l.locked = true; });
    // A muted pad is marked silenced as well, while the "silenced" entry below shows a pad that is
    // silent without its own mute.
    add ("muted", [] (auto& l) { l.muted = l.silenced = true; });
    add ("soloed", [] (auto& l) { l.soloed = true; });
    add ("silenced", [] (auto& l) { l.silenced = true; });
    add ("all lights", [] (auto& l) { l.locked = l.muted = l.soloed = true; l.selected = true; });
    return pads;
}

std::vector<NamedScreen> screenStates()
{
    std::vector<NamedScreen> screens;
    auto add = [&] (const char* caption, auto change) {
        // Every entry starts as a named sound with a waveform, and change then edits it. The
        // entries for a searching, missing or empty screen assign {} first, to drop that name and
        // waveform.
        ui::ScreenLook look;
        look.name = "Dusty Kick 04";
        look.waveform = samplePeaks (200);
        change (look);
        screens.push_back ({ { caption }, look });
    };
    add ("looking", [] (auto& l) { l = {}; l.lines = { "LOOKING FOR YOUR", "NORVIK - DRUM KIT VOL. 8", "FOLDER..." }; });
    add ("not found", [] (auto& l) {
        l = {};
        l.lines = { "VOL.8 SOUNDS NOT FOUND", "SHOW THE RACK WHERE YOUR", "NORVIK - DRUM KIT VOL. 8", "FOLDER IS:" };
    });
    add ("no sound", [] (auto& l) { l = {}; });
    add ("file missing", [] (auto& l) { l = {}; l.fileMissing = true; });
    add ("at rest", [] (auto&) {});
    add ("playing 40 %", [] (auto& l) { l.position = 0.4f; l.locked = true; });
    add ("preview", [] (auto& l) { l.message = "PREVIEW 05 E1"; l.name = "Tape Snare"; l.muted = true; });
    add ("long name", [] (auto& l) { l.name = "Warm Vinyl Crackle Hat Open Long 07"; l.soloed = true; l.position = 0.8f; });
    return screens;
}

std::vector<NamedCard> cardStates()
{
    std::vector<NamedCard> cards;
    auto add = [&] (const char* caption, const char* id, const char* title, int sounds, bool installed, bool playing,
                    bool hovered) {
        ui::PackCardLook look;
        look.id = id;
        look.title = title;
        look.soundCount = sounds;
        look.installed = installed;
        look.playing = playing;
        look.hovered = hovered;
        cards.push_back ({ { caption }, look });
    };
    add ("playing", "vol8", "Vol. 8", 412, true, true, false);
    add ("installed", "starter", "Starter Kit", 96, true, false, false);
    add ("hovered", "vol1", "Vol. 1", 250, true, false, true);
    add ("not installed", "vol4", "Vol. 4", 0, false, false, false);
    // Installed with a sound count of 0 is what sets this card apart from "not installed" above
    // it, where the installed flag is false.
    add ("not found", "vol8", "Vol. 8", 0, true, false, false);
    add ("no cover", "vol9", "Vol. 9", 120, true, false, false);
    add ("not found, playing", "vol8", "Vol. 8", 0, true, true, false);
    // Volumes 3 and 6 come out as not installed, the other four as installed. The pointers from
    // toRawUTF8 belong to temporary strings that live until the add call has finished, so add must
    // not keep them.
    for (int n = 2; n <= 7; ++n)
        add ("cover", ("vol" + juce::String (n)).toRawUTF8(), ("Vol. " + juce::String (n)).toRawUTF8(), 200, n % 3 != 0,
             false, false);
    return cards;
}

CanvasScene::CanvasScene()
{
    // The order of the rows counts: buttons keeps it, and the constructor later picks REDO by its
    // index, 8. A row put in before REDO would disable the wrong button unless that index moves
    // too.
    const struct { const char* text; juce::Rectangle<int> bounds; bool toggled, dropdown; } layout[] {
        { "SIZE S", { 192, 14, 42, 15 }, false, false },
        { "PACKS", { 192, 34, 42, 15 }, false, false },
        { "SOUND...", { 28, 198, 110, 17 }, false, false },
        { "SHUFFLE PAD", { 28, 222, 110, 17 }, false, false },
        { "MY FAVOURITE LATE NIGHT KIT", { 28, 282, 128, 17 }, false, true },
        { "SHUFFLE KIT", { 28, 304, 74, 17 }, false, false },
        { "SOFT 2", { 106, 304, 50, 17 }, true, false },
        { "UNDO", { 28, 326, 62, 17 }, false, false },
        { "REDO", { 94, 326, 62, 17 }, false, false },
        { "A", { 263, 34, 34, 15 }, true, false },
        { "B", { 301, 34, 34, 15 }, false, false },
    };
    for (const auto& b : layout)
    {
        auto button = std::make_unique<juce::TextButton> (b.text);
        button->setBounds (b.bounds);
        button->setToggleState (b.toggled, juce::dontSendNotification);
        // TextButton has no dropdown state of its own, so the mark travels as a named property on
        // the component, set on this one row.
        if (b.dropdown)
            button->getProperties().set ("dropdown", true);
        buttons.push_back (std::move (button));
    }
    buttons[8]->setEnabled (false); // REDO with nothing to redo

    for (auto [bounds, value] : { std::pair { juce::Rectangle<int> (150, 200, 28, 28), 0.7 },
                                  std::pair { juce::Rectangle<int> (183, 286, 28, 28), 0.25 } })
    {
        auto knob = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        // With a range of 0 to 1 the value is also the proportion that paintKnob passes on, so 0.7
        // is drawn at 70 percent of the knob's travel.
        knob->setRange (0.0, 1.0);
        knob->setValue (value, juce::dontSendNotification);
        knob->setBounds (bounds);
        knobs.push_back (std::move (knob));
    }

    screen.name = "Dusty Kick 04";
    screen.waveform = samplePeaks (200);
    screen.position = 0.35f;
    screen.locked = true;

    // The states fall on different pads so that they show side by side: index 0 selected, 2
    // locked, 5 lit, 7 muted and silenced, 9 hovered, 14 empty. The number shown is one above the
    // index. The empty pad keeps its waveform here, unlike the "missing" entry of padStates.
    for (int p = 0; p < 16; ++p)
    {
        ui::PadLook look;
        look.number = p + 1;
        look.noteName = noteName (p);
        look.waveform = samplePeaks (200);
        look.selected = p == 0;
        look.lit = p == 5;
        look.hovered = p == 9;
        look.locked = p == 2;
        look.muted = look.silenced = p == 7;
        look.empty = p == 14;
        pads.push_back (look);
    }
}

CanvasScene::~CanvasScene() = default;

juce::Rectangle<int> CanvasScene::padBounds (int p)
{
    // Rows count from the bottom: pad 0 is at the lower left, at (263, 277), and pad 15 at the
    // upper right, at (485, 64). Steps of 74 and 71 with pads of 67 by 64 leave a gap of 7 both
    // ways.
    const auto c = p % 4, r = (p % 16) / 4;
    return { 263 + 74 * c, 64 + 71 * (3 - r), 67, 64 };
}

// Calls the look-and-feel's drawing methods directly instead of the component's own paint, so the
// button needs no window or parent. The highlighted argument is fixed at false, so a hovered
// button cannot be drawn this way.
void CanvasScene::paintButton (ui::Skin& skin, juce::Graphics& g, juce::TextButton& button, bool down)
{
    auto& lf = skin.getLookAndFeel();
    // Set before drawing so that colours looked up through the button can come from the skin, and
    // cleared at the end so that the button keeps no pointer to a skin that may be destroyed
    // before it.
    button.setLookAndFeel (&lf);
    juce::Graphics::ScopedSaveState saved (g);
    // The origin has to move before the clip is set, because getLocalBounds starts at (0, 0). The
    // saved state puts both back on return, ready for the next control.
    g.setOrigin (button.getPosition());
    g.reduceClipRegion (button.getLocalBounds());
    lf.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), false, down);
    lf.drawButtonText (g, button, false, down);
    button.setLookAndFeel (nullptr);
}

void CanvasScene::paintKnob (ui::Skin& skin, juce::Graphics& g, juce::Slider& knob)
{
    auto& lf = skin.getLookAndFeel();
    knob.setLookAndFeel (&lf);
    juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (knob.getPosition());
    g.reduceClipRegion (knob.getLocalBounds());
    // The end angles come from the slider itself, so a knob given other rotary parameters is drawn
    // with them and needs no change here.
    const auto params = knob.getRotaryParameters();
    lf.drawRotarySlider (g, 0, 0, knob.getWidth(), knob.getHeight(), (float) knob.valueToProportionOfLength (knob.getValue()),
                         params.startAngleRadians, params.endAngleRadians, knob);
    knob.setLookAndFeel (nullptr);
}

void CanvasScene::paint (ui::Skin& skin, juce::Graphics& g)
{
    // Later calls draw over earlier ones, so the background has to come first and the panels
    // before the labels and the light that lie on them.
    skin.drawBackground (g, { 0, 0, canvasWidth, canvasHeight });
    skin.drawLogo (g, { 18, 12, 46, 40 });
    skin.drawTitle (g, { 74, 20 }, "VOL. 8");
    skin.drawPanel (g, padPanelArea, "PAD 01   KICK   C1", false);
    skin.drawPanel (g, kitPanelArea, "KIT", false);
    skin.drawPanel (g, padsPanelArea, "PADS", true);
    skin.drawLabel (g, "LEVEL", { 134, 230, 60, 7 }, juce::Justification::centred, false, false);
    skin.drawLabel (g, "-12.0 DB", { 182, 211, 40, 7 }, juce::Justification::left, false, false);
    skin.drawLabel (g, "DRIVE", { 167, 316, 60, 7 }, juce::Justification::centred, false, false);
    skin.drawLabel (g, "100 %", { 167, 328, 60, 7 }, juce::Justification::centred, false, false);
    skin.drawLabel (g, "C1-D#2", { 490, 37, 60, 7 }, juce::Justification::right, true, true);
    skin.drawActivityLed (g, ledArea, ledLit);
    // The canvas draws its overlay last of its own drawing; the views lie over it.
    skin.drawOverlay (g, { 0, 0, canvasWidth, canvasHeight });

    {
        // The braces end this saved state before the pads are drawn; otherwise their bounds would
        // be taken relative to the screen and cut off at its edge.
        juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (screenArea.getPosition());
        g.reduceClipRegion (0, 0, screenArea.getWidth(), screenArea.getHeight());
        skin.drawScreen (g, { 0, 0, screenArea.getWidth(), screenArea.getHeight() }, screen);
    }
    for (int p = 0; p < 16; ++p)
    {
        const auto bounds = padBounds (p);
        juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (bounds.getPosition());
        g.reduceClipRegion (0, 0, bounds.getWidth(), bounds.getHeight());
        // The pad is drawn 2 units smaller than its clip, 65 by 62 inside 67 by 64, which leaves a
        // strip at the right and bottom that the skin can still draw into.
        skin.drawPad (g, { 0, 0, bounds.getWidth() - 2, bounds.getHeight() - 2 }, pads[(size_t) p]);
    }
    for (auto& button : buttons)
        paintButton (skin, g, *button);
    for (auto& knob : knobs)
        paintKnob (skin, g, *knob);
}
}
