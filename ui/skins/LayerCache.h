#pragma once

#include "ui/skins/Skin.h"

#include <functional>
#include <vector>

namespace ui
{
// Costly drawing (soft shadows, large gradients, pictures scaled far down) rendered once at the
// resolution it is shown at, then copied pixel for pixel on every later paint. A layer is
// rendered again for a new size, scale or key; the least recently used layers are dropped
// beyond a fixed count or memory size, so switching window sizes does not grow it for ever.
class LayerCache
{
public:
    explicit LayerCache (size_t maxLayers = 48, size_t maxBytes = 32u << 20) : limit (maxLayers), byteLimit (maxBytes) {}

    // Draws what paint draws inside area (in the context's units) through a cached image. The
    // key must name everything the drawing depends on besides the area's size and the scale;
    // the area's position only moves the copy, so the key names it when the drawing depends on
    // where it sits.
    // Holes (in the same units) leave out of the copy what the caller paints over anyway.
    void draw (juce::Graphics&, juce::Rectangle<float> area, const juce::String& key,
               const std::function<void (juce::Graphics&)>& paint, juce::Rectangle<float> hole = {},
               juce::Rectangle<float> secondHole = {});

    size_t size() const noexcept { return layers.size(); }
    void clear();

private:
    struct Layer
    {
        juce::String key;
        juce::Image image;
        juce::uint64 lastUse = 0;
    };

    std::vector<Layer> layers;
    size_t limit, byteLimit, bytes = 0;
    juce::uint64 uses = 0;

    JUCE_DECLARE_NON_COPYABLE (LayerCache)
};

// A key naming everything a pad's look shows, for caching whole pads.
juce::String padLayerKey (const PadLook&);
// The same without the waveform, for pads that do not draw it.
juce::String padStateKey (const PadLook&);

// Fills the rectangle with a gradient that runs from top to bottom, as bands of one colour:
// solid fills cost a fraction of a gradient fill, and a vertical gradient is one colour per row.
void fillVerticalGradient (juce::Graphics&, juce::Rectangle<float> r, const juce::ColourGradient& vertical);

// Fills the union of a wide and a tall rectangle that share their centre (a rounded panel's
// plain middle) without painting their overlap twice: the wide one, then the tall one's ends.
void fillCross (juce::Graphics&, juce::Rectangle<float> wide, juce::Rectangle<float> tall,
                const std::function<void (juce::Rectangle<float>)>& fill);

// The same for a rounded rectangle: bands for its straight middle, gradient fills for its caps.
void fillRoundedVerticalGradient (juce::Graphics&, juce::Rectangle<float> r, float cornerSize,
                                  const juce::ColourGradient& vertical);
}
