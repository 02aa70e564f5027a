#pragma once

#include "ui/skins/Skin.h"
#include "ui/skins/SkinLookAndFeel.h"

// The look of "vol6": a beige wall, wooden panels, raised tiles with a hard shadow and a few
// small objects standing around the panels like things in a room.
namespace ui
{
inline const juce::Colour vol6Ink { 0xff3b3a3d };
inline const juce::Colour vol6Terracotta { 0xffcf8763 };
inline const juce::Colour vol6Mustard { 0xffd9b04a };
inline const juce::Colour vol6Cream { 0xffe6dccb };
inline const juce::Colour vol6Sage { 0xffaec49c };
inline const juce::Colour vol6Wall { 0xffd9c7b3 };
inline const juce::Colour vol6Wood { 0xffc0915f };
inline const juce::Colour vol6Brown { 0xff9a6c45 };
inline const juce::Colour vol6Graphite { 0xff4b4a4d };
inline const juce::Colour vol6Glass { 0xff2c302d };
inline const juce::Colour vol6Slate { 0xff6a7394 };
inline const juce::Colour vol6Olive { 0xff7e8b6f };
inline const juce::Colour vol6Grey { 0xff8a898b };

juce::Font vol6Font (float height);
juce::Font vol6DisplayFont (float height);
juce::Font vol6MonoFont (float height);

// The raised tile of pads, cards and buttons: the face over a darker copy moved down by depth.
void drawVol6Tile (juce::Graphics&, juce::Rectangle<float> r, float depth, float cornerSize, juce::Colour face);
// A light is its letter alone, coloured on or off.
void drawVol6Letter (juce::Graphics&, juce::Rectangle<int> r, char letter, bool on, juce::Colour onColour, juce::Colour offColour);

// The pictures stand beside the controls, never under them: the canvas paints them before its
// child views draw, so anything under a view would be hidden.
struct Vol6Picture
{
    const char* name;
    juce::Rectangle<float> place;
};
extern const Vol6Picture vol6Pictures[7];

// Left edge of the cat portrait, where the pack title must end.
constexpr float vol6PortraitLeft = 130.0f;

class Vol6LookAndFeel : public SkinLookAndFeel<juce::LookAndFeel_V4>
{
public:
    Vol6LookAndFeel();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    juce::Font getPopupMenuFont() override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;
};

class Vol6Skin : public Skin
{
public:
    Vol6Skin();
    ~Vol6Skin() override;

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
    void drawOverlay (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawActivityLed (juce::Graphics&, juce::Rectangle<int> area, bool lit) override;

    // The face colour drawPad uses, before the body is drawn.
    static juce::Colour padFace (const PadLook&);
    // The subtitle's height: the largest up to 23 that ends before the portrait.
    static float subtitleHeight (const juce::String& subtitle, float left);

private:
    Vol6LookAndFeel lookAndFeel;
    juce::Image character, catPortrait, cat, books, vase, snake, monstera, turntable;

    JUCE_DECLARE_NON_COPYABLE (Vol6Skin)
};
}
