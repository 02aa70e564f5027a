#pragma once

#include "ui/skins/Skin.h"

#include <memory>

// The look of the pack "vol4": a sunset scene with clouds, bees, a hill, flowers and a drum
// machine, cream plates with round lights, a dark green screen and daisy knobs.
namespace ui
{
namespace vol4
{
const juce::Colour gold (0xfff2b544), green (0xff5d8a52), cream (0xfff6ecd8), butter (0xfffbe3b0),
                   brown (0xff6b4128), moss (0xff4c7448), coral (0xffd9673f);

juce::Font font (float height);       // small text
juce::Font roundFont (float height);  // large text

// The rounded plate of pads and cards: a shadow 2 below, the face, an outline.
void drawPlate (juce::Graphics&, juce::Rectangle<float> r, float cornerSize, juce::Colour face,
                float outlineThickness);
// One round light with its letter.
void drawLight (juce::Graphics&, juce::Rectangle<int> r, char letter, bool on, juce::Colour ink,
                juce::Colour onText);

// The flowers and the drum machine stand on the hill in front of the panels' lower corners,
// where the panels would hide them, and clear of every control and pad: they are drawn over
// the canvas, under its child views.
struct Picture
{
    const char* name;
    juce::Rectangle<float> place;
};
extern const Picture pictures[3];
}

std::unique_ptr<Skin> makeVol4Skin();
}
