#include "ui/skins/Vol6Skin.h"
#include "support/SkinProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Draw = std::function<void (juce::Graphics&)>;

// Canvas units drawn at two pixels each, on a transparent image.
juce::Image render (int width, int height, const Draw& draw)
{
    juce::Image image (juce::Image::ARGB, width * 2, height * 2, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    draw (g);
    return image;
}

// Doubles and then cuts off the fraction, so a sample stands for a half-unit square: (32, 5.4)
// reads pixel (64, 10), which covers y from 5 to 5.5.
juce::Colour at (const juce::Image& image, float x, float y) { return image.getPixelAt ((int) (x * 2.0f), (int) (y * 2.0f)); }

// Alpha is not compared, so a test that must not mistake bare canvas for a dark colour has to
// check alpha as well, as the label test does.
bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Does any pixel of the canvas rectangle have some ink?
bool hasInk (const juce::Image& image, juce::Rectangle<float> r)
{
    // The right and bottom edges are left out. A rectangle at (74, 24) of 40 by 26 covers pixel
    // columns 148 to 227 and rows 48 to 99.
    for (int y = (int) (r.getY() * 2); y < (int) (r.getBottom() * 2); ++y)
        for (int x = (int) (r.getX() * 2); x < (int) (r.getRight() * 2); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return true;
    return false;
}

bool anyPixel (const juce::Image& image, juce::Rectangle<int> r, const std::function<bool (juce::Colour)>& test)
{
    // Stops at the first pixel that passes, so false means that the whole rectangle was searched.
    for (int y = r.getY() * 2; y < r.getBottom() * 2; ++y)
        for (int x = r.getX() * 2; x < r.getRight() * 2; ++x)
            if (test (image.getPixelAt (x, y)))
                return true;
    return false;
}

// The region is relative to each origin, which lets one part of a panel be compared while the
// panel itself sits in different places. For region corner (60, 2) and origin (10, 10) the first
// pixel is (140, 24).
bool sameRegion (const juce::Image& a, juce::Point<int> originA, const juce::Image& b, juce::Point<int> originB, juce::Rectangle<int> region)
{
    for (int y = region.getY() * 2; y < region.getBottom() * 2; ++y)
        for (int x = region.getX() * 2; x < region.getRight() * 2; ++x)
            if (a.getPixelAt (originA.x * 2 + x, originA.y * 2 + y) != b.getPixelAt (originB.x * 2 + x, originB.y * 2 + y))
                return false;
    return true;
}

ui::PadLook pad (int number)
{
    ui::PadLook look;
    look.number = number;
    look.noteName = "C1";
    return look;
}
}

TEST (Vol6Skin, PanelGrainMarksFollowThePanelsPlace)
{
    ui::Vol6Skin skin;
    const auto draw = [&skin] (juce::Rectangle<int> area) { return render (300, 120, [&] (juce::Graphics& g) { skin.drawPanel (g, area, "KIT", false); }); };

    // The strip above the well, right of the title tab, where the marks lie.
    const juce::Rectangle<int> strip (60, 2, 130, 12);
    const auto first = draw ({ 10, 10, 200, 80 });
    // A control: the same panel drawn again must give the same marks. Only then does a difference
    // in the moved panel show that its place matters, and not that the marks vary from one drawing
    // to the next.
    const auto again = draw ({ 10, 10, 200, 80 });
    const auto moved = draw ({ 40, 20, 200, 80 });
    EXPECT_TRUE (sameRegion (first, { 10, 10 }, again, { 10, 10 }, strip));
    EXPECT_FALSE (sameRegion (first, { 10, 10 }, moved, { 40, 20 }, strip));
}

TEST (Vol6Skin, PadFacesByState)
{
    struct Case
    {
        const char* what;
        std::function<void (ui::PadLook&)> set;
        int number;
        juce::uint32 face;
    };
    // Slate, sage, olive and cream by row; mustard when lit, terracotta when selected; an empty
    // pad's face mixed 55 % towards graphite.
    const Case cases[] {
        { "pad 1 at rest", [] (ui::PadLook&) {}, 1, 0xff6a7394 },
        { "pad 6 at rest", [] (ui::PadLook&) {}, 6, 0xffaec49c },
        { "pad 10 at rest", [] (ui::PadLook&) {}, 10, 0xff7e8b6f },
        { "pad 16 at rest", [] (ui::PadLook&) {}, 16, 0xffe6dccb },
        { "lit", [] (ui::PadLook& l) { l.lit = true; }, 3, 0xffd9b04a },
        { "selected", [] (ui::PadLook& l) { l.selected = true; }, 3, 0xffcf8763 },
        { "selected and lit", [] (ui::PadLook& l) { l.selected = l.lit = true; }, 3, 0xffd9b04a },
        { "empty pad 13", [] (ui::PadLook& l) { l.empty = true; }, 13, 0xff918c86 },
        { "empty but selected", [] (ui::PadLook& l) { l.empty = l.selected = true; }, 13, 0xffcf8763 },
    };
    ui::Vol6Skin skin;
    for (const auto& c : cases)
    {
        auto look = pad (c.number);
        c.set (look);
        EXPECT_TRUE (test::sameColour (ui::Vol6Skin::padFace (look), c.face, 2)) << c.what << " " << ui::Vol6Skin::padFace (look).toString();

        // The body's face, just right of the middle (clear of the number and the lights).
        const auto image = render (80, 80, [&] (juce::Graphics& g) { skin.drawPad (g, { 5, 5, 65, 62 }, look); });
        EXPECT_TRUE (near (at (image, 45.0f, 30.0f), juce::Colour (c.face))) << c.what;
    }
}

TEST (Vol6Skin, SelectedLitPadIsPressedWithARing)
{
    ui::Vol6Skin skin;
    auto look = pad (2);
    look.selected = look.lit = true;
    const auto image = render (80, 80, [&] (juce::Graphics& g) { skin.drawPad (g, { 0, 0, 65, 62 }, look); });
    // The ring lies 2.2 inside the pressed body, whose top is at 1.5 + 1.5.
    EXPECT_TRUE (near (at (image, 32.0f, 5.4f), ui::vol6Terracotta, 20));
    // The body's top edge moved down: where the unpressed outline was is now the wall gap.
    auto rest = look;
    rest.lit = false;
    const auto unpressed = render (80, 80, [&] (juce::Graphics& g) { skin.drawPad (g, { 0, 0, 65, 62 }, rest); });
    // The unpressed body begins at 1.5, so the row read at 1.6 holds its top edge, while the
    // pressed body has moved away from there.
    EXPECT_NE (at (image, 32.0f, 1.6f), at (unpressed, 32.0f, 1.6f));
    // Without a ring, the point where it would lie has exactly the colour of the open face.
    EXPECT_EQ (at (unpressed, 32.0f, 5.4f), at (unpressed, 45.0f, 30.0f)) << "a selected pad at rest has no ring";
}

TEST (Vol6Skin, LettersAreTheLights)
{
    struct Case
    {
        int number;
        juce::uint32 on;
    };
    // On a dark face a light is mustard; on a light face terracotta darkened by 0.35.
    const Case cases[] { { 1, 0xffd9b04a }, { 13, 0xff996449 } };
    ui::Vol6Skin skin;
    const juce::Rectangle<int> area (0, 0, 65, 62);
    for (const auto& c : cases)
        for (auto light : ui::allLights)
        {
            auto look = pad (c.number);
            look.locked = light == ui::Light::lock;
            look.muted = light == ui::Light::mute;
            look.soloed = light == ui::Light::solo;
            const auto image = render (70, 70, [&] (juce::Graphics& g) { skin.drawPad (g, area, look); });
            for (auto other : ui::allLights)
            {
                const auto box = skin.padLightBounds (area, other);
                EXPECT_EQ (anyPixel (image, box, [&] (juce::Colour p) { return near (p, juce::Colour (c.on), 12); }), other == light)
                    << "pad " << c.number << " light " << (int) light << " box " << (int) other;
            }
        }
}

TEST (Vol6Skin, SubtitleEndsBeforeThePortrait)
{
    ui::Vol6Skin skin;
    for (const auto* subtitle : { "VOL.6", "STARTER KIT", "VOL.SOMETHING LONGER" })
    {
        // The 74 is the x at which the title is drawn below; the two have to agree, because the
        // room left for the subtitle depends on where it starts.
        const float height = ui::Vol6Skin::subtitleHeight (subtitle, 74.0f);
        EXPECT_LE (height, 23.0f);
        const auto image = render (580, 60, [&] (juce::Graphics& g) { skin.drawTitle (g, { 74, 20 }, subtitle); });
        EXPECT_TRUE (hasInk (image, { 74.0f, 24.0f, 40.0f, 26.0f })) << subtitle;
        // The rectangle may run past the right edge of the image, since getPixelAt returns
        // transparent black for points outside it.
        EXPECT_FALSE (hasInk (image, { ui::vol6PortraitLeft, 0.0f, 450.0f, 60.0f })) << subtitle;
    }
    // A short title keeps the full height when it has the room.
    const float short4 = ui::Vol6Skin::subtitleHeight ("V6", 74.0f);
    EXPECT_EQ (short4, 23.0f);
}

TEST (Vol6Skin, PicturesStayClearOfTheControls)
{
    // The canvas paints the pictures before its child views draw: each must lie where no view
    // does, or the view would hide it. The views' places on the canvas:
    std::vector<juce::Rectangle<float>> views {
        { 192, 14, 42, 15 }, { 192, 34, 42, 15 },                      // size, PACKS
        { 19, 84, 214, 104 },                                          // screen
        { 28, 198, 110, 17 }, { 28, 222, 110, 17 }, { 150, 200, 28, 28 }, // SOUND..., SHUFFLE PAD, level
        { 28, 282, 128, 17 }, { 28, 304, 74, 17 }, { 106, 304, 50, 17 },  // presets, SHUFFLE KIT, SOFT
        { 28, 326, 62, 17 }, { 94, 326, 62, 17 }, { 183, 286, 28, 28 },   // UNDO, REDO, drive
        { 263, 34, 34, 15 }, { 301, 34, 34, 15 },                      // A, B
    };
    // The pads stand 74 apart across and 71 down. The last one starts at (485, 277) and ends at
    // (550, 339), inside the 580 by 360 canvas.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            views.push_back ({ 263.0f + 74.0f * (float) c, 64.0f + 71.0f * (float) r, 65.0f, 62.0f }); // each pad's drawn face

    for (const auto& picture : ui::vol6Pictures)
    {
        // A picture has to lie wholly within the canvas, and overlap none of the 14 controls and
        // 16 pads.
        EXPECT_TRUE (juce::Rectangle<float> (0, 0, 580, 360).contains (picture.place)) << picture.name;
        for (const auto& view : views)
            EXPECT_FALSE (picture.place.intersects (view)) << picture.name << " under " << view.toString();
    }

    // And what the overlay draws stays inside those places.
    ui::Vol6Skin skin;
    const auto image = render (580, 360, [&] (juce::Graphics& g) { skin.drawOverlay (g, { 0, 0, 580, 360 }); });
    // Each view is shrunk by half a unit, which is one pixel, so a softened picture edge that just
    // touches a control's border is allowed.
    for (const auto& view : views)
        EXPECT_FALSE (hasInk (image, view.reduced (0.5f))) << view.toString();
    // The other half of the check: a picture that was not drawn at all would pass the loop above
    // but leaves its own place empty.
    for (const auto& picture : ui::vol6Pictures)
        EXPECT_TRUE (hasInk (image, picture.place)) << picture.name;
}

TEST (Vol6Skin, LabelsAndScreen)
{
    ui::Vol6Skin skin;
    const auto label = [&skin] (const juce::String& text)
    {
        return render (80, 20, [&] (juce::Graphics& g) { skin.drawLabel (g, text, { 2, 5, 76, 8 }, juce::Justification::left, false, false); });
    };
    const auto sage = [] (juce::Colour p) { return p.getAlpha() > 200 && near (p, ui::vol6Sage, 10); };
    const auto cream = [] (juce::Colour p) { return p.getAlpha() > 200 && near (p, ui::vol6Cream, 10); };
    EXPECT_TRUE (anyPixel (label ("OFF"), { 0, 0, 80, 20 }, sage));
    EXPECT_FALSE (anyPixel (label ("OFF"), { 0, 0, 80, 20 }, cream));
    EXPECT_TRUE (anyPixel (label ("Off"), { 0, 0, 80, 20 }, cream));

    // Message mode writes its lines in sage.
    ui::ScreenLook message;
    message.lines = { "LOOKING FOR YOUR", "SOUNDS" };
    const juce::Rectangle<int> area (0, 0, 214, 104);
    const auto image = render (214, 104, [&] (juce::Graphics& g) { skin.drawScreen (g, area, message); });
    EXPECT_TRUE (anyPixel (image, { 18, 20, 100, 10 }, sage));
}
