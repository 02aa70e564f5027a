/*
 * Builds and paints the vines, and also the small lettered lights. Points become a smooth stem in
 * makeVol7Stem, vol7Leaves measures that stem to place leaves along it, and drawVol7Vine adds the
 * curl, strokes the stem and paints the leaves on top. Distances run along the stem from its first
 * point, so the order of the points decides where the leaves are largest and which end curls.
 * Angles are in radians with y pointing down, so a growing angle turns clockwise on screen.
 */
#include "ui/skins/Vol7Skin.h"

#include "ui/skins/SkinHelpers.h"

#include <cmath>

namespace ui
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Keeps a reference to the path, which must outlive the walk, and a length measured once by the
// caller.
struct StemWalk
{
    const juce::Path& stem;
    float length;

    juce::Point<float> point (float s) const { return stem.getPointAlongPath (s); }

    // Direction from a chord reaching 0.5 to either side, clamped to the stem, so at either end it
    // becomes one-sided instead of running off the path.
    float tangent (float s) const
    {
        const auto d = point (juce::jmin (s + 0.5f, length)) - point (juce::jmax (0.0f, s - 0.5f));
        return std::atan2 (d.y, d.x);
    }
};
}

juce::Path makeVol7Stem (const std::vector<juce::Point<float>>& p)
{
    juce::Path path;
    const int n = (int) p.size();
    // One point has no direction, so the path stays empty; its length is then 0 and no leaves grow
    // along it.
    if (n < 2)
        return path;
    path.startNewSubPath (p[0]);
    for (int i = 0; i < n - 1; ++i)
    {
        const auto a = p[(size_t) juce::jmax (i - 1, 0)], b = p[(size_t) i], c = p[(size_t) i + 1];
        const auto d = p[(size_t) juce::jmin (i + 2, n - 1)];
        // Neighbouring segments share the tangent at their common point, so the joins are smooth.
        // For (0,0), (6,0), (6,6) the first segment has a = b = (0,0), which gives the control
        // points (1,0) and (5,-1).
        path.cubicTo (b + (c - a) / 6.0f, c - (d - b) / 6.0f, c);
    }
    return path;
}

std::vector<Vol7LeafPlace> vol7Leaves (const Vol7Vine& vine)
{
    std::vector<Vol7LeafPlace> leaves;
    const StemWalk walk { vine.stem, vine.stem.getLength() };
    const float L = walk.length, spacing = vine.leafSpacing;

    float side = vine.flipLeaves ? -1.0f : 1.0f;
    int k = 0;
    // A spacing of 0 would never advance d, hence the guard. With L = 100 and spacing 20, leaves
    // sit at 12, 32, 52, 72 and 92, short of the limit 94. They lean 0.75 radians to alternating
    // sides and shrink towards the tip: size 10 becomes 9.4 at the first and 5.4 at the last. The
    // second and fifth get the lighter green.
    if (spacing > 0.0f && L > 0.0f)
        for (float d = 0.6f * spacing; L - 0.3f * spacing > d; d += spacing, side = -side, ++k)
            leaves.push_back ({ walk.point (d), walk.tangent (d) + 0.75f * side, vine.leafSize * (1.0f - 0.5f * d / L),
                                k % 3 == 1 ? vol7Leaf : vol7Vine });

    if (vine.startLeaf)
    {
        const auto d = walk.point (juce::jmin (0.5f, L)) - walk.point (0.0f);
        leaves.push_back ({ walk.point (0.0f), std::atan2 (d.y, d.x) + pi, 0.8f * vine.leafSize, vol7Vine });
    }
    return leaves;
}

// Changes vine.stem, so a second call with the same vine would add another curl to the end of the
// first. Callers build a fresh vine for each drawing.
void drawVol7Vine (juce::Graphics& g, Vol7Vine& vine)
{
    // Leaves are placed on the stem as it was before the curl.
    const auto leaves = vol7Leaves (vine);
    const juce::Path before (vine.stem);
    const StemWalk walk { before, before.getLength() };

    if (vine.curlRadius > 0.0f && walk.length > 0.0f)
    {
        const float R = vine.curlRadius, L = walk.length, theta = walk.tangent (L);
        const float sigma = vine.curlClockwise ? 1.0f : -1.0f;
        const auto end = walk.point (L);
        // The centre lies R to the side of the tip, at a right angle to the stem, so the curl
        // leaves the stem without a kink. phi0 points from the centre back to the tip.
        const juce::Point<float> centre (end.x + R * std::cos (theta + sigma * pi / 2.0f),
                                         end.y + R * std::sin (theta + sigma * pi / 2.0f));
        const float phi0 = theta - sigma * pi / 2.0f;
        // Starts at 1 because the tip is already the path's current point. The 24 steps make 1.1
        // turns while the radius falls to 35%: R = 4 ends at 1.4.
        for (int i = 1; i <= 24; ++i)
        {
            const float f = (float) i / 24.0f;
            const float phi = phi0 + sigma * f * 2.0f * pi * 1.1f, rho = R * (1.0f - 0.65f * f);
            vine.stem.lineTo (centre.x + rho * std::cos (phi), centre.y + rho * std::sin (phi));
        }
    }

    g.setColour (vol7Vine);
    g.strokePath (vine.stem, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    for (const auto& leaf : leaves)
        drawVol7Leaf (g, leaf.at, leaf.angle, leaf.size, leaf.colour);
}

void drawVol7Leaf (juce::Graphics& g, juce::Point<float> at, float a, float s, juce::Colour colour)
{
    juce::Path leaf;
    leaf.startNewSubPath (0.0f, 0.0f);
    leaf.cubicTo (0.3f * s, -0.42f * s, 0.75f * s, -0.336f * s, s, 0.0f);
    leaf.cubicTo (0.75f * s, 0.336f * s, 0.3f * s, 0.42f * s, 0.0f, 0.0f);
    leaf.closeSubPath();
    // The leaf is built along the x axis with its base at the origin, so rotating before
    // translating keeps the base on the stem.
    leaf.applyTransform (juce::AffineTransform::rotation (a).translated (at.x, at.y));

    g.setColour (colour);
    g.fillPath (leaf);
    drawGrainTexture (g, leaf, vol7Cream, 0.1f, {});

    g.setColour (vol7Cream.withAlpha ((juce::uint8) 0x4c));
    g.drawLine (at.x + std::cos (a) * 0.12f * s, at.y + std::sin (a) * 0.12f * s,
                at.x + std::cos (a) * 0.78f * s, at.y + std::sin (a) * 0.78f * s, 0.55f);
}

// When on, the letter is drawn in onText over a plate of ink; passing the colour of the ground
// behind makes it look cut out. When off there is no plate, just a faint letter.
void drawVol7Light (juce::Graphics& g, juce::Rectangle<int> r, char letter, bool on, juce::Colour ink, juce::Colour onText)
{
    if (on)
    {
        g.setColour (ink);
        g.fillRoundedRectangle ((float) r.getX() + 0.5f, (float) r.getY() + 0.5f, juce::jmax (0.0f, (float) r.getWidth() - 1.0f),
                                juce::jmax (0.0f, (float) r.getHeight() - 1.0f), 2.0f);
    }
    g.setColour (on ? onText : ink.withAlpha ((juce::uint8) 0x8c));
    g.setFont (vol7Font (6.5f));
    g.drawText (juce::String::charToString ((juce::juce_wchar) letter), r, juce::Justification::centred, false);
}

// Ignores the area: the vines use fixed coordinates and do not follow a change of layout size.
void Vol7Skin::drawOverlay (juce::Graphics& g, juce::Rectangle<int>)
{
    struct Fixed
    {
        std::vector<juce::Point<float>> points;
        float leafSize, leafSpacing;
        bool flip;
        float curl;
        bool clockwise, startLeaf;
    };
    // Built once, on the first call. The last point of each row is the end that curls.
    static const Fixed vines[] {
        { { { 584, 104 }, { 566, 62 }, { 568, 30 }, { 556, 13 }, { 530, 9 }, { 500, 15 }, { 470, 10 }, { 446, 14 } }, 15, 22, false, 4.5f, true, false },
        { { { 576, 368 }, { 566, 330 }, { 572, 300 }, { 565, 272 } }, 13, 21, true, 4.0f, false, false },
        { { { 246, 96 }, { 240, 76 }, { 228, 66 }, { 208, 65 } }, 12, 17, true, 3.5f, true, true },
        { { { 22, 370 }, { 12, 336 }, { 16, 312 }, { 9, 290 } }, 12, 19, false, 3.5f, true, false },
    };
    for (const auto& v : vines)
    {
        Vol7Vine vine { makeVol7Stem (v.points), v.leafSize, v.leafSpacing, v.flip, v.curl, v.clockwise, v.startLeaf };
        drawVol7Vine (g, vine);
    }
}
}
