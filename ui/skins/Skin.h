#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Everything the editor shows is drawn through a Skin. The editor fills small value records
// that say what is to be shown and hands them, with the rectangle to draw into, to the skin.
// All rectangles are in the canvas's logical units (580 x 360), and everything a skin
// computes is relative to the rectangle it was given.
namespace ui
{
// The three small lights of a pad and of the screen, in the order callers test them.
enum class Light
{
    lock = 0, // "L"
    mute = 1, // "M"
    solo = 2  // "S"
};

constexpr Light allLights[] { Light::lock, Light::mute, Light::solo };

// The letter drawn for a light.
inline const char* lightLetter (Light light) noexcept
{
    switch (light)
    {
        case Light::lock: return "L";
        case Light::mute: return "M";
        case Light::solo: return "S";
    }
    return "";
}

// What one pad shows; compared field by field to decide whether the pad repaints.
struct PadLook
{
    int number = 1;           // 1 to 16 within its bank
    juce::String noteName;    // "C1"
    bool selected = false;
    bool lit = false;         // hit less than 120 ms ago
    bool hovered = false;
    bool locked = false;
    bool muted = false;
    bool soloed = false;
    bool silenced = false;    // muted, or another pad is soloed and this one is not
    bool empty = false;       // no sound, or its file is missing
    std::vector<float> waveform;

    bool operator== (const PadLook& other) const
    {
        return number == other.number && noteName == other.noteName && selected == other.selected
            && lit == other.lit && hovered == other.hovered && locked == other.locked
            && muted == other.muted && soloed == other.soloed && silenced == other.silenced
            && empty == other.empty && waveform == other.waveform;
    }
    bool operator!= (const PadLook& other) const { return ! operator== (other); }
};

// What the screen shows.
struct ScreenLook
{
    juce::String name;        // display name of the sound; empty without a sound or file
    juce::String message;     // small status text at the bottom
    std::vector<float> waveform;
    float position = -1.0f;   // 0 <= p < 1 while the sound plays, -1 when it does not
    bool locked = false;
    bool muted = false;
    bool soloed = false;
    bool fileMissing = false;
    juce::StringArray lines;  // not empty: message mode, only these lines are shown

    bool operator== (const ScreenLook& other) const
    {
        return name == other.name && message == other.message && waveform == other.waveform
            && position == other.position && locked == other.locked && muted == other.muted
            && soloed == other.soloed && fileMissing == other.fileMissing && lines == other.lines;
    }
    bool operator!= (const ScreenLook& other) const { return ! operator== (other); }
};

// One card of the pack shelf.
struct PackCardLook
{
    juce::String id;
    juce::String title;
    int soundCount = 0;       // 0 or less: none found
    bool playing = false;     // the current pack
    bool hovered = false;
    bool installed = false;
};

class Skin
{
public:
    virtual ~Skin() = default;

    // The look-and-feel of the editor's controls while this skin is current; lives as long
    // as the skin.
    virtual juce::LookAndFeel& getLookAndFeel() = 0;

    virtual void drawBackground (juce::Graphics&, juce::Rectangle<int> area) = 0;
    virtual void drawLogo (juce::Graphics&, juce::Rectangle<int> box) = 0;
    virtual void drawTitle (juce::Graphics&, juce::Point<int> at, const juce::String& subtitle) = 0;

    // Draws a framed panel with its title and returns its content area.
    virtual juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> area,
                                            const juce::String& title, bool emphasised) = 0;

    virtual void drawScreen (juce::Graphics&, juce::Rectangle<int> area, const ScreenLook&) = 0;
    // Exactly where drawScreen draws that light for that area.
    virtual juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> screenArea, Light) = 0;

    virtual void drawPad (juce::Graphics&, juce::Rectangle<int> area, const PadLook&) = 0;
    // Exactly where drawPad draws that light for that area.
    virtual juce::Rectangle<int> padLightBounds (juce::Rectangle<int> padArea, Light) = 0;

    virtual void drawLabel (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area,
                            juce::Justification, bool secondary, bool onEmphasis) = 0;

    virtual void drawPackCard (juce::Graphics&, juce::Rectangle<int> area, const PackCardLook&) = 0;

    // Decorations drawn over everything else of the canvas.
    virtual void drawOverlay (juce::Graphics&, juce::Rectangle<int>) {}

    // The 7 x 7 activity light beside the button of the bank not shown.
    virtual void drawActivityLed (juce::Graphics&, juce::Rectangle<int> area, bool lit) = 0;

    // Images a skin renders for itself to copy on later paints are the only state it keeps
    // between drawing calls. The editor releases them when the skin stops showing and when
    // the scale changes: they are rendered again as they are needed, the same as before.
    virtual void releaseCaches() {}
    // How many such images the skin holds.
    virtual size_t cachedLayers() const { return 0; }
};
}
