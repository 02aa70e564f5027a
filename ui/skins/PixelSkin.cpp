/*
 * Draws the editor's parts in three colours, each from the rectangle and value record it is given.
 * The skin holds only its look-and-feel and the logo image, so what is drawn depends on the
 * arguments and not on earlier calls. Most parts follow one order: shadow, opaque face, frame,
 * then text and details on top. The functions that return light bounds repeat the drawing
 * arithmetic, so that callers can locate a light without drawing it.
 */
#include "ui/skins/PixelSkin.h"

#include "ui/skins/PixelLookAndFeel.h"
#include "ui/skins/SkinHelpers.h"

namespace ui
{
namespace
{
class PixelSkin : public Skin
{
public:
    // The costly per-pixel rendering happens once here; drawLogo then only copies the image.
    PixelSkin() : logo (makePixelLogo()) {}

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        g.setColour (pixelInk);
        g.fillRect (area);
    }

    // Only the top-left corner of the box counts: the image is drawn at its own 46 x 40 size,
    // neither fitted nor centred.
    void drawLogo (juce::Graphics& g, juce::Rectangle<int> box) override
    {
        // Nearest neighbour, so the pixels stay sharp however far the editor is scaled.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageAt (logo, box.getX(), box.getY());
    }

    void drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String& subtitle) override
    {
        drawPixelText (g, "ZTR-1", at.x, at.y, pixelSlate, 1);
        drawPixelText (g, subtitle, at.x, at.y + 12, pixelPaper, 2);
    }

    juce::Rectangle<int> drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                                    bool emphasised) override
    {
        const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
        // Height of the title strip including its rule, cut down for panels lower than 11 units.
        const auto t = juce::jmin (h, 11);

        // The shadow falls outside area, four units right and down, so the caller has to leave
        // room for it. Only its visible part is filled, which relies on the paper, frame and
        // content below covering all of area.
        fillPixelShadow (g, area, 4, pixelSlate);
        g.setColour (pixelPaper);
        // The emphasised content is filled in ink below: paper only where it stays paper.
        g.fillRect (emphasised ? area.withHeight (juce::jmin (h, t + 1)) : area);
        g.setColour (pixelInk);
        g.drawRect (area, 1);
        g.fillRect (x, y + t - 1, w, 1);
        drawPixelText (g, title, x + 4, y + 2, pixelInk, 1);

        // Leaves the one-unit frame free on the sides and bottom, and one paper row below the
        // rule. With h = 100 the content starts at y + 12 and is 87 high, ending just above the
        // bottom frame row.
        const juce::Rectangle<int> content (x + 1, y + t + 1, juce::jmax (0, w - 2), juce::jmax (0, h - t - 2));
        if (emphasised)
        {
            g.setColour (pixelInk);
            g.fillRect (content);
        }
        return content;
    }

    void drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenLook& look) override
    {
        const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
        g.setColour (pixelInk);
        g.fillRect (area);

        const auto tw = juce::jmax (0, w - 18), tx = x + 9;

        // Message mode replaces the whole screen, lights included, so it is tested before anything
        // else.
        if (! look.lines.isEmpty())
        {
            for (int k = 0; k < look.lines.size(); ++k)
                drawPixelText (g, look.lines[k], tx, y + 8 + 11 * k, k == 0 ? pixelPaper : pixelSlate, 1);
            return;
        }

        if (look.name.isEmpty())
        {
            if (look.fileMissing)
                drawPixelText (g, "FILE MISSING", tx, y + 9, pixelPaper, 2);
            else
                drawPixelText (g, "NO SOUND", tx, y + 9, pixelSlate, 2);
            return;
        }

        // The name is broken to the same width the waveform uses. Line spacing grows with the cell
        // size: two lines at cell 1 are 9 units apart.
        const auto name = splitScreenName (look.name, tw);
        for (int k = 0; k < name.lines.size(); ++k)
            drawPixelText (g, name.lines[k], tx, y + 9 + 9 * name.cell * k, pixelPaper, name.cell);

        // The waveform gets what remains after 32 units above for the name and 25 below for lights
        // and status. With h = 120, wh is 63 and the middle line lies 31 below wy.
        const auto wy = y + 32, wh = juce::jmax (0, h - 57), hh = wh / 2, cy = wy + hh;
        const auto hasPlayhead = look.position >= 0.0f;
        const auto p = hasPlayhead ? juce::roundToInt ((float) tw * look.position) : 0;

        g.setColour (pixelSlate);
        g.fillRect (tx, cy, tw, 1);

        const auto m = (int) look.waveform.size();
        if (tw > 0 && m > 0)
        {
            PixelCells played, rest;
            for (int i = 0; i < tw; ++i)
            {
                // Each column picks one waveform point: with 200 points on 100 columns, column 10
                // shows point 20. The index stays below m because i is below tw, and the 64-bit
                // product cannot overflow on the way.
                const auto v = look.waveform[(size_t) ((juce::int64) i * m / tw)];
                const auto a = juce::roundToInt ((float) (hh - 1) * v);
                // Bars mirror around the middle line: hh = 31 and v = 0.5 give a = 15, a bar 30
                // high. Without a playhead all bars take the bright colour, otherwise just those
                // left of it.
                if (a > 0)
                    (! hasPlayhead || i < p ? played : rest).add (tx + i, cy - a, 1, 2 * a);
            }
            played.fill (g, pixelPaper);
            rest.fill (g, pixelSlate);
        }

        if (hasPlayhead)
        {
            g.setColour (pixelPaper);
            g.fillRect (tx + p, wy, 1, wh);
        }

        // The same arithmetic as screenLightBounds; change one and the other must follow, or the
        // reported bounds miss the drawn light.
        const auto ly = y + juce::jmax (0, h - 16) - 3;
        // Indexed by the value of Light, so the order must stay lock, mute, solo.
        const bool on[] { look.locked, look.muted, look.soloed };
        for (auto light : allLights)
        {
            const auto i = (int) light;
            drawPixelLight (g, x + 9 + 14 * i, ly, *lightLetter (light), on[i], pixelInk, on[i] ? pixelPaper : pixelSlate);
        }

        const auto status = look.fileMissing ? juce::String ("FILE MISSING") : look.message;
        if (status.isNotEmpty())
        {
            const auto n = status.length();
            // Right-aligned to end 9 units before the edge. "FILE MISSING" has 12 characters and
            // is 71 wide, so with w = 200 it runs from x + 120 to x + 191. The y offset is two
            // below the top of the lights, which centres the text on them.
            drawPixelText (g, status, x + (w > 18 ? w - 9 : 9) - 6 * n + 1, y + (h > 16 ? h - 17 : -1),
                           look.fileMissing ? pixelPaper : pixelSlate, 1);
        }
    }

    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> area, Light light) override
    {
        return { area.getX() + 9 + 14 * (int) light, area.getY() + juce::jmax (0, area.getHeight() - 16) - 3, 11, 11 };
    }

    void drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) override
    {
        const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

        auto face = pixelInk, ink = pixelPaper, noteColour = pixelSlate;
        // Lit outranks selected, so a hit shows on the selected pad too; the frame below still
        // tells the two apart.
        if (look.lit)
            face = pixelSlate, ink = pixelInk, noteColour = pixelInk;
        else if (look.selected)
            face = pixelPaper, ink = pixelInk, noteColour = pixelInk;

        fillPixelShadow (g, area, 2, pixelSlate);
        g.setColour (face);
        g.fillRect (area);
        g.setColour (look.selected ? pixelInk : pixelSlate);
        g.drawRect (area, 1);

        // Dimming applies only on the dark ink face. On a lit pad the face itself is slate, and a
        // slate number would vanish.
        const auto dimmed = (look.silenced || look.empty) && ! look.lit && ! look.selected;
        // Padded to two digits, so pad 3 reads "03".
        drawPixelText (g, juce::String (look.number).paddedLeft ('0', 2), x + 5, y + 5, dimmed ? pixelSlate : ink, 2);
        drawPixelText (g, look.noteName, x + 5, y + h - 11, noteColour, 1);

        const bool on[] { look.locked, look.muted, look.soloed };
        for (auto light : allLights)
        {
            const auto box = padLightBounds (area, light);
            drawPixelLight (g, box.getX(), box.getY(), *lightLetter (light), on[(int) light], face, ink);
        }

        if (look.hovered && ! look.selected)
            drawDottedFrame (g, { x + 3, y + 3, juce::jmax (0, w - 6), juce::jmax (0, h - 6) });
    }

    juce::Rectangle<int> padLightBounds (juce::Rectangle<int> area, Light light) override
    {
        // Boxes of 11 with one unit between them. The third ends at w - 38 + 24 + 11 = w - 3, the
        // same margin as at the bottom.
        return { area.getX() + area.getWidth() - 38 + 12 * (int) light, area.getY() + area.getHeight() - 14, 11, 11 };
    }

    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification,
                    bool secondary, bool onEmphasis) override
    {
        const auto colour = secondary ? pixelSlate : onEmphasis ? pixelPaper : pixelInk;
        const auto tw = pixelTextWidth (text.length());
        // Tested bit by bit because a justification combines horizontal and vertical flags. Only
        // the horizontal ones matter here: text is vertically centred in any case, and
        // left-aligned when neither bit is set. It is not shortened to fit the area.
        const auto flags = justification.getFlags();
        auto left = area.getX();
        if ((flags & juce::Justification::horizontallyCentred) != 0)
            left = area.getX() + area.getWidth() / 2 - tw / 2;
        else if ((flags & juce::Justification::right) != 0)
            left = area.getX() + area.getWidth() - tw;
        drawPixelText (g, text, left, area.getY() + area.getHeight() / 2 - 3, colour, 1);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& card) override
    {
        const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

        fillPixelShadow (g, area, 2, pixelSlate);
        g.setColour (card.playing ? pixelInk : pixelPaper);
        g.fillRect (area);
        g.setColour (pixelInk);
        g.drawRect (area, 1);

        const auto s = juce::jmax (0, h - 10);
        const juce::Rectangle<int> cover (x + 5, y + 5, s, s);
        const auto image = packCoverImage (card.id);
        if (image.isValid())
        {
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            // Opacity is state of the Graphics object and outlasts the image, so it is set back
            // right after drawing.
            g.setOpacity (card.installed ? 1.0f : 0.4f);
            g.drawImage (image, cover.toFloat(), juce::RectanglePlacement::fillDestination);
            g.setOpacity (1.0f);
        }
        else
        {
            const auto a = card.playing ? pixelSlate : pixelSlate.brighter (0.3f);
            const auto b = card.playing ? pixelInk.brighter (0.4f) : pixelPaper;
            PixelCells cells;
            // Starting each row at py % 2 staggers the cells into a checkerboard. Only half the
            // squares are collected; the fill with b supplies the others.
            for (int py = 0; py < s; ++py)
                for (int px = py % 2; px < s; px += 2)
                    cells.add (cover.getX() + px, cover.getY() + py, 1, 1);
            g.setColour (b);
            g.fillRect (cover);
            cells.fill (g, a);
        }
        g.setColour (card.playing ? pixelPaper : pixelInk);
        g.drawRect (cover, 1);

        // Text starts 7 units right of the cover, or at a fixed inset when the card is too low to
        // have one. The room ends 4 units before the card's edge.
        const auto tx = s > 0 ? x + h + 2 : x + 12;
        const auto room = x + w - tx - 4;
        const auto text = card.playing ? pixelPaper : pixelInk;

        // Width at cell 2 is 12 per character less the trailing gap of 2, so 10 characters need
        // 118. The smaller title starts 4 lower, which keeps both sizes centred on the same
        // height.
        if (12 * card.title.length() - 2 <= room)
            drawPixelText (g, card.title, tx, y + 8, text, 2);
        else
            drawPixelText (g, card.title, tx, y + 12, text, 1);

        // A caption too long for the card wraps; its second line takes the place of "PLAYING",
        // so on the playing card (the current pack with no sounds found) it is shortened instead.
        const auto caption = card.playing ? juce::StringArray (fitPixelText (packCardCaption (card), room))
                                          : wrapPixelCaption (packCardCaption (card), room);
        const auto captionColour = card.playing ? pixelSlate : pixelSlate.darker (0.3f);
        drawPixelText (g, caption[0], tx, y + 27, captionColour, 1);
        if (caption.size() > 1)
            drawPixelText (g, caption[1], tx, y + 38, captionColour, 1);

        if (card.playing)
            drawPixelText (g, "PLAYING", tx, y + 38, pixelPaper, 1);

        if (card.hovered && ! card.playing)
            drawDottedFrame (g, { x + 2, y + 2, juce::jmax (0, w - 4), juce::jmax (0, h - 4) });
    }

    // Unlit draws only the frame and does not clear the inside, so the background must be
    // repainted before a lit light can go dark.
    void drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit) override
    {
        g.setColour (pixelSlate);
        g.drawRect (area, 1);
        if (lit)
        {
            g.setColour (pixelPaper);
            g.fillRect (area.getX() + 1, area.getY() + 1, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, area.getHeight() - 2));
        }
    }

private:
    // Owned by the skin, so the reference from getLookAndFeel ends with it; components must let go
    // of it before the skin is destroyed.
    PixelLookAndFeel lookAndFeel;
    juce::Image logo;
};
}

// The caller owns the result. Each call renders the logo anew, so keep the skin rather than making
// one per paint.
std::unique_ptr<Skin> makePixelSkin()
{
    return std::make_unique<PixelSkin>();
}
}
