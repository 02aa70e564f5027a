/*
 * Draws into an off-screen ARGB image and answers questions about its pixels in canvas units.
 * render() stores the area and scale with the image, and the queries use them to turn a canvas
 * point into a pixel: subtract the area's origin, then multiply by the scale. The bounds queries
 * go the other way. The colour comparisons work on plain colours and need no image.
 */
#include "support/SkinProbe.h"

#include <cmath>

namespace test
{
namespace
{
double linear (juce::uint8 channel)
{
    const double c = channel / 255.0;
    // Undoes the sRGB transfer curve: channels up to 10 (10 / 255 = 0.0392) take the straight
    // segment, higher ones the power curve.
    return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
}

double luminance (juce::Colour c)
{
    return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
}
}

bool sameColour (juce::Colour actual, juce::uint32 expectedArgb, int tolerance)
{
    const juce::Colour expected (expectedArgb);
    // The 8-bit channels are promoted to int before subtracting, so a negative difference does not
    // wrap.
    return std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance
        && std::abs (actual.getRed() - expected.getRed()) <= tolerance
        && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

Canvas render (juce::Rectangle<float> area, float scale, const std::function<void (juce::Graphics&)>& draw)
{
    Canvas canvas;
    canvas.scale = scale;
    canvas.area = area;
    canvas.image = juce::Image (juce::Image::ARGB, juce::roundToInt (area.getWidth() * scale),
                                juce::roundToInt (area.getHeight() * scale), true);
    juce::Graphics g (canvas.image);
    // Translation comes before scaling, so the area's corner lands on pixel 0: with the area at x
    // 18 and scale 2, canvas x 20 is drawn at pixel 4.
    g.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (scale));
    draw (g);
    return canvas;
}

juce::Colour Canvas::at (float x, float y) const
{
    // Floor, not a bare cast, which would pull a point just left of the area into column 0;
    // outside the image the result is transparent.
    return image.getPixelAt ((int) std::floor ((x - area.getX()) * scale), (int) std::floor ((y - area.getY()) * scale));
}

static juce::Rectangle<int> pixelsOf (const Canvas& c, juce::Rectangle<float> r)
{
    // Rounds outwards so that partly covered pixels count: 10.25 to 11.25 from the area's left at
    // scale 2 is 20.5 to 22.5, hence pixels 20, 21 and 22.
    const auto p = r.translated (-c.area.getX(), -c.area.getY()) * c.scale;
    return juce::Rectangle<int>::leftTopRightBottom ((int) std::floor (p.getX()), (int) std::floor (p.getY()),
                                                     (int) std::ceil (p.getRight()), (int) std::ceil (p.getBottom()))
        .getIntersection (c.image.getBounds());
}

int Canvas::maxAlpha (juce::Rectangle<float> r) const
{
    int best = 0;
    const auto p = pixelsOf (*this, r);
    for (int y = p.getY(); y < p.getBottom(); ++y)
        for (int x = p.getX(); x < p.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());
    return best;
}

int Canvas::inkCount (juce::Rectangle<float> r, int alphaThreshold) const
{
    int count = 0;
    const auto p = pixelsOf (*this, r);
    for (int y = p.getY(); y < p.getBottom(); ++y)
        for (int x = p.getX(); x < p.getRight(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > alphaThreshold ? 1 : 0;
    return count;
}

juce::Rectangle<float> Canvas::inkBounds (int alphaThreshold) const
{
    juce::Rectangle<int> bounds;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > alphaThreshold)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = any ? bounds.getUnion (pixel) : pixel;
                any = true;
            }
    // Pixel (4, 6) alone, at scale 2 with the area at (18, 72), gives a 0.5 unit square at (20,
    // 75).
    return any ? bounds.toFloat() / scale + area.getPosition() : juce::Rectangle<float>();
}

juce::Rectangle<float> Canvas::differenceBounds (const Canvas& other) const
{
    juce::Rectangle<int> bounds;
    bool any = false;
    // Pixels are paired by index, so both canvases must share area and scale.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != other.image.getPixelAt (x, y))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = any ? bounds.getUnion (pixel) : pixel;
                any = true;
            }
    return any ? bounds.toFloat() / scale + area.getPosition() : juce::Rectangle<float>();
}

double contrastRatio (juce::Colour a, juce::Colour b)
{
    const double la = luminance (a), lb = luminance (b);
    // Lighter over darker, so argument order does not matter: white on black is 1.05 / 0.05 = 21.
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

void keepSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("ZTR_SNAPSHOT_DIR", {});
    if (folder.isEmpty())
        return;
    juce::File (folder).createDirectory();
    juce::FileOutputStream out (juce::File (folder).getChildFile (name + ".png"));
    // The stream opens an existing file at its end; rewinding and truncating makes a rerun replace
    // the old picture.
    out.setPosition (0);
    out.truncate();
    juce::PNGImageFormat().writeImageToStream (image, out);
}
}
