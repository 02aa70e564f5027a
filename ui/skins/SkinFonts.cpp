/*
 * Turns the (family, style) names that skins use into fonts of the height they ask for, from a
 * table of faces embedded in FontData. findEmbeddedFace picks the table row, loadedFace creates
 * and measures its typeface once, and makeFont and embeddedHeightFactor both read that stored
 * result, so they agree on the scale. A pair with no usable row ends in a system font at the
 * unscaled height.
 */
#include "ui/skins/SkinFonts.h"
#include "ui/skins/SkinHelpers.h"

#include <FontData.h>

#include <cmath>
#include <map>

namespace ui
{
namespace
{
// Cap heights, as a fraction of the font height, that the skins' text sizes were designed
// for. Each embedded face is scaled so that its capitals come out this tall.
constexpr float condensedCaps = 0.62f, geometricCaps = 0.60f, roundedCaps = 0.64f, futuraCaps = 0.60f,
                monoCaps = 0.62f;

const juce::String monospacedFamily = juce::Font::getDefaultMonospacedFontName();

// The first match wins, so order matters: "Demi Bold" becomes "demibold" and gives 600 only
// because that test precedes plain "bold", and "ExtraLight" gives 200 before "light" could give
// 300. An empty or unknown style counts as 400.
int styleWeight (const juce::String& style)
{
    const auto s = style.toLowerCase().removeCharacters (" -_");
    if (s.contains ("thin")) return 100;
    if (s.contains ("extralight") || s.contains ("ultralight")) return 200;
    if (s.contains ("light")) return 300;
    if (s.contains ("medium")) return 500;
    if (s.contains ("demibold") || s.contains ("semibold")) return 600;
    if (s.contains ("extrabold") || s.contains ("ultrabold") || s.contains ("heavy")) return 800;
    if (s.contains ("black")) return 900;
    if (s.contains ("bold")) return 700;
    return 400;
}
}

const std::vector<EmbeddedFace>& embeddedFaces()
{
    static const std::vector<EmbeddedFace> faces {
        { "Avenir Next Condensed", "Demi Bold", "OpenSansCondBold_ttf", condensedCaps },
        { "Avenir Next Condensed", "Bold", "OpenSansCondBold_ttf", condensedCaps },
        { "Arial Rounded MT Bold", "Regular", "QuicksandBold_ttf", roundedCaps },
        { "Avenir Next", "Medium", "ManropeMedium_ttf", geometricCaps },
        { "Avenir Next", "Demi Bold", "ManropeSemiBold_ttf", geometricCaps },
        { "Avenir Next", "Bold", "ManropeBold_ttf", geometricCaps },
        { "Avenir Next", "Heavy", "ManropeExtraBold_ttf", geometricCaps },
        { "Futura", "Medium", "LeagueSpartanMedium_otf", futuraCaps },
        { "Futura", "Bold", "LeagueSpartanBold_otf", futuraCaps },
        { "Futura", "Condensed ExtraBold", "BebasNeueBold_otf", futuraCaps },
        { "Menlo", "Bold", "DejaVuSansMonoBold_ttf", monoCaps },
        { monospacedFamily, "Bold", "DejaVuSansMonoBold_ttf", monoCaps },
    };
    return faces;
}

const EmbeddedFace* findEmbeddedFace (const juce::String& family, const juce::String& style)
{
    const EmbeddedFace* best = nullptr;
    const auto wanted = styleWeight (style);
    // "Condensed" styles only match condensed faces, and the other way round.
    const auto condensed = style.containsIgnoreCase ("condensed");

    for (const auto& face : embeddedFaces())
    {
        if (face.family != family || face.style.containsIgnoreCase ("condensed") != condensed)
            continue;
        if (face.style == style)
            return &face;
        // Strictly nearer, so the earlier row wins a tie: "Futura" "Demi Bold" wants 600, Medium
        // (500) and Bold (700) are both 100 away, and Medium stays.
        if (best == nullptr || std::abs (styleWeight (face.style) - wanted) < std::abs (styleWeight (best->style) - wanted))
            best = &face;
    }

    // A family without condensed styles still gets a face: "Menlo" "Condensed Bold" matches no
    // row, then is looked up again as "Bold".
    if (best == nullptr && condensed)
        return findEmbeddedFace (family, style.replace ("Condensed", "", true).trim());
    return best;
}

namespace
{
struct LoadedFace
{
    juce::Typeface::Ptr typeface;
    float heightFactor = 1.0f;
};

// Cap height of the typeface's "H", as a fraction of its font height.
float measuredCapHeight (juce::Typeface& typeface)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions ("H", glyphs, offsets);
    juce::Path outline;
    if (glyphs.isEmpty() || ! typeface.getOutlineForGlyph (glyphs.getFirst(), outline) || outline.isEmpty())
        return 0.0f;
    return outline.getBounds().getHeight();
}

// Made once, on first use, and kept until the program ends; message thread only.
const LoadedFace* loadedFace (const EmbeddedFace& face)
{
    static std::map<juce::String, LoadedFace> loaded;

    auto found = loaded.find (face.resource);
    // A null typeface is stored too, so a resource that failed to load is not tried again.
    if (found != loaded.end())
        return found->second.typeface != nullptr ? &found->second : nullptr;

    LoadedFace result;
    int size = 0;
    if (auto* data = FontData::getNamedResource (face.resource.toRawUTF8(), size))
    {
        result.typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        if (result.typeface != nullptr)
        {
            // With a design cap height of 0.60 and a measured 0.72 the factor is 0.833: text asked
            // for at 12 is set at 10, and its capitals come out 10 * 0.72 = 7.2 tall, which is
            // 0.60 of 12. A face that cannot be measured keeps its size.
            const auto caps = measuredCapHeight (*result.typeface);
            result.heightFactor = caps > 0.0f ? face.capHeight / caps : 1.0f;
        }
    }
    // The key is the resource alone, so rows that share a resource must share a capHeight: the
    // first one loaded fixes the factor. Map nodes do not move, so returned pointers stay valid as
    // more faces are added.
    auto& stored = loaded.emplace (face.resource, result).first->second;
    return stored.typeface != nullptr ? &stored : nullptr;
}
}

float embeddedHeightFactor (const juce::String& family, const juce::String& style)
{
    if (auto* face = findEmbeddedFace (family, style))
        if (auto* loaded = loadedFace (*face))
            return loaded->heightFactor;
    return 1.0f;
}

juce::Font makeFont (const juce::String& typefaceName, float height, const juce::String& styleName)
{
    if (auto* face = findEmbeddedFace (typefaceName, styleName))
        if (auto* loaded = loadedFace (*face))
            return juce::Font (loaded->typeface).withHeight (height * loaded->heightFactor);

    const auto family = typefaceName.isEmpty() ? juce::Font::getDefaultSansSerifFontName() : typefaceName;
    return juce::Font (family, styleName.isEmpty() ? juce::String ("Regular") : styleName, height);
}
}
