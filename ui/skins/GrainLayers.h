#pragma once

#include "ui/skins/SurfaceCache.h"

namespace ui
{
// Grain over rounded rectangles, rendered once for each shape, pattern phase, colour, opacity
// and pixel scale, then copied onto the canvas (see SurfaceCache).
class GrainLayers
{
public:
    // The same grain as drawGrainTexture over the rounded rectangle with that offset, to within
    // half a pixel.
    void draw (juce::Graphics&, juce::Rectangle<float> r, float corner, juce::Colour colour, float opacity,
               juce::Point<float> offset);

private:
    SurfaceCache surfaces;
};
}
