#pragma once

#include "ui/skins/DrawnSkin.h"

// Vol. 2: black, off-white and teal, with offset teal shadows and pill-shaped buttons.
namespace ui
{
inline const juce::Colour vol2Ink { 0xff0b0b0b }, vol2Grey { 0xff8a8a8a }, vol2Paper { 0xfffaf8f2 },
    vol2Teal { 0xff10cdbf }, vol2Coral { 0xffee8a80 }, vol2Yellow { 0xfffff27a }, vol2Silver { 0xffa3a3a3 },
    vol2Night { 0xff1c1c1c };

// The face colour of a pad in its state, before an empty pad is darkened.
juce::Colour vol2PadFace (const PadLook&);
// A pad's body: its ink shadow, its face and its outline of that thickness.
void vol2PadShape (juce::Graphics&, juce::Rectangle<float> body, juce::Colour face, float thickness);
// Where a panel's title tab sits: straddling the top edge, or just inside it when the panel
// starts too close to the top of what it is drawn in for the tab to fit above.
juce::Rectangle<float> vol2TabArea (juce::Rectangle<int> panel, float tabWidth);

class Vol2Skin : public DrawnSkin
{
public:
    Vol2Skin();

    void drawBackground (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawLogo (juce::Graphics&, juce::Rectangle<int> box) override;
    void drawTitle (juce::Graphics&, juce::Point<int> at, const juce::String& subtitle) override;
    juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title, bool emphasised) override;
    void drawActivityLed (juce::Graphics&, juce::Rectangle<int> area, bool lit) override;

    juce::Rectangle<float> screenInnerArea (juce::Rectangle<int> screen) override;
    void drawScreenBackground (juce::Graphics&, juce::Rectangle<float> inner) override;
    void drawPadBody (juce::Graphics&, juce::Rectangle<float> body, const PadLook&) override;
    juce::Colour padTextColour (const PadLook&) override;
    void drawButtonBody (juce::Graphics&, juce::Rectangle<float>, bool on, bool highlighted, bool down) override;
    juce::Colour buttonTextColour (bool on, bool enabled) override;
    void drawKnob (juce::Graphics&, juce::Point<float> centre, float radius, float position) override;
    void drawCardBackground (juce::Graphics&, juce::Rectangle<float>, bool playing, bool hovered) override;
    juce::Colour cardTextColour (bool playing) override;
    void drawLight (juce::Graphics&, juce::Rectangle<float>, char letter, bool on, juce::Colour colour,
                    juce::Colour onTextColour) override;
    juce::Colour padLightColour (const PadLook&) override;

    const juce::Image& characterImage() const noexcept { return character; }

private:
    juce::Image character; // kept for the pack's look; no operation draws it
};
}
