#pragma once

#include "ui/skins/DrawnSkin.h"

// Vol. 1: ink on cream cards over a sage ground, with a photograph, an arrow and grain.
namespace ui
{
inline const juce::Colour vol1Ink { 0xff1d1d1b }, vol1Cream { 0xfff3efe6 }, vol1Paper { 0xfffbfaf7 },
    vol1Card { 0xffeee9e2 }, vol1Sage { 0xff5f7961 }, vol1Moss { 0xff4c604d }, vol1Charcoal { 0xff2a2a27 },
    vol1Smoke { 0xff4a4a45 }, vol1Shadow { 0x2e1d1d1b };

// The canvas rectangle the photograph is drawn in; the title keeps clear of it.
inline const juce::Rectangle<float> vol1PhotoArea { 127.0f, 5.0f, 54.0f, 46.0f };

// The face colour of a pad in its state.
juce::Colour vol1PadFace (const PadLook&);
// A card with a hard offset shadow and, when the opacity is above 0, grain over its face.
void vol1PaperCard (juce::Graphics&, juce::Rectangle<float> r, juce::Colour face, juce::Colour shadow,
                    juce::Colour grainColour, float grainOpacity, juce::Point<float> grainOffset);
// The grain offset of a pad, different for each number.
juce::Point<float> vol1PadGrainOffset (int number);

class Vol1Skin : public DrawnSkin
{
public:
    Vol1Skin();

    void drawBackground (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawLogo (juce::Graphics&, juce::Rectangle<int> box) override;
    void drawTitle (juce::Graphics&, juce::Point<int> at, const juce::String& subtitle) override;
    juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title, bool emphasised) override;
    void drawOverlay (juce::Graphics&, juce::Rectangle<int> area) override;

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

    // The subtitle's height: the largest up to 29 at which it ends before the photograph.
    float subtitleHeight (juce::Point<int> at, const juce::String& subtitle) const;

private:
    void paperCard (juce::Graphics&, juce::Rectangle<float>, juce::Colour face, juce::Colour shadow, juce::Colour grainColour,
                    float grainOpacity, juce::Point<float> grainOffset);

    juce::Image photo;
};
}
