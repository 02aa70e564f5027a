#pragma once

#include "ui/skins/Skin.h"
#include "ui/skins/SkinLookAndFeel.h"
#include "ui/skins/SurfaceCache.h"

// A skin drawn from a style record and a few hooks: the screen, the pads, the labels, the
// pack cards, the activity light and the controls are laid out here once; a pack skin gives
// the colours and fonts, the four whole-canvas drawings and the hooks that paint surfaces.
namespace ui
{
// A rectangle whose width and height never go below zero, for layouts that subtract insets.
inline juce::Rectangle<float> clampedRect (float x, float y, float w, float h)
{
    return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
}

// Text modes of labels, buttons and the screen: 0 upper case (" dB" kept), 1 unit case
// (words lower case, numbers and "dB" kept), 2 unit case with capitalised words, other
// values leave the text as it is.
juce::String styleText (const juce::String& text, int mode);

class DrawnSkin : public Skin
{
public:
    struct Style
    {
        juce::String fontName;                  // empty: the default typeface
        juce::String fontStyle { "Regular" };
        juce::String numberFontName;            // pad numbers and card titles
        juce::String numberFontStyle { "Regular" };
        float labelHeight = 7.5f;
        float buttonTextHeight = 7.5f;
        float padNumberHeight = 16.0f;
        float nameMaxHeight = 14.0f;            // also "NO SOUND" / "FILE MISSING"
        float nameMinHeight = 9.0f;
        int labelCase = 0;
        int buttonCase = 0;
        int screenCase = 0;
        juce::Colour labelColour;               // also the activity light
        juce::Colour labelSecondaryColour;
        juce::Colour labelEmphasisColour;
        juce::Colour screenTextColour;          // screen text, waveform and lights
        juce::Colour menuBackgroundColour;
        juce::Colour menuTextColour;
        juce::Colour menuHighlightColour;
        juce::Colour menuHighlightTextColour;
    };

    // Calls back into its skin for buttons, knobs and the popup font; everything else is V4's.
    class LookAndFeel : public SkinLookAndFeel<juce::LookAndFeel_V4>
    {
    public:
        explicit LookAndFeel (DrawnSkin& ownerSkin) : owner (ownerSkin) {}

        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                                   bool highlighted, bool down) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
        juce::Font getPopupMenuFont() override;
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                               float startAngle, float endAngle, juce::Slider&) override;

    private:
        DrawnSkin& owner;
    };

    explicit DrawnSkin (Style);
    ~DrawnSkin() override = default;

    const Style& getStyle() const noexcept { return style; }
    juce::Font mainFont (float height) const;
    juce::Font numberFont (float height) const;
    // The height of a card title: 14, or less when the title would not fit the width.
    float cardTitleHeight (const juce::String& title, float width) const;

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    void drawScreen (juce::Graphics&, juce::Rectangle<int> area, const ScreenLook&) override;
    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> screenArea, Light) override;
    void drawPad (juce::Graphics&, juce::Rectangle<int> area, const PadLook&) override;
    juce::Rectangle<int> padLightBounds (juce::Rectangle<int> padArea, Light) override;
    void drawLabel (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area,
                    juce::Justification, bool secondary, bool onEmphasis) override;
    void drawPackCard (juce::Graphics&, juce::Rectangle<int> area, const PackCardLook&) override;
    void drawActivityLed (juce::Graphics&, juce::Rectangle<int> area, bool lit) override;
    void releaseCaches() override { surfaces.clear(); }
    size_t cachedLayers() const override { return surfaces.size(); }

    // The hooks a pack skin paints its surfaces with.
    virtual juce::Rectangle<float> screenInnerArea (juce::Rectangle<int> screen);
    virtual void drawScreenBackground (juce::Graphics&, juce::Rectangle<float> inner) = 0;
    virtual void drawPadBody (juce::Graphics&, juce::Rectangle<float> body, const PadLook&) = 0;
    virtual juce::Colour padTextColour (const PadLook&) = 0;
    virtual void drawButtonBody (juce::Graphics&, juce::Rectangle<float>, bool on, bool highlighted, bool down) = 0;
    virtual juce::Colour buttonTextColour (bool on, bool enabled) = 0;
    virtual void drawKnob (juce::Graphics&, juce::Point<float> centre, float radius, float position) = 0;
    virtual void drawCardBackground (juce::Graphics&, juce::Rectangle<float>, bool playing, bool hovered) = 0;
    virtual juce::Colour cardTextColour (bool playing) = 0;
    virtual void drawLight (juce::Graphics&, juce::Rectangle<float>, char letter, bool on,
                            juce::Colour colour, juce::Colour onTextColour);
    virtual juce::Colour padLightColour (const PadLook&) = 0;

protected:
    SurfaceCache surfaces; // what the pack skin paints the same way often, once for each look and scale

private:
    Style style;
    LookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (DrawnSkin)
};

// Replaces every run of three spaces, left to right and without overlap, with the text given.
juce::String replaceTripleSpaces (const juce::String& text, const juce::String& with);

// Where the 54 x 48 logo design sits in a logo box: centred, 2 units left and 1 unit down.
inline juce::Point<float> logoDesignOrigin (juce::Rectangle<int> box) noexcept
{
    return { (float) box.getX() + ((float) box.getWidth() - 54.0f) / 2.0f - 2.0f,
             (float) box.getY() + ((float) box.getHeight() - 48.0f) / 2.0f + 1.0f };
}

// The angle of a knob at position 0 to 1: a sweep of 4.8 radians, clockwise from straight up.
inline float knobAngle (float position) noexcept { return position * 4.8f - 2.4f; }
}
