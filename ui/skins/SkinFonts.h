#pragma once

#include <juce_graphics/juce_graphics.h>

// The typefaces the skins name are not installed on Linux; makeFont maps each (family, style)
// onto a typeface embedded from freely licensed font files. Exposed for the tests and tools.
namespace ui
{
struct EmbeddedFace
{
    juce::String family;    // as the skins name it, e.g. "Avenir Next"
    juce::String style;     // e.g. "Demi Bold"
    juce::String resource;  // FontData resource it maps to
    float capHeight = 0.0f; // the family's cap height as a fraction of the font height
};

// Every (family, style) with an embedded face of its own.
const std::vector<EmbeddedFace>& embeddedFaces();

// The embedded face for a family and style, or nullptr when the family is not one of ours.
// A style the family lacks gives its face nearest in weight.
const EmbeddedFace* findEmbeddedFace (const juce::String& family, const juce::String& style);

// What makeFont multiplies the asked height by for that family and style (1 when not embedded).
float embeddedHeightFactor (const juce::String& family, const juce::String& style);
}
