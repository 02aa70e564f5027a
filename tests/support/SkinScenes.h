#pragma once

#include "ui/skins/Skin.h"

#include <memory>
#include <vector>

// What the skin tests, the sheet tool and the skin benchmark draw: sample looks in every state
// and a whole canvas laid out as the editor lays it out, drawn with no editor and no display.
namespace test
{
struct Named
{
    juce::String caption;
};

struct NamedPad : Named
{
    ui::PadLook look;
};

struct NamedScreen : Named
{
    ui::ScreenLook look;
};

struct NamedCard : Named
{
    ui::PackCardLook look;
};

// A waveform of n peaks: a decaying hit.
std::vector<float> samplePeaks (int n = 200);

// Pads at rest, lit, selected, lit and selected, hovered, empty, locked, muted, soloed, silenced.
std::vector<NamedPad> padStates();
// The screen's modes: both message texts, no sound, file missing, a name at rest and playing,
// a preview, a long name.
std::vector<NamedScreen> screenStates();
// Cards: playing, installed, hovered, not installed, not found, and a pack without a cover.
std::vector<NamedCard> cardStates();

constexpr int canvasWidth = 580, canvasHeight = 360;
const juce::Rectangle<int> padPanelArea { 18, 72, 216, 176 }, kitPanelArea { 18, 262, 216, 84 },
    padsPanelArea { 252, 14, 310, 332 }, screenArea { 19, 84, 214, 104 }, ledArea { 339, 37, 7, 7 };

// The editor's canvas with its controls, drawn through a skin as the editor draws it.
class CanvasScene
{
public:
    CanvasScene();
    ~CanvasScene();

    // Everything the window shows, at canvas units; pads[selected] selected, one pad lit.
    void paint (ui::Skin&, juce::Graphics&);

    // The bounds of pad p (0 to 15) on the canvas.
    static juce::Rectangle<int> padBounds (int p);

    // Draws one button or knob through the skin's look-and-feel at its bounds.
    static void paintButton (ui::Skin&, juce::Graphics&, juce::TextButton&, bool down = false);
    static void paintKnob (ui::Skin&, juce::Graphics&, juce::Slider&);

    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    std::vector<std::unique_ptr<juce::Slider>> knobs;
    ui::ScreenLook screen;
    std::vector<ui::PadLook> pads;
    bool ledLit = true;
};
}
