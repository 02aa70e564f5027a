/*
 * Draws text, indicator lights, shadows and dotted frames out of square cells, and fits names and
 * captions to a width. A glyph is 5 cells wide and 7 high and each character advances 6, so n
 * characters span 6n - 1 cells; the fitting functions rest on that sum. Drawing collects its cells
 * first and fills them in one go with a single colour. Changing the glyph width or the gap means
 * changing the numbers in both the drawing and the fitting code.
 */
#include "ui/skins/PixelSkin.h"

#include <array>

namespace ui
{
namespace
{
using Glyph = std::array<const char*, 7>;

// The 5 x 7 font: "#" lit, "." dark, top row first. No lower case, no space.
const Glyph* findGlyph (juce::juce_wchar c)
{
    struct Entry
    {
        char character;
        Glyph rows;
    };

    // Built once, on the first call, and indexed by character code, so a lookup is a single array
    // read.
    static const std::array<const Glyph*, 128> table = [] {
        // Static because the table keeps pointers to these rows, which must outlive the lambda.
        static const Entry entries[] {
        { 'A', { ".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#" } },
        { 'B', { "####.", "#...#", "#...#", "####.", "#...#", "#...#", "####." } },
        { 'C', { ".###.", "#...#", "#....", "#....", "#....", "#...#", ".###." } },
        { 'D', { "####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####." } },
        { 'E', { "#####", "#....", "#....", "####.", "#....", "#....", "#####" } },
        { 'F', { "#####", "#....", "#....", "####.", "#....", "#....", "#...." } },
        { 'G', { ".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####" } },
        { 'H', { "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#" } },
        { 'I', { ".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###." } },
        { 'J', { "..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.." } },
        { 'K', { "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#" } },
        { 'L', { "#....", "#....", "#....", "#....", "#....", "#....", "#####" } },
        { 'M', { "#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#" } },
        { 'N', { "#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#" } },
        { 'O', { ".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." } },
        { 'P', { "####.", "#...#", "#...#", "####.", "#....", "#....", "#...." } },
        { 'Q', { ".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#" } },
        { 'R', { "####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#" } },
        { 'S', { ".####", "#....", "#....", ".###.", "....#", "....#", "####." } },
        { 'T', { "#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.." } },
        { 'U', { "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." } },
        { 'V', { "#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.." } },
        { 'W', { "#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#." } },
        { 'X', { "#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#" } },
        { 'Y', { "#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.." } },
        { 'Z', { "#####", "....#", "...#.", "..#..", ".#...", "#....", "#####" } },
        { '0', { ".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###." } },
        { '1', { "..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###." } },
        { '2', { ".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####" } },
        { '3', { "#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###." } },
        { '4', { "...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#." } },
        { '5', { "#####", "#....", "####.", "....#", "....#", "#...#", ".###." } },
        { '6', { "..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###." } },
        { '7', { "#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..." } },
        { '8', { ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###." } },
        { '9', { ".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.." } },
        { '[', { ".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###." } },
        { ']', { ".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###." } },
        { ':', { ".....", "..#..", "..#..", ".....", "..#..", "..#..", "....." } },
        { '.', { ".....", ".....", ".....", ".....", ".....", ".##..", ".##.." } },
        { '-', { ".....", ".....", ".....", "#####", ".....", ".....", "....." } },
        { '+', { ".....", "..#..", "..#..", "#####", "..#..", "..#..", "....." } },
        { '_', { ".....", ".....", ".....", ".....", ".....", ".....", "#####" } },
        { '/', { "....#", "....#", "...#.", "..#..", ".#...", "#....", "#...." } },
        { '!', { "..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.." } },
        { '?', { ".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.." } },
        { '\'', { "..#..", "..#..", ".#...", ".....", ".....", ".....", "....." } },
        { '>', { ".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..." } },
        { '<', { "...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#." } },
        { '^', { "..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#.." } },
        { '#', { ".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#." } },
        { '%', { "##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##" } },
        { ',', { ".....", ".....", ".....", ".....", ".##..", "..#..", ".#..." } },
        { '(', { "...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#." } },
        { ')', { ".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..." } },
        { '=', { ".....", ".....", "#####", ".....", "#####", ".....", "....." } },
        { '&', { ".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#" } },
        };
        // Starts out all null, so a character without an entry, such as a space, is found as no
        // glyph.
        std::array<const Glyph*, 128> byCharacter {};
        for (const auto& entry : entries)
            byCharacter[(size_t) (unsigned char) entry.character] = &entry.rows;
        return byCharacter;
    }();

    // The range is checked before indexing, as text may hold any Unicode character; "é", code 233,
    // gives nullptr.
    return c >= 0 && c < 128 ? table[(size_t) c] : nullptr;
}

// Seven cells wide, unlike the font's five, so it is kept outside the table and drawn by
// drawPixelLight itself.
const char* const padlockGlyph[] { "..###..", ".#...#.", ".#...#.", "#######", "###.###", "###.###", "#######" };
}

// The point x, y is the top left of the first character. Returns the full advance, including the
// gap after the last character, so a caller can carry on from there: two characters at cell 2
// return 24, though their glyphs span 22.
int drawPixelText (juce::Graphics& g, const juce::String& text, int x, int y, juce::Colour colour, int cell)
{
    // The font has no lower case, so small letters would otherwise come out as blanks.
    const auto upper = text.toUpperCase();
    auto px = x;
    PixelCells cells;

    for (auto p = upper.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (auto* glyph = findGlyph (*p))
        {
            for (int r = 0; r < 7; ++r)
            {
                const auto* row = (*glyph)[(size_t) r];
                // A run of lit cells in a row is one rectangle: the same pixels, fewer of them.
                for (int c = 0; c < 5;)
                {
                    if (row[c] != '#')
                    {
                        ++c;
                        continue;
                    }
                    auto end = c;
                    while (end < 5 && row[end] == '#')
                        ++end;
                    // The row "##..#" of the N gives two rectangles: two cells wide at column 0
                    // and one cell wide at column 4.
                    cells.add (px + c * cell, y + r * cell, (end - c) * cell, cell);
                    c = end;
                }
            }
        }
        // Advances for characters without a glyph too, which is how a space gets its width and why
        // text length alone decides the width.
        px += 6 * cell;
    }

    cells.fill (g, colour);
    return px - x;
}

void fillPixelShadow (juce::Graphics& g, juce::Rectangle<int> face, int offset, juce::Colour colour)
{
    juce::RectangleList<int> visible (face.translated (offset, offset));
    // Only the part of the shifted face that sticks out is painted, so the shadow never touches
    // the face and may be drawn before or after it. An offset of 2 leaves a strip 2 wide on the
    // right and one 2 high below.
    visible.subtract (face);
    g.setColour (colour);
    for (const auto& r : visible)
        g.fillRect (r);
}

// Shortens text that is too wide and ends it with two dots; text that fits comes back unchanged.
juce::String fitPixelText (const juce::String& text, int maxWidth)
{
    const auto n = text.length();
    if (pixelTextWidth (n) <= maxWidth)
        return text;
    // The division gives how many characters fit, and two of those go to the dots: a width of 50
    // holds 8, so 6 are kept. Stopping at 0 leaves just the dots when the width is very small.
    const auto keep = juce::jmax (0, (maxWidth + 1) / 6 - 2);
    return text.substring (0, keep).trimEnd() + "..";
}

void drawPixelLight (juce::Graphics& g, int x, int y, char letter, bool on, juce::Colour base, juce::Colour ink)
{
    // A lit box is filled with ink and its symbol drawn in the base colour; an unlit one is the
    // reverse. The frame is ink in both states, and is drawn after the fill, which would cover it.
    g.setColour (on ? ink : base);
    g.fillRect (x, y, 11, 11);
    g.setColour (ink);
    g.drawRect (x, y, 11, 11, 1);

    const auto content = on ? base : ink;
    // The letter L stands for the padlock, 7 by 7 cells, which leaves a margin of 2 on every side
    // of the 11 by 11 box.
    if (letter == 'L')
    {
        PixelCells cells;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                if (padlockGlyph[r][c] == '#')
                    cells.add (x + 2 + c, y + 2 + r, 1, 1);
        cells.fill (g, content);
    }
    else
    {
        // A glyph of 5 by 7 is centred in the box by margins of 3 at the sides and 2 above and
        // below.
        drawPixelText (g, juce::String::charToString ((juce::juce_wchar) letter), x + 3, y + 2, content, 1);
    }
}

// The dots lie outside the rectangle with one clear unit between, so the caller needs 2 free units
// on every side. That is why the near edges sit at -2 and the far ones at +1: the rectangle's last
// column is x + w - 1.
void drawDottedFrame (juce::Graphics& g, juce::Rectangle<int> r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    PixelCells dots;
    for (auto i = x - 2; i < x + w + 2; i += 2)
    {
        dots.add (i, y - 2, 1, 1);
        dots.add (i, y + h + 1, 1, 1);
    }
    for (auto j = y - 2; j < y + h + 2; j += 2)
    {
        dots.add (x - 2, j, 1, 1);
        dots.add (x + w + 1, j, 1, 1);
    }
    dots.fill (g, pixelPaper);
}

// Tries one line at cell size 2, then one line at size 1, then two lines at size 1, and returns
// the lines with the size chosen.
PixelScreenName splitScreenName (const juce::String& name, int width)
{
    const auto upper = name.toUpperCase();
    const auto n = upper.length();

    // At size 2 a character advances 12 and the last gap of 2 is not counted: a width of 100 takes
    // 8 characters, 94 wide, but not 9, which need 106.
    if (12 * n - 2 <= width)
        return { juce::StringArray (upper), 2 };

    // The number of characters that fit a line at size 1, for instance 16 for a width of 100; at
    // least 1, so that a split always takes something from the name.
    const auto k = juce::jmax (1, (width + 1) / 6);
    if (n <= k)
        return { juce::StringArray (upper), 1 };

    // Looks at one character more than fits, because a space right after a full line is a good
    // place to break. With k = 10, "DEEP ROUND KICK" breaks at index 10 and keeps "DEEP ROUND"
    // whole. With no space, or only a leading one, the name is cut at k.
    auto b = upper.substring (0, k + 1).lastIndexOfChar (' ');
    if (b <= 0)
        b = k;

    auto second = upper.substring (b).trim();
    // The two dots replace the last two characters that would fit, so the shortened line is k
    // long.
    if (second.length() > k)
        second = second.substring (0, k - 2) + "..";

    juce::StringArray lines;
    lines.add (upper.substring (0, b).trim());
    lines.add (second);
    return { lines, 1 };
}

// Breaks a caption only at a space and never shortens it. The second line is not measured, so it
// may be wider than maxWidth, and a caption whose first word is already too wide comes back as one
// line.
juce::StringArray wrapPixelCaption (const juce::String& caption, int maxWidth)
{
    if (pixelTextWidth (caption.length()) <= maxWidth)
        return juce::StringArray (caption);

    // Goes from the last space towards the first, so the first line takes as many words as fit.
    // For "DRUM KIT ONE" in 40, "DRUM KIT" needs 47 and fails, then "DRUM" fits and leaves "KIT
    // ONE". Each search stops short of the space just tried, so the loop ends.
    for (auto b = caption.lastIndexOfChar (' '); b > 0; b = caption.substring (0, b).lastIndexOfChar (' '))
    {
        const auto first = caption.substring (0, b).trimEnd();
        if (pixelTextWidth (first.length()) <= maxWidth)
        {
            juce::StringArray lines;
            lines.add (first);
            lines.add (caption.substring (b + 1).trim());
            return lines;
        }
    }
    return juce::StringArray (caption);
}
}
