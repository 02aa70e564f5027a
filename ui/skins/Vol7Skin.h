#pragma once

#include "ui/skins/GrainLayers.h"
#include "ui/skins/Skin.h"
#include "ui/skins/SkinLookAndFeel.h"

#include <vector>

// The look of "vol7": warm paper, olive pads with a fabric grain, a crochet face on the
// selected pad and vines with curled tips and alternating leaves along the edges.
namespace ui
{
inline const juce::Colour vol7Olive { 0xff56693a };
inline const juce::Colour vol7Moss { 0xff73884b };
inline const juce::Colour vol7Linen { 0xffdbd1bb };
inline const juce::Colour vol7Forest { 0xff3d4a28 };
inline const juce::Colour vol7Cream { 0xffe9e1cf };
inline const juce::Colour vol7Black { 0xff000000 };
inline const juce::Colour vol7Sage { 0xff7b8562 };
inline const juce::Colour vol7Paper { 0xffdfd6c3 };
inline const juce::Colour vol7Shadow { 0xffcabea5 };
inline const juce::Colour vol7Panel { 0xffe8e0cf };
inline const juce::Colour vol7Glass { 0xff3c4a27 };
inline const juce::Colour vol7KnobFace { 0xffeee7d8 };
inline const juce::Colour vol7Track { 0xffd0c5ae };
inline const juce::Colour vol7Vine { 0xff3e481e };
inline const juce::Colour vol7Leaf { 0xff4b5826 };

// Small text: slightly smaller than asked and widely spaced.
juce::Font vol7Font (float height);
juce::Font vol7HeavyFont (float height);
juce::Font vol7BoldFont (float height);

struct Vol7Vine
{
    juce::Path stem;
    float leafSize = 10.0f;
    float leafSpacing = 20.0f;
    bool flipLeaves = false;     // the first leaf grows to the left of the stem
    float curlRadius = 0.0f;     // 0 or less: no curl
    bool curlClockwise = false;
    bool startLeaf = false;      // an extra leaf at the start, pointing backwards
};

// One leaf as drawVol7Vine places it.
struct Vol7LeafPlace
{
    juce::Point<float> at;
    float angle = 0.0f;
    float size = 0.0f;
    juce::Colour colour;
};

// The Catmull-Rom curve through the points, end points repeated.
juce::Path makeVol7Stem (const std::vector<juce::Point<float>>& points);
// The leaves of a vine, in drawing order: those along the stem, then the start leaf.
std::vector<Vol7LeafPlace> vol7Leaves (const Vol7Vine&);
// Draws the vine; its stem gains the curl.
void drawVol7Vine (juce::Graphics&, Vol7Vine&);
void drawVol7Leaf (juce::Graphics&, juce::Point<float> at, float angle, float size, juce::Colour);
void drawVol7Light (juce::Graphics&, juce::Rectangle<int> r, char letter, bool on, juce::Colour ink, juce::Colour onText);

class Vol7LookAndFeel : public SkinLookAndFeel<juce::LookAndFeel_V4>
{
public:
    Vol7LookAndFeel();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    juce::Font getPopupMenuFont() override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;
};

class Vol7Skin : public Skin
{
public:
    Vol7Skin();
    ~Vol7Skin() override;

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
    void releaseCaches() override { grain.clear(); }
    size_t cachedLayers() const override { return grain.size(); }

    // The face colour drawPad fills the body with.
    static juce::Colour padFace (const PadLook&);

private:
    Vol7LookAndFeel lookAndFeel;
    juce::Image character, crochet, title;
    GrainLayers grain; // the background's and the pads' grain, rendered once per surface and scale

    JUCE_DECLARE_NON_COPYABLE (Vol7Skin)
};
}
