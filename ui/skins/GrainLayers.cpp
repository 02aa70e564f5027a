#include "ui/skins/GrainLayers.h"

#include "ui/skins/SkinHelpers.h"

#include <cmath>

namespace ui
{
namespace
{
// Enough for every surface of a skin at a few window sizes; a host that keeps changing the
// scale starts the cache afresh instead of growing it.
constexpr size_t maxLayers = 160;

float wrapToTile (float v)
{
    v = std::fmod (v, 64.0f);
    return v < 0.0f ? v + 64.0f : v;
}
}

void GrainLayers::draw (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour colour, float opacity,
                        juce::Point<float> offset)
{
    if (opacity <= 0.0f || r.isEmpty())
        return;

    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const juce::Point<float> phase (wrapToTile (offset.x - r.getX()), wrapToTile (offset.y - r.getY()));
    const Key key { r.getWidth(), r.getHeight(), corner, colour.getARGB(), opacity, phase.x, phase.y, scale };

    auto found = layers.find (key);
    if (found == layers.end())
    {
        if (layers.size() >= maxLayers)
            layers.clear();
        juce::Image layer (juce::Image::ARGB, juce::jmax (1, (int) std::ceil (r.getWidth() * scale)),
                           juce::jmax (1, (int) std::ceil (r.getHeight() * scale)), true);
        {
            juce::Graphics lg (layer);
            lg.addTransform (juce::AffineTransform::scale (scale));
            juce::Path shape;
            shape.addRoundedRectangle (0.0f, 0.0f, r.getWidth(), r.getHeight(), corner);
            drawGrainTexture (lg, shape, colour, opacity, phase);
        }
        found = layers.emplace (key, std::move (layer)).first;
    }

    juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality); // a copy to the nearest pixel
    g.drawImageTransformed (found->second, juce::AffineTransform::scale (1.0f / scale).translated (r.getX(), r.getY()));
}
}
