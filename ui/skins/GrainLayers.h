#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <tuple>

namespace ui
{
// Grain over rounded rectangles, rendered once for each shape, pattern phase, colour, opacity
// and pixel scale, then copied onto the canvas. Filling through the tiled grain costs some
// twenty times more per pixel than a copy, and a full frame at the large window size draws
// about three million grained pixels.
class GrainLayers
{
public:
    // The same grain as drawGrainTexture over the rounded rectangle with that offset, to within
    // half a pixel.
    void draw (juce::Graphics&, juce::Rectangle<float> r, float corner, juce::Colour colour, float opacity,
               juce::Point<float> offset);

private:
    using Key = std::tuple<float, float, float, juce::uint32, float, float, float, float>;
    std::map<Key, juce::Image> layers;
};
}
