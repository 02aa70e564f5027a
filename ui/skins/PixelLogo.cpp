/*
 * Renders the logo into a 46 x 40 image in two passes. The first turns the vector outlines into
 * two yes/no masks, one for the whole shape and one for its base. The second colours the image
 * from those masks and a small star bitmap, so a pixel's colour depends on its own mask bits, its
 * neighbours' and its position.
 */
#include "ui/skins/PixelSkin.h"

#include <vector>

namespace ui
{
namespace
{
const char* const logoStar[] { "....#....", "...###...", "#########", ".#######.", "..#####..", ".###.###.", ".#.....#." };

// The range test has to come before the bitmap lookup: callers also ask about neighbours outside
// the 9 x 7 star, even at row or column -1, and those must answer false.
bool isStarPixel (int px, int py)
{
    return px >= 27 && px <= 35 && py >= 13 && py <= 19 && logoStar[py - 13][px - 27] == '#';
}
}

// A speaker-like body of two ellipses on a base, checkered, with a star; tested pixel by
// pixel against its outlines, which is why it is rendered only once.
juce::Image makePixelLogo()
{
    constexpr int width = 46, height = 40;
    // Cleared on creation, so pixels the loop below skips stay transparent.
    juce::Image logo (juce::Image::ARGB, width, height, true);

    juce::Path body, base;
    body.addEllipse (3.0f, 3.0f, 19.0f, 24.0f);
    body.addEllipse (24.0f, 3.0f, 19.0f, 24.0f);
    body.addRoundedRectangle (4.0f, 11.0f, 38.0f, 19.0f, 4.0f);
    base.addRoundedRectangle (4.0f, 27.0f, 38.0f, 9.0f, 3.0f);

    // Each pixel centre is tested once, two pixels beyond every edge for the halo; the colour
    // rules below then only look the answers up.
    constexpr int pad = 2, maskWidth = width + 2 * pad, maskHeight = height + 2 * pad;
    std::vector<char> insideMask ((size_t) (maskWidth * maskHeight)), baseMask (insideMask.size());
    for (int py = -pad; py < height + pad; ++py)
        for (int px = -pad; px < width + pad; ++px)
        {
            const auto x = (float) px + 0.5f, y = (float) py + 0.5f;
            const auto i = (size_t) ((py + pad) * maskWidth + px + pad);
            baseMask[i] = base.contains (x, y, 1.0f) ? 1 : 0;
            insideMask[i] = baseMask[i] != 0 || body.contains (x, y, 1.0f) ? 1 : 0;
        }
    // The pad shifts the index so that -2 is valid: pixel (0, 0) is at 2 * 50 + 2 = 102. Asking
    // further out than two pixels would leave the mask.
    auto inside = [&] (int px, int py) { return insideMask[(size_t) ((py + pad) * maskWidth + px + pad)] != 0; };
    auto inBasePixel = [&] (int px, int py) { return baseMask[(size_t) ((py + pad) * maskWidth + px + pad)] != 0; };

    juce::Image::BitmapData pixels (logo, juce::Image::BitmapData::writeOnly);
    for (int py = 0; py < height; ++py)
    {
        for (int px = 0; px < width; ++px)
        {
            if (! inside (px, py))
            {
                auto halo = false;
                for (int dy = -2; dy <= 2 && ! halo; ++dy)
                    for (int dx = -2; dx <= 2 && ! halo; ++dx)
                        halo = inside (px + dx, py + dy);
                if (halo)
                    pixels.setPixelColour (px, py, pixelPaper);
                continue;
            }

            const auto star = isStarPixel (px, py);
            const auto nextToStar = isStarPixel (px - 1, py) || isStarPixel (px + 1, py)
                                 || isStarPixel (px, py - 1) || isStarPixel (px, py + 1);
            // A base pixel with no base above it, which draws an ink line where the base meets the
            // body.
            const auto baseTop = inBasePixel (px, py) && ! inBasePixel (px, py - 1);
            const auto stroke = (px == 22 || px == 23) && py >= 8 && py <= 12;

            juce::Colour colour;
            if (baseTop || (! star && nextToStar) || stroke)
                colour = pixelInk;
            else if (star)
                colour = pixelPaper;
            else if ((px + py) % 2 == 0)
                colour = pixelSlate;
            else
                colour = inBasePixel (px, py) ? pixelPaper : pixelInk;

            // Comes last so that the ink outline overrides whatever fill was chosen above.
            if (! inside (px - 1, py) || ! inside (px + 1, py) || ! inside (px, py - 1) || ! inside (px, py + 1))
                colour = pixelInk;

            pixels.setPixelColour (px, py, colour);
        }
    }
    return logo;
}
}
