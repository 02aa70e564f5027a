#pragma once

#include "ui/skins/GrainLayers.h"
#include "ui/skins/Skin.h"
#include "ui/skins/SkinLookAndFeel.h"

// The look of "starter": a dark night ground, pads in four pastel rows with a grainy finish,
// the character as a sticker with a cream rim, and flower and sparkle badges.
namespace ui
{
inline const juce::Colour starterNight { 0xff161414 };
inline const juce::Colour starterCream { 0xfff2ead8 };
inline const juce::Colour starterPink { 0xfff3a7a5 };
inline const juce::Colour starterGrey { 0xff958a84 };
inline const juce::Colour starterCharcoal { 0xff2a2626 };
inline const juce::Colour starterYellow { 0xfff6d54d };
inline const juce::Colour starterGreen { 0xff768c47 };
inline const juce::Colour starterBeige { 0xfff2e2c0 };
inline const juce::Colour starterShadow { 0xff0a0909 };
inline const juce::Colour starterOutline { 0xff3d3737 };
inline const juce::Colour starterPanel { 0xff1f1c1c };
inline const juce::Colour starterGlass { 0xff0d0b0b };
inline const juce::Colour starterKnobShadow { 0xff9d958c };

juce::Font starterFont (float height);     // widely spaced Medium
juce::Font starterBoldFont (float height);

// The source on a canvas grown by sh / 75 on every side, with a cream rim around its opaque shape.
juce::Image makeStarterSticker (const juce::Image& source);
void drawStarterSurface (juce::Graphics&, const juce::Path& shape, juce::Colour face, juce::Point<float> offset);
// How strong the cream grain lies over a surface of that face.
float starterGrainOpacity (juce::Colour face);
void drawStarterLetter (juce::Graphics&, juce::Rectangle<int> r, char letter, bool on, juce::Colour onColour, juce::Colour offColour);
void drawStarterLight (juce::Graphics&, juce::Rectangle<int> r, char letter, bool on, juce::Colour ink, juce::Colour onText);

class StarterLookAndFeel : public SkinLookAndFeel<juce::LookAndFeel_V4>
{
public:
    StarterLookAndFeel();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    juce::Font getPopupMenuFont() override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;
};

class StarterSkin : public Skin
{
public:
    StarterSkin();
    ~StarterSkin() override;

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }
    void drawBackground (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawLogo (juce::Graphics&, juce::Rectangle<int> box) override;
    void drawTitle (juce::Graphics&, juce::Point<int> at, const juce::String& subtitle) override;
    juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> area,
                                    const juce::String& title, bool emphasised) override;
    void drawScreen (juce::Graphics&, juce::Rectangle<int> area, const ScreenLook&) override;
    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> screenArea, Light) override;
    void drawPad (juce::Graphics&, juce::Rectangle<int> area, const PadLook&) override;
    juce::Rectangle<int> padLightBounds (juce::Rectangle<int> padArea, Light) override;
    void drawLabel (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area,
                    juce::Justification, bool secondary, bool onEmphasis) override;
    void drawPackCard (juce::Graphics&, juce::Rectangle<int> area, const PackCardLook&) override;
    void drawActivityLed (juce::Graphics&, juce::Rectangle<int> area, bool lit) override;
    void releaseCaches() override { grain.clear(); }
    size_t cachedLayers() const override { return grain.size(); }

    // The face drawPad fills the body with, and the colour of its number.
    static juce::Colour padFace (const PadLook&);
    static juce::Colour padText (const PadLook&);

    // The badges' places on a pad's body (for tests and the sheet).
    static juce::Rectangle<float> flowerBadge (juce::Rectangle<float> body);
    static juce::Rectangle<float> sparkleBadge (juce::Rectangle<float> body, bool selected);
    // A card title's height: the largest up to 13 at which it fits the text column.
    static float cardTitleHeight (const juce::String& title, float width);

private:
    StarterLookAndFeel lookAndFeel;
    juce::Image character, flower, sparkle;
    GrainLayers grain; // the grain of the background, panels and pads, rendered once per surface and scale

    JUCE_DECLARE_NON_COPYABLE (StarterSkin)
};
}
