#include "ui/skins/LayerCache.h"

#include <gtest/gtest.h>

namespace
{
juce::Image render (float scale, juce::Point<float> origin, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.addTransform (juce::AffineTransform::translation (origin.x, origin.y));
    draw (g);
    return image;
}

int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(), p.getAlpha() - q.getAlpha() })
                largest = std::max (largest, std::abs (d));
        }
    return largest;
}

void shape (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (juce::Colours::orange, 10, 10, juce::Colours::darkblue, 60, 50, false));
    g.fillRoundedRectangle (10.0f, 10.0f, 50.0f, 40.0f, 8.0f);
}
}

// A cached layer is the same picture as the drawing itself where it lands on whole pixels,
// and follows the area it is asked for.
TEST (LayerCache, DrawsWhatItsPaintDraws)
{
    ui::LayerCache cache;
    for (float scale : { 1.0f, 2.0f, 2.5f })
    {
        auto direct = render (scale, { 4, 6 }, shape);
        auto cached = render (scale, { 4, 6 }, [&] (juce::Graphics& g) { cache.draw (g, { 8, 8, 56, 46 }, "shape", shape); });
        EXPECT_LE (largestDifference (direct, cached), 2) << scale;
    }
    // Moved by whole units, the same layer is reused at its new place.
    const auto layers = cache.size();
    auto moved = render (2.0f, { 0, 0 }, [&] (juce::Graphics& g)
    {
        g.addTransform (juce::AffineTransform::translation (20, 10));
        cache.draw (g, { 8, 8, 56, 46 }, "shape", [] (juce::Graphics&) { FAIL() << "painted again"; });
    });
    EXPECT_EQ (cache.size(), layers);
    EXPECT_LE (largestDifference (moved, render (2.0f, { 20, 10 }, shape)), 2);
}

TEST (LayerCache, KeepsAtMostItsCountAndSize)
{
    ui::LayerCache byCount (3), bySize (100, 3 * 40 * 40 * 4);
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    for (int i = 0; i < 10; ++i)
    {
        byCount.draw (g, { 0, 0, 10, 10 }, juce::String (i), shape);
        bySize.draw (g, { 0, 0, 40, 40 }, juce::String (i), shape);
    }
    EXPECT_EQ (byCount.size(), 3u);
    EXPECT_EQ (bySize.size(), 3u);
}

// Bands of one colour stand for the gradient: within a level or two of it, and never a row left
// partly covered where two bands meet, wherever the rectangle's edges fall.
TEST (LayerCache, GradientBandsMatchTheGradientWithoutSeams)
{
    const juce::ColourGradient gradient (juce::Colour (0xffd75f3e), 0, 5, juce::Colour (0xfff3c272), 0, 65, false);
    for (float scale : { 1.0f, 1.5f, 2.5f })
        for (float offset : { 0.0f, 0.3f, 0.5f })
        {
            juce::Rectangle<float> r (5, 5 + offset, 60, 60);
            auto exact = render (scale, {}, [&] (juce::Graphics& g) { g.setGradientFill (gradient); g.fillRect (r); });
            auto bands = render (scale, {}, [&] (juce::Graphics& g) { ui::fillVerticalGradient (g, r, gradient); });
            const auto inside = (r * scale).reduced (1.0f).getSmallestIntegerContainer().reduced (1);
            int largest = 0;
            for (int y = inside.getY(); y < inside.getBottom(); ++y)
                for (int x = inside.getX(); x < inside.getRight(); x += 7)
                {
                    auto p = bands.getPixelAt (x, y), q = exact.getPixelAt (x, y);
                    ASSERT_EQ (p.getAlpha(), 255) << "seam at row " << y << " scale " << scale << " offset " << offset;
                    largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                          std::abs (p.getBlue() - q.getBlue()) });
                }
            EXPECT_LE (largest, 3) << scale << " " << offset;
        }

    // The rounded form: caps and middle meet without a seam either.
    auto rounded = render (2.5f, { 0.0f, 0.3f }, [&] (juce::Graphics& g) { ui::fillRoundedVerticalGradient (g, { 5, 5, 60, 60 }, 12, gradient); });
    for (int y = 20; y < 150; ++y)
        ASSERT_EQ (rounded.getPixelAt (87, y).getAlpha(), 255) << y;
}
