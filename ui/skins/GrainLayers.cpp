/*
 * Paints grain in three forms: alone, over a filled rectangle, and over a filled rounded face.
 * Each form hands the shared surface cache a list of numbers that names the drawing and a lambda
 * that paints it with the rectangle's top left at 0, 0. Position therefore reaches the pattern
 * only through the tile phase, which is part of that list.
 */
#include "ui/skins/GrainLayers.h"

#include "ui/skins/SkinHelpers.h"

namespace ui
{
void GrainLayers::draw (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour colour, float opacity,
                        juce::Point<float> offset)
{
    // Without opacity there is no grain to show, so nothing is drawn; the other two methods go on,
    // since their fill is still needed.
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

void GrainLayers::drawOnGround (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour ground, juce::Colour colour,
                                float opacity, juce::Point<float> offset)
{
    if (r.isEmpty())
        return;

    const auto phase = SurfaceCache::tilePhase (offset, r.getTopLeft());
    const auto size = r.getBottomRight() - r.getTopLeft();
    // The leading -1 keeps these entries apart from those of draw, which start with a corner size,
    // and of drawSurface, which start with -2.
    surfaces.draw (g, r.getTopLeft(), size,
                   { -1.0, (double) ground.getARGB(), (double) colour.getARGB(), opacity, phase.x, phase.y },
                   [&] (juce::Graphics& surface)
                   {
                       // The fill takes the whole surface rather than the shape, so edge pixels
                       // get the ground colour too.
                       surface.fillAll (ground);
                       juce::Path shape;
                       shape.addRectangle (0.0f, 0.0f, size.x, size.y);
                       drawGrainTexture (surface, shape, colour, opacity, phase);
                   },
                   true);
}

void GrainLayers::drawSurface (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour face,
                               juce::Colour colour, float opacity, juce::Point<float> offset)
{
    if (r.isEmpty())
        return;

    const auto phase = SurfaceCache::tilePhase (offset, r.getTopLeft());
    const auto size = r.getBottomRight() - r.getTopLeft();
    surfaces.draw (g, r.getTopLeft(), size,
                   { -2.0, corner, (double) face.getARGB(), (double) colour.getARGB(), opacity, phase.x, phase.y },
                   [&] (juce::Graphics& surface)
                   {
                       juce::Path shape;
                       shape.addRoundedRectangle (0.0f, 0.0f, size.x, size.y, corner);
                       // Face and grain use the same path, so they share one rounded outline.
                       surface.setColour (face);
                       surface.fillPath (shape);
                       drawGrainTexture (surface, shape, colour, opacity, phase);
                   });
}
}
