#include "ui/skins/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui
{
void LayerCache::draw (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& key,
                       const std::function<void (juce::Graphics&)>& paint, juce::Rectangle<float> hole,
                       juce::Rectangle<float> secondHole)
{
    auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    auto width = (int) std::ceil (area.getWidth() * scale - 0.001f);
    auto height = (int) std::ceil (area.getHeight() * scale - 0.001f);

    // Nothing sensible to cache (odd transforms, empty or huge areas): draw directly.
    if (! std::isfinite (scale) || scale <= 0.0f || width <= 0 || height <= 0 || (juce::int64) width * height > 4000000)
    {
        paint (g);
        return;
    }

    auto fullKey = key + "|" + juce::String (area.getWidth(), 3) + "x" + juce::String (area.getHeight(), 3)
                 + "@" + juce::String (scale, 4);
    auto found = std::find_if (layers.begin(), layers.end(), [&] (const Layer& l) { return l.key == fullKey; });
    if (found == layers.end())
    {
        const auto size = (size_t) width * (size_t) height * 4;
        while (! layers.empty() && (layers.size() >= limit || bytes + size > byteLimit))
        {
            auto oldest = std::min_element (layers.begin(), layers.end(),
                                            [] (const Layer& a, const Layer& b) { return a.lastUse < b.lastUse; });
            bytes -= (size_t) oldest->image.getWidth() * (size_t) oldest->image.getHeight() * 4;
            layers.erase (oldest);
        }
        juce::Image image (juce::Image::ARGB, width, height, true);
        {
            juce::Graphics layer (image);
            layer.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (scale));
            paint (layer);
        }
        bytes += size;
        layers.push_back ({ fullKey, image, 0 });
        found = layers.end() - 1;
    }
    found->lastUse = ++uses;

    // At one image pixel per device pixel the copy is a plain blit to the nearest pixel.
    juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    for (auto h : { hole, secondHole })
        if (! h.isEmpty())
            g.excludeClipRegion (juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (h.getX()), (int) std::ceil (h.getY()),
                                                                           (int) std::floor (h.getRight()), (int) std::floor (h.getBottom())));
    g.drawImageTransformed (found->image, juce::AffineTransform::scale (1.0f / scale).translated (area.getX(), area.getY()));
}

void LayerCache::clear()
{
    layers.clear();
    bytes = 0;
}

juce::String padStateKey (const PadLook& look)
{
    juce::String flags;
    for (bool flag : { look.selected, look.lit, look.hovered, look.locked, look.muted, look.soloed, look.silenced, look.empty })
        flags << (flag ? "1" : "0");
    return "pad " + juce::String (look.number) + " " + look.noteName + " " + flags;
}

juce::String padLayerKey (const PadLook& look)
{
    // FNV-1a over the peaks' bits: two looks with the same waveform give the same key.
    juce::uint64 hash = 14695981039346656037ull;
    for (auto peak : look.waveform)
    {
        juce::uint32 bits;
        std::memcpy (&bits, &peak, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    return padStateKey (look) + " " + juce::String::toHexString ((juce::int64) hash) + " " + juce::String ((int) look.waveform.size());
}

void fillVerticalGradient (juce::Graphics& g, juce::Rectangle<float> r, const juce::ColourGradient& vertical)
{
    auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    auto rows = (int) std::ceil (r.getHeight() * (std::isfinite (scale) && scale > 0.0f ? scale : 1.0f));
    if (rows <= 0 || r.getWidth() <= 0.0f)
        return;
    auto y1 = vertical.point1.y, span = vertical.point2.y - vertical.point1.y;
    auto colourAt = [&] (float y) { return vertical.getColourAtPosition (span != 0.0f ? (y - y1) / span : 0.0); };

    // Rows whose colours stay within one level of the band's first row share one band, in the
    // colour of its middle: no visible step, and far fewer fills for a steep gradient.
    auto rowHeight = r.getHeight() / (float) rows;
    auto rowColour = [&] (int row) { return colourAt (r.getY() + ((float) row + 0.5f) * rowHeight); };
    auto close = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1
            && std::abs (a.getBlue() - b.getBlue()) <= 1 && a.getAlpha() == b.getAlpha();
    };
    for (int start = 0; start < rows;)
    {
        auto first = rowColour (start);
        int end = start + 1;
        while (end < rows && close (rowColour (end), first))
            ++end;
        // Each band reaches a row into the next, which paints over it: the rows at a band's
        // edge are never left partly covered, whatever pixel the rectangle's edges fall on.
        auto top = r.getY() + (float) start * rowHeight;
        auto bottom = end < rows ? juce::jmin (r.getBottom(), r.getY() + (float) (end + 1) * rowHeight) : r.getBottom();
        g.setColour (rowColour ((start + end - 1) / 2));
        g.fillRect (juce::Rectangle<float> (r.getX(), top, r.getWidth(), bottom - top));
        start = end;
    }
}

void fillCross (juce::Graphics&, juce::Rectangle<float> wide, juce::Rectangle<float> tall,
                const std::function<void (juce::Rectangle<float>)>& fill)
{
    if (! wide.isEmpty())
        fill (wide);
    if (tall.getY() < wide.getY())
        fill (tall.withBottom (wide.getY()));
    if (tall.getBottom() > wide.getBottom())
        fill (tall.withTop (wide.getBottom()));
}

void fillRoundedVerticalGradient (juce::Graphics& g, juce::Rectangle<float> r, float cornerSize,
                                  const juce::ColourGradient& vertical)
{
    auto corner = juce::jmin (cornerSize, r.getWidth() / 2.0f, r.getHeight() / 2.0f);
    if (r.getHeight() < 4.0f * corner + 2.0f)
    {
        g.setGradientFill (vertical);
        g.fillRoundedRectangle (r, corner);
        return;
    }
    // The caps are a corner high, over which the gradient barely changes: each is one colour.
    // The middle overlaps them by a unit, so no seam shows where they meet.
    auto colourAt = [&] (float y)
    {
        auto span = vertical.point2.y - vertical.point1.y;
        return vertical.getColourAtPosition (span != 0.0f ? (y - vertical.point1.y) / span : 0.0);
    };
    juce::Path top, bottom;
    top.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), corner, corner, corner, true, true, false, false);
    bottom.addRoundedRectangle (r.getX(), r.getBottom() - corner, r.getWidth(), corner, corner, corner, false, false, true, true);
    g.setColour (colourAt (r.getY() + corner / 2.0f));
    g.fillPath (top);
    g.setColour (colourAt (r.getBottom() - corner / 2.0f));
    g.fillPath (bottom);
    fillVerticalGradient (g, { r.getX(), r.getY() + corner - 1.0f, r.getWidth(), r.getHeight() - 2.0f * corner + 2.0f }, vertical);
}
}
