#pragma once

#include "ui/skins/DrawnSkin.h"

// Vol. 3: rounded shapes in navy, pale blue and coral on a light grey ground.
namespace ui
{
inline const juce::Colour vol3Navy { 0xff3f5f7a }, vol3Paper { 0xfff7f7f2 }, vol3Mist { 0xffe8e8e1 },
    vol3Blue { 0xff77a3bf }, vol3Coral { 0xffe27b70 }, vol3Green { 0xff8cb57a }, vol3Forest { 0xff2f362f },
    vol3Steel { 0xff5f8aa6 }, vol3Leaf { 0xff4f7d4f };

// The canvas rectangle of the logo strip.
inline const juce::Rectangle<float> vol3LogoArea { 168.0f, 252.0f, 56.0f, 10.0f };

// The face colour of a pad in its state.
juce::Colour vol3PadFace (const PadLook&);
// A pad's body in its state: box, hover ring and, when lit, a leaf.
void vol3PadShape (juce::Graphics&, juce::Rectangle<float> body, const PadLook&);
// A panel title as Vol. 3 writes it: capitalised words, runs of three spaces as "  -  ".
juce::String vol3PanelTitle (const juce::String& title);

class Vol3Skin : public DrawnSkin
{
public:
    Vol3Skin();

    void drawBackground (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawLogo (juce::Graphics&, juce::Rectangle<int> box) override;
    void drawTitle (juce::Graphics&, juce::Point<int> at, const juce::String& subtitle) override;
    juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title, bool emphasised) override;
    void drawOverlay (juce::Graphics&, juce::Rectangle<int> area) override;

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

private:
    juce::Image character, logo;
};
}
