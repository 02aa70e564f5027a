/*
 * Keeps rendered surfaces in a map and copies them to the canvas, running the painter only when no
 * image exists for that look, size, pixel scale and opaque flag. A painter must therefore depend
 * on nothing outside that key, or a stale image is copied. Pattern phases are wrapped into one
 * tile so that surfaces that look the same share an entry.
 */
#include "ui/skins/SurfaceCache.h"

#include <cmath>

namespace ui
{
namespace
{
// Enough for every surface of a skin at a few window sizes; a host that keeps changing the
// scale starts the cache afresh instead of growing it.
constexpr size_t maxSurfaces = 256;

float wrapToTile (float v)
{
    // fmod keeps the sign of v, so -74 gives -10, which is then moved up to 54.
    v = std::fmod (v, 64.0f);
    return v < 0.0f ? v + 64.0f : v;
}
}

juce::Point<float> SurfaceCache::tilePhase (juce::Point<float> offset, juce::Point<float> corner)
{
    return { wrapToTile (offset.x - corner.x), wrapToTile (offset.y - corner.y) };
}

void SurfaceCache::draw (juce::Graphics& g, juce::Point<float> topLeft, juce::Point<float> size, const Look& look,
                         const Painter& paint, bool opaque)
{
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;

    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    auto key = look;
    key.insert (key.end(), { (double) size.x, (double) size.y, (double) scale, opaque ? 1.0 : 0.0 });

    auto found = surfaces.find (key);
    if (found == surfaces.end())
    {
        if (surfaces.size() >= maxSurfaces)
            surfaces.clear();
        juce::Image surface (opaque ? juce::Image::RGB : juce::Image::ARGB, juce::jmax (1, (int) std::ceil (size.x * scale)),
                             juce::jmax (1, (int) std::ceil (size.y * scale)), true);
        {
            juce::Graphics sg (surface);
            sg.addTransform (juce::AffineTransform::scale (scale));
            paint (sg);
        }
        found = surfaces.emplace (std::move (key), std::move (surface)).first;
    }

    juce::Graphics::ScopedSaveState saved (g);
    // Images are drawn at the current opacity, so a translucent colour set by the caller would
    // otherwise fade the copy.
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality); // a copy to the nearest pixel
    g.drawImageTransformed (found->second, juce::AffineTransform::scale (1.0f / scale).translated (topLeft));
}
}
