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

    // The same grain over a rectangle filled with the ground colour first, kept as one opaque
    // surface: copying it needs no blending, which is most of what a full frame costs.
    void drawOnGround (juce::Graphics&, juce::Rectangle<float> r, juce::Colour ground, juce::Colour colour,
                       float opacity, juce::Point<float> offset);

    // A rounded rectangle filled with its face colour and then grained, as one surface.
    void drawSurface (juce::Graphics&, juce::Rectangle<float> r, float corner, juce::Colour face, juce::Colour colour,
                      float opacity, juce::Point<float> offset);

    size_t size() const noexcept { return surfaces.size(); }
    void clear() { surfaces.clear(); }

private:
    SurfaceCache surfaces;
};
}
