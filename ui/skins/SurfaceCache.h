#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <vector>

namespace ui
{
// Surfaces a skin paints often and the same way every time (a grained card with its shadow, a
// grained ground), rendered once for each look and pixel scale and then copied to the canvas.
// Filling through a tiled grain costs some twenty times more per pixel than a copy, and a full
// frame at the large window size covers about three million pixels.
class SurfaceCache
{
public:
    // What the surface looks like, apart from where it is: sizes, colours, opacities and the
    // phase of any pattern relative to the surface's top-left corner.
    using Look = std::vector<double>;
    // Paints the surface with its top-left corner at (0, 0).
    using Painter = std::function<void (juce::Graphics&)>;

    // Draws the surface of that look with its top-left corner at the point, to the nearest pixel.
    // An opaque surface (one the painter covers entirely) is kept without alpha, which copies
    // faster.
    void draw (juce::Graphics&, juce::Point<float> topLeft, juce::Point<float> size, const Look&, const Painter&,
               bool opaque = false);

    size_t size() const noexcept { return surfaces.size(); }
    void clear() { surfaces.clear(); }

    // The phase of a pattern of period 64 anchored at the offset, seen from the corner.
    static juce::Point<float> tilePhase (juce::Point<float> offset, juce::Point<float> corner);

private:
    std::map<Look, juce::Image> surfaces;
};
}
