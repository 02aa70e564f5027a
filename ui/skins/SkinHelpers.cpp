/*
 * Computes the layout and does the drawing for buttons, pack cards, the waveform, fitted text and
 * grain. The button helpers build on one another: raisedButtonBody gives the rectangle from which
 * drawDropdownChevron and dropdownTextArea measure. drawCardCover fetches its picture through
 * packCoverImage and hands back the column left for text, while drawFittedText tries fonts from
 * makeFont until one fits. drawGrainTexture renders a tile the first time it meets a colour and
 * afterwards only repeats it.
 */
#include "ui/skins/SkinHelpers.h"

#include <BinaryData.h>

#include <map>

namespace ui
{
juce::String packCardCaption (const PackCardLook& card)
{
    // Tested before the count, so a pack that is not installed gets this caption whatever its
    // soundCount says.
    if (! card.installed)
        return "GET THIS PACK";
    if (card.soundCount <= 0)
        return "NOT FOUND: CLICK";
    return juce::String (card.soundCount) + " SOUNDS";
}

bool isDropdownButton (const juce::Button& button)
{
    return (bool) button.getProperties().getWithDefault ("dropdown", false);
}

juce::Rectangle<float> raisedButtonBody (const juce::Component& button, bool down)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    // A 40 by 20 button gives a body 38 wide and 16.5 high, from y 1 to 17.5, or 2 to 18.5 while
    // pressed, so it stays inside the component either way. The clamps keep tiny buttons from
    // giving negative sizes.
    return { 1.0f, 1.0f + (down ? 1.0f : 0.0f), juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, juce::jmax (0.0f, h - 2.0f) - 1.5f) };
}

void drawDropdownChevron (juce::Graphics& g, juce::Rectangle<float> body, juce::Colour colour)
{
    const float cx = body.getRight() - 11.0f, cy = body.getY() + body.getHeight() / 2.0f - 1.5f;
    juce::Path chevron;
    chevron.addTriangle (cx, cy, cx + 6.0f, cy, cx + 3.0f, cy + 3.5f);
    g.setColour (colour);
    g.fillPath (chevron);
}

juce::Rectangle<float> dropdownTextArea (juce::Rectangle<float> body)
{
    // The left edge is a fixed 9 in the component's own coordinates, not relative to the body. The
    // text ends 14 before the body's right edge and the chevron starts 11 before it, which leaves
    // a gap of 3: a body ending at 39 gives text from 9 to 25 and a chevron from 28.
    return { 9.0f, body.getY(), juce::jmax (0.0f, juce::jmax (0.0f, body.getRight() - 9.0f) - 14.0f), body.getHeight() };
}

void drawImageCentred (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area)
{
    // JUCE draws images with the opacity of the current fill, so a translucent colour set earlier
    // would otherwise fade the picture.
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    if (image.isValid())
        g.drawImage (image, area, juce::RectanglePlacement::centred);
}

juce::Rectangle<float> drawCardCover (juce::Graphics& g, const PackCardLook& card, juce::Rectangle<float> area,
                                      float cornerRadius, juce::Colour outline, bool dimmed)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto image = packCoverImage (card.id);
    // The square's side comes from the height alone: a card 100 by 36 gives a 24 unit cover and a
    // text column that starts at 34 and is 66 wide. A card too narrow for its cover returns a text
    // width of 0.
    const auto s = juce::jmax (0.0f, h - 12.0f);
    const juce::Rectangle<float> cover (x + 6.0f, y + 6.0f, s, s);

    if (image.isValid())
    {
        // The clip has to end before the outline is drawn: that line straddles the cover's edge,
        // and its outer half would be cut off.
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addRoundedRectangle (cover, cornerRadius);
        g.reduceClipRegion (clip);
        g.setOpacity (dimmed ? 0.4f : 1.0f);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (image, cover, juce::RectanglePlacement::fillDestination);
    }

    g.setColour (outline);
    g.drawRoundedRectangle (cover, cornerRadius, 0.8f);

    const auto textLeft = x + 6.0f + s + 4.0f;
    return { textLeft, y, juce::jmax (0.0f, x + w - textLeft), h };
}

void drawWaveform (juce::Graphics& g, const std::vector<float>& peaks, juce::Rectangle<float> area,
                   float position, juce::Colour colour, juce::Colour dimColour)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto n = (int) peaks.size();

    // A single peak would make dx below divide by zero, so fewer than two give a flat centre line
    // instead.
    if (n < 2)
    {
        if (w > 0.0f)
        {
            g.setColour (dimColour);
            g.fillRect (juce::Rectangle<float> (x, (float) juce::roundToInt (y + h / 2.0f), w, 1.0f));
        }
        return;
    }

    const auto cy = y + h / 2.0f, hh = h / 2.0f, dx = w / (float) (n - 1);
    // The path runs along the top from left to right and back along the bottom, mirroring each
    // peak about the centre. The floor of 0.02 keeps silence visible: in an area 40 high a peak of
    // 0.5 reaches 10 up and down, and a silent one 0.4.
    juce::Path path;
    path.startNewSubPath (x, cy);
    for (int i = 0; i < n; ++i)
        path.lineTo (x + (float) i * dx, cy - juce::jmax (peaks[(size_t) i], 0.02f) * hh);
    for (int i = n - 1; i >= 0; --i)
        path.lineTo (x + (float) i * dx, cy + juce::jmax (peaks[(size_t) i], 0.02f) * hh);
    path.closeSubPath();

    if (position < 0.0f)
    {
        g.setColour (colour);
        g.fillPath (path);
        return;
    }

    // The same path is filled twice through two clips that meet at the playhead, so both parts
    // line up. With x 10, w 100 and position 0.25, the bright part covers 10 to 35 and the dim
    // part 35 to 110. A negative position, handled above, means no playhead.
    const auto px = x + w * position;
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (juce::roundToInt (juce::jmin (px, x)), juce::roundToInt (y),
                            juce::roundToInt (juce::jmax (0.0f, px - x)), juce::roundToInt (h));
        g.setColour (colour);
        g.fillPath (path);
    }
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (juce::roundToInt (px), juce::roundToInt (y),
                            juce::roundToInt (juce::jmax (0.0f, x + w - px)), juce::roundToInt (h));
        g.setColour (dimColour);
        g.fillPath (path);
    }
    if (h > 0.0f)
    {
        g.setColour (colour);
        g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (px), y, 1.0f, h));
    }
}

float drawFittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      const juce::String& typefaceName, const juce::String& styleName,
                      float maxHeight, float minHeight, juce::Colour colour)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth();
    g.setColour (colour);

    if (maxHeight >= minHeight)
    {
        for (auto height = maxHeight; height >= minHeight; height -= 1.0f)
        {
            const auto font = makeFont (typefaceName, height, styleName);
            if (w >= font.getStringWidthFloat (text))
            {
                g.setFont (font);
                g.drawText (text, juce::Rectangle<float> (x, y, w, juce::jmax (0.0f, height + 2.0f)),
                            juce::Justification::centredLeft, false);
                return y + height + 2.0f;
            }
        }
    }

    // Reached when no height fitted, or at once when maxHeight is below minHeight. The scale of
    // 1.0 forbids squeezing the letters. With minHeight 8 the returned y is 19.2 below the top.
    g.setFont (makeFont (typefaceName, minHeight, styleName));
    g.drawFittedText (text, juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w),
                      juce::roundToInt (juce::jmax (0.0f, minHeight * 2.4f)), juce::Justification::topLeft, 2, 1.0f);
    return y + minHeight * 2.4f;
}

juce::String unitLabelText (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, " ", ""); // keeps the empty tokens of doubled spaces

    for (auto& token : tokens)
    {
        if (token.containsAnyOf ("0123456789"))
            continue;
        token = token.equalsIgnoreCase ("db") ? juce::String ("dB") : token.toLowerCase();
    }
    return tokens.joinIntoString (" ");
}

namespace
{
// The tile covers 64 by 64 units at four pixels per unit. The fixed seed makes the strokes fall in
// the same places for every colour, and reordering the nextFloat calls would change the pattern.
// Each stroke is drawn at nine shifts of 64, so one that leaves an edge re-enters at the opposite
// one and the tile repeats without seams.
juce::Image renderGrainTile (juce::Colour colour)
{
    juce::Image tile (juce::Image::ARGB, 256, 256, true);
    juce::Graphics g (tile);
    g.addTransform (juce::AffineTransform::scale (4.0f));

    juce::Random random (7);
    for (int stroke = 0; stroke < 819; ++stroke)
    {
        const auto sx = random.nextFloat() * 64.0f;
        const auto sy = random.nextFloat() * 64.0f;
        const auto length = random.nextFloat() * 1.8f + 0.6f;
        const auto thickness = random.nextFloat() * 0.35f + 0.35f;
        const auto alpha = random.nextFloat() * 0.6f + 0.4f;

        g.setColour (colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f))));
        for (auto ox : { -64.0f, 0.0f, 64.0f })
            for (auto oy : { -64.0f, 0.0f, 64.0f })
                g.drawLine (sx + ox, sy + oy, sx + ox + 0.55f * length, sy + oy - length, thickness);
    }
    return tile;
}
}

void drawGrainTexture (juce::Graphics& g, const juce::Path& area, juce::Colour colour, float opacity,
                       juce::Point<float> offset)
{
    // One tile per colour ever used, kept for the program's life; message thread only.
    static std::map<juce::uint32, juce::Image> tiles;

    auto found = tiles.find (colour.getARGB());
    if (found == tiles.end())
        found = tiles.emplace (colour.getARGB(), renderGrainTile (colour)).first;

    juce::Graphics::ScopedSaveState saved (g);
    // Scaling by 0.25 brings the 256 pixel tile back to 64 units. setFillType replaces the whole
    // fill, so the opacity has to be set after it; it is rounded to 255ths, so 0.042 becomes
    // 11/255.
    g.setFillType (juce::FillType (found->second, juce::AffineTransform::scale (0.25f).translated (offset)));
    g.setOpacity ((float) juce::jlimit (0, 255, juce::roundToInt (opacity * 255.0f)) / 255.0f);
    g.fillPath (area);
}

juce::Image packCoverImage (const juce::String& packId)
{
    struct Cover
    {
        const char* id;
        const char* data;
        int size;
    };
    static const Cover covers[] {
        { "starter", BinaryData::coverstarter_png, BinaryData::coverstarter_pngSize },
        { "vol1", BinaryData::covervol1_png, BinaryData::covervol1_pngSize },
        { "vol2", BinaryData::covervol2_png, BinaryData::covervol2_pngSize },
        { "vol3", BinaryData::covervol3_png, BinaryData::covervol3_pngSize },
        { "vol4", BinaryData::covervol4_png, BinaryData::covervol4_pngSize },
        { "vol5", BinaryData::covervol5_png, BinaryData::covervol5_pngSize },
        { "vol6", BinaryData::covervol6_png, BinaryData::covervol6_pngSize },
        { "vol7", BinaryData::covervol7_png, BinaryData::covervol7_pngSize },
        { "vol8", BinaryData::covervol8_png, BinaryData::covervol8_pngSize },
    };

    // ImageCache can hand back the decoded picture again, so asking on every repaint need not
    // decode the PNG each time.
    for (const auto& cover : covers)
        if (packId == cover.id)
            return juce::ImageCache::getFromMemory (cover.data, cover.size);
    return {};
}
}
