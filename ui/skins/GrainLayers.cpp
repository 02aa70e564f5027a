#include "ui/skins/GrainLayers.h"

#include "ui/skins/SkinHelpers.h"

namespace ui
{
void GrainLayers::draw (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour colour, float opacity,
                        juce::Point<float> offset)
{
    if (opacity <= 0.0f || r.isEmpty())
        return;

    const auto phase = SurfaceCache::tilePhase (offset, r.getTopLeft());
    const auto size = r.getBottomRight() - r.getTopLeft();
    surfaces.draw (g, r.getTopLeft(), size, { corner, (double) colour.getARGB(), opacity, phase.x, phase.y },
                   [&] (juce::Graphics& surface)
                   {
                       juce::Path shape;
                       shape.addRoundedRectangle (0.0f, 0.0f, size.x, size.y, corner);
                       drawGrainTexture (surface, shape, colour, opacity, phase);
                   });
}
}
