#pragma once

#include "ui/skins/Skin.h"

#include <memory>

// The look of every pack without a skin of its own (Vol. 8 among them): pixel art in three
// colours, filled whole-unit rectangles and a 5 x 7 bitmap font.
namespace ui
{
std::unique_ptr<Skin> makePixelSkin();

const juce::Colour pixelInk { 0xff1f2a4d };
const juce::Colour pixelSlate { 0xff8fa3c8 };
const juce::Colour pixelPaper { 0xfff2ecd9 };

// Whole-unit cells of one colour, collected while a shape is worked out and filled together.
// (One fill per cell measured faster than one rectangle list at fractional window scales.)
class PixelCells
{
public:
    void add (int x, int y, int w, int h)
    {
        if (w > 0 && h > 0)
            cells.addWithoutMerging ({ (float) x, (float) y, (float) w, (float) h });
    }

    void fill (juce::Graphics& g, juce::Colour colour) const
    {
        if (cells.isEmpty())
            return;
        g.setColour (colour);
        for (const auto& r : cells)
            g.fillRect (r);
    }

private:
    juce::RectangleList<float> cells;
};

// The part of a drop shadow (the area moved by offset right and down) that an opaque face
// drawn over the area leaves visible: the same pixels as filling all of it first, with a
// fraction of the fill.
void fillPixelShadow (juce::Graphics&, juce::Rectangle<int> face, int offset, juce::Colour);

// Text in the pixel font, top-left at (x, y), each font cell cell x cell units; upper-cased.
// Returns the advance, 6 x cell per character.
int drawPixelText (juce::Graphics&, const juce::String& text, int x, int y, juce::Colour, int cell);

// Drawn width of n characters at cell 1: 6 n - 1 (0 for none).
inline int pixelTextWidth (int characters) { return characters > 0 ? 6 * characters - 1 : 0; }

// The text, or as much of it as fits in maxWidth at cell 1 followed by "..".
juce::String fitPixelText (const juce::String& text, int maxWidth);

// One 11 x 11 light box showing its letter ("L" as a padlock); shown inverted when on.
void drawPixelLight (juce::Graphics&, int x, int y, char letter, bool on, juce::Colour base, juce::Colour ink);

// The dotted hover frame around r.
void drawDottedFrame (juce::Graphics&, juce::Rectangle<int> r);

struct PixelScreenName
{
    juce::StringArray lines; // one or two
    int cell = 2;
};

// Fits a sound name to the screen's text width: one line at cell 2, else one or two at cell 1.
PixelScreenName splitScreenName (const juce::String& name, int width);

// A pack card's caption at cell 1 in maxWidth: one line, or two broken at the last space
// that lets the first fit.
juce::StringArray wrapPixelCaption (const juce::String& caption, int maxWidth);

// The 46 x 40 logo, rendered once by the skin.
juce::Image makePixelLogo();
}
