#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Headless drawing probes for skin tests: render into an image in canvas units and ask
// questions of its pixels in the same units.
namespace test
{
struct Canvas
{
    juce::Image image;
    float scale = 1.0f;
    juce::Rectangle<float> area; // the canvas units the image covers

    // The pixel at the canvas point.
    juce::Colour at (float x, float y) const;
    // The most opaque alpha inside the canvas rectangle.
    int maxAlpha (juce::Rectangle<float> r) const;
    // Pixels inside the rectangle whose alpha exceeds the threshold.
    int inkCount (juce::Rectangle<float> r, int alphaThreshold = 0x20) const;
    // The canvas-unit bounds of every pixel with alpha above the threshold; empty when none.
    juce::Rectangle<float> inkBounds (int alphaThreshold = 0x20) const;
    // Pixels that differ between two renders of the same area.
    juce::Rectangle<float> differenceBounds (const Canvas& other) const;
};

// Renders the canvas area (in canvas units) at the scale, starting from transparent pixels.
Canvas render (juce::Rectangle<float> area, float scale, const std::function<void (juce::Graphics&)>& draw);

// The colour within the tolerance of the ARGB value in each of its four channels: a mix of two
// palette colours may round either way.
bool sameColour (juce::Colour actual, juce::uint32 expectedArgb, int tolerance = 0);

// Relative luminance contrast of two opaque colours (1 to 21).
double contrastRatio (juce::Colour a, juce::Colour b);

// Writes the image as <name>.png into the folder ZTR_SNAPSHOT_DIR names, for looking at what a
// test drew; nothing when it is unset.
void keepSnapshot (const juce::Image& image, const juce::String& name);
}
