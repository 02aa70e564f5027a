#pragma once

#include "ui/skins/Skin.h"

#include <memory>

// The look of the pack "vol5": soft three-dimensional pads, screen and knob from pictures,
// on pale sand, with beads (rounded shapes with a soft shadow) for everything else.
namespace ui
{
namespace vol5
{
const juce::Colour ink (0xff4a4038), cream (0xfff6ecda), taupe (0xff8a7a66), amber (0xfff2ad55),
                   caramel (0xffc9853a), grey (0xff8f8b85), graphite (0xff4a4a48);

juce::Font font (float height);

// The pad face a look shows: -1 for the blank face, else colour group * 3 + state, with the
// groups orange, blue, mint, lime and the states rest, lit, faded.
int padFace (const PadLook&);

void drawBead (juce::Graphics&, juce::Rectangle<float> r, float cornerSize, juce::Colour c, float depth);
// Draws a pad, screen or knob picture so that its visible face covers r exactly.
void drawTile (juce::Graphics&, const juce::Image&, juce::Rectangle<float> r);
}

std::unique_ptr<Skin> makeVol5Skin();
}
