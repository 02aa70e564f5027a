/*
 * Checks how the three volume skins draw their pads, buttons, panels, card titles and overlays.
 * Small functions that return a colour, an offset or a text are compared with fixed values, while
 * drawing calls are rendered to an off-screen canvas whose pixels are then sampled, counted or
 * compared with a second render. Tests that go through the shared pack skins select a pack before
 * they draw, because the selection outlives a test; the others build a skin of their own or ask
 * for one by id. Positions are in canvas units whatever the render scale, except where a loop
 * walks the image pixel by pixel.
 */
#include "ui/skins/PackSkins.h"
#include "ui/skins/Vol1Skin.h"
#include "ui/skins/Vol2Skin.h"
#include "ui/skins/Vol3Skin.h"
#include "ui/skins/SkinHelpers.h"
#include "support/SkinProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The light spans x 339 to 346 and y 37 to 44, so its centre is (342.5, 40.5), the point the light
// test samples. It lies inside the pads panel, which starts at (252, 14).
const juce::Rectangle<int> canvasArea (0, 0, 580, 360), padsPanel (252, 14, 310, 332), ledArea (339, 37, 7, 7);

// The flags are positional, in the order selected, lit, empty, silenced, so padLook (3, false,
// false, true) is an empty pad. Hover has no parameter and keeps the default of PadLook.
ui::PadLook padLook (int number, bool selected = false, bool lit = false, bool empty = false, bool silenced = false)
{
    ui::PadLook look;
    look.number = number;
    look.selected = selected;
    look.lit = lit;
    look.empty = empty;
    look.silenced = silenced;
    return look;
}

struct VolSkin
{
    const char* id;
    const char* subtitle;
};
const VolSkin volSkins[] { { "vol1", "VOL. 1" }, { "vol2", "VOL. 2" }, { "vol3", "VOL. 3" } };

ui::PackSkins& packSkins()
{
    // Built on the first call rather than during static initialisation, then shared by the tests
    // that call this. The pack one test selects is still selected when the next begins.
    static ui::PackSkins skins;
    return skins;
}
}

TEST (VolSkins, PadFacesByState)
{
    // Vol. 1: charcoal, sage when selected, smoke when lit, charcoal 60 % of the way to the card
    // colour when silenced or empty. Vol. 2: teal, paper, silver and teal by row, coral when
    // selected, yellow when lit. Vol. 3: blue, coral, green, and blue 55 % of the way to mist.
    struct Case { ui::PadLook look; juce::uint32 vol1, vol2, vol3; };
    // The last row fixes the precedence: an empty pad that is also selected gets the selected
    // colour in all three skins. Empty and silenced give equal faces, and in Vol. 2 neither
    // changes the row colour here. No row is both selected and lit.
    const Case cases[] {
        { padLook (1), 0xff2a2a27, 0xff10cdbf, 0xff77a3bf },
        { padLook (5), 0xff2a2a27, 0xfffaf8f2, 0xff77a3bf },
        { padLook (9), 0xff2a2a27, 0xffa3a3a3, 0xff77a3bf },
        { padLook (16), 0xff2a2a27, 0xff10cdbf, 0xff77a3bf },
        { padLook (9, true), 0xff5f7961, 0xffee8a80, 0xffe27b70 },
        { padLook (9, false, true), 0xff4a4a45, 0xfffff27a, 0xff8cb57a },
        { padLook (3, false, false, true), 0xffa09d97, 0xff10cdbf, 0xffb5c9d2 },
        { padLook (3, false, false, false, true), 0xffa09d97, 0xff10cdbf, 0xffb5c9d2 },
        { padLook (3, true, false, true), 0xff5f7961, 0xffee8a80, 0xffe27b70 },
    };
    for (const auto& c : cases)
    {
        const auto what = juce::String (c.look.number) + (c.look.selected ? " selected" : "") + (c.look.lit ? " lit" : "")
                        + (c.look.empty ? " empty" : "") + (c.look.silenced ? " silenced" : "");
        EXPECT_TRUE (test::sameColour (ui::vol1PadFace (c.look), c.vol1, 2)) << what << " " << ui::vol1PadFace (c.look).toString();
        EXPECT_TRUE (test::sameColour (ui::vol2PadFace (c.look), c.vol2, 2)) << what << " " << ui::vol2PadFace (c.look).toString();
        EXPECT_TRUE (test::sameColour (ui::vol3PadFace (c.look), c.vol3, 2)) << what << " " << ui::vol3PadFace (c.look).toString();
    }
}

TEST (VolSkins, Vol1PadGrainIsShiftedByPadNumber)
{
    // Two pads are enough to show that the offset depends on the number. The offset matters to the
    // copied cards further down, where pads 3 and 16 share a face colour but not their grain.
    EXPECT_EQ (ui::vol1PadGrainOffset (3), juce::Point<float> (5.0f, 47.0f));
    EXPECT_EQ (ui::vol1PadGrainOffset (16), juce::Point<float> (48.0f, 16.0f));
}

TEST (VolSkins, Vol2PadsShowTheirRowColourAndAnEmptySelectedPadStaysCoral)
{
    ui::Vol2Skin skin;
    const juce::Rectangle<int> pad (0, 0, 65, 62);
    // Paper, silver, coral; an empty pad's teal halfway to night.
    struct Case { ui::PadLook look; juce::uint32 face; };
    // The last case differs from the face function: vol2PadFace gives full teal for an empty pad,
    // as the table above shows for pad 3, so the dimming towards night comes from drawPad. The
    // third case shows that selection keeps the dimming away.
    const Case cases[] {
        { padLook (5), 0xfffaf8f2 },
        { padLook (9), 0xffa3a3a3 },
        { padLook (9, true, false, true), 0xffee8a80 },
        { padLook (2, false, false, true), 0xff16746e },
    };
    for (const auto& c : cases)
    {
        const auto canvas = test::render (pad.toFloat(), 2.0f, [&] (juce::Graphics& g) { skin.drawPad (g, pad, c.look); });
        EXPECT_TRUE (test::sameColour (canvas.at (40.0f, 30.0f), c.face, 2)) << c.look.number << " " << canvas.at (40.0f, 30.0f).toString();
    }
}

TEST (VolSkins, Vol2ButtonPressedSinksIntoItsShadow)
{
    ui::Vol2Skin skin;
    // The view reaches 4 units beyond the button at the left and top, 6 at the right and 5 at the
    // bottom, so neither the shadow nor the pressed shift is cut off at the image edge.
    const juce::Rectangle<float> r (0, 0, 60, 17), view (-4, -4, 70, 26);
    const auto draw = [&] (bool down)
    {
        return test::render (view, 4.0f, [&] (juce::Graphics& g) { skin.drawButtonBody (g, r, false, false, down); });
    };
    const auto up = draw (false), down = draw (true);
    // The body moves by what the shadow loses, 2 - 0.5 = 1.5 units. At scale 4 a pixel is 0.25
    // units, so the tolerance of 0.3 allows an edge to land one pixel off.
    EXPECT_NEAR (down.inkBounds().getX() - up.inkBounds().getX(), 1.5f, 0.3f);

    const auto tealPixels = [] (const test::Canvas& c)
    {
        int n = 0;
        for (int y = 0; y < c.image.getHeight(); ++y)
            for (int x = 0; x < c.image.getWidth(); ++x)
                n += c.image.getPixelAt (x, y) == ui::vol2Teal ? 1 : 0;
        return n;
    };
    // A strip along two sides shrinks roughly with its width, from 2 to 0.5, to about a quarter.
    // Asking for less than a third leaves room for corners and edge pixels.
    EXPECT_LT (tealPixels (down) * 3, tealPixels (up)) << "the teal shadow shrinks from 2 to 0.5 units";
}

TEST (VolSkins, Vol2ShelfTabStaysInsideAPanelAtTheTop)
{
    ui::Vol2Skin skin;
    // The panel's top is at y 14 and the tab runs from 8 to 21, across that edge. The same
    // placement on a panel at y 0 would start at -6 and be clipped, which is why the next case
    // must stay at 0 or below it.
    EXPECT_EQ (ui::vol2TabArea (padsPanel, 40.0f), juce::Rectangle<float> (260, 8, 40, 13)) << "room above: straddles the edge";
    const auto inside = ui::vol2TabArea ({ 0, 0, 310, 332 }, 80.0f);
    EXPECT_GE (inside.getY(), 0.0f);
    EXPECT_LE (inside.getBottom(), 20.0f) << "above the first row of cards";

    const juce::Rectangle<int> shelf (0, 0, 310, 332);
    const auto canvas = test::render (shelf.toFloat(), 2.0f, [&] (juce::Graphics& g) { skin.drawPanel (g, shelf, "CHOOSE A PACK", false); });
    int coral = 0;
    // Steps of 0.5 at scale 2 visit one sample per pixel. A count above 200 therefore means more
    // than 50 square units of exact coral in the top strip.
    for (float y = 0.0f; y < 20.0f; y += 0.5f)
        for (float x = 0.0f; x < 120.0f; x += 0.5f)
            coral += canvas.at (x, y) == ui::vol2Coral ? 1 : 0;
    EXPECT_GT (coral, 200) << "the tab is drawn where the shelf shows it";
}

TEST (VolSkins, Vol3PanelTitlesAreCapitalisedWithDashes)
{
    // Runs of three spaces separate the parts and become dashes, while the single spaces in the
    // last title stay as they are. Note names such as C1 and D#3 keep their capital.
    EXPECT_EQ (ui::vol3PanelTitle ("PAD 01   KICK   C1"), "Pad 01  -  Kick  -  C1");
    EXPECT_EQ (ui::vol3PanelTitle ("PAD 12   FOLEY   D#3"), "Pad 12  -  Foley  -  D#3");
    EXPECT_EQ (ui::vol3PanelTitle ("CHOOSE A PACK"), "Choose A Pack");

    ui::Vol3Skin skin;
    const juce::Rectangle<int> narrow (0, 0, 20, 40);
    const auto canvas = test::render ({ 0, 0, 20, 40 }, 4.0f, [&] (juce::Graphics& g) { skin.drawPanel (g, narrow, "KIT", false); });
    // The same panel with an empty title is the reference, so any difference between the two
    // renders could only be title ink.
    const auto bare = test::render ({ 0, 0, 20, 40 }, 4.0f, [&] (juce::Graphics& g) { skin.drawPanel (g, narrow, "", false); });
    EXPECT_TRUE (canvas.differenceBounds (bare).isEmpty()) << "a panel narrower than 24 units draws no title";
}

TEST (VolSkins, OnlyVol1AndVol3DrawAnOverlay)
{
    auto& skins = packSkins();
    for (const auto& s : volSkins)
    {
        skins.selectPack (s.id);
        const auto canvas = test::render (canvasArea.toFloat(), 1.0f, [&] (juce::Graphics& g) { skins.drawOverlay (g, canvasArea); });
        // Comparing the two booleans checks both directions: Vol. 2 must leave the canvas empty,
        // and the other two must draw something.
        EXPECT_EQ (canvas.inkBounds().isEmpty(), juce::String (s.id) == "vol2") << s.id;
    }
}

// The activity light must be seen where the canvas puts it: on the emphasised PADS panel and
// on the bare background, lit against its surroundings and against itself unlit.
TEST (VolSkins, ActivityLightStandsOutOnThePanelAndTheBackground)
{
    auto& skins = packSkins();
    for (const auto& s : volSkins)
    {
        skins.selectPack (s.id);
        for (bool onPanel : { true, false })
        {
            const auto scene = [&] (bool lit)
            {
                // Background, panel and light are painted in that order, since each covers what
                // lies beneath it. The view holds only the surroundings of the light, at scale 4.
                return test::render ({ 320, 26, 40, 30 }, 4.0f, [&] (juce::Graphics& g)
                {
                    skins.drawBackground (g, canvasArea);
                    if (onPanel)
                        skins.drawPanel (g, padsPanel, "PADS", true);
                    skins.drawActivityLed (g, ledArea, lit);
                });
            };
            const auto lit = scene (true), unlit = scene (false);
            // The second point is 3 units left of the light's left edge at 339, so it reads the
            // surface beside the light rather than the light itself.
            const auto centre = lit.at (342.5f, 40.5f), around = lit.at (336.0f, 40.5f);
            const auto dark = unlit.at (342.5f, 40.5f);
            const auto where = juce::String (s.id) + (onPanel ? " on the panel" : " on the background");
            EXPECT_GE (test::contrastRatio (centre, around), 1.5) << where;
            EXPECT_GE (test::contrastRatio (centre, dark), 1.5) << where;
        }
    }
}

TEST (VolSkins, TitleInkNeverMeetsTheOverlay)
{
    auto& skins = packSkins();
    for (const auto& s : volSkins)
    {
        skins.selectPack (s.id);
        const juce::Rectangle<float> top (0, 0, 260, 70);
        // The title below is rendered with the same view and scale, so equal pixel indices mean
        // the same place in both images. Changing one without the other would make the comparison
        // meaningless.
        const auto overlay = test::render (top, 3.0f, [&] (juce::Graphics& g) { skins.drawOverlay (g, canvasArea); });
        // The pack's own subtitle, and wider ones that a wider typeface would give.
        for (auto* subtitle : { s.subtitle, "VOL. 11", "VOL. 1 MMMM" })
        {
            const auto title = test::render (top, 3.0f, [&] (juce::Graphics& g) { skins.drawTitle (g, { 74, 20 }, subtitle); });
            int clashes = 0;
            // A clash needs visible title ink, with alpha above 0x10, on a fully opaque overlay
            // pixel. Faint title edges and translucent overlay parts are allowed to meet. Vol. 2
            // has no overlay ink, so it cannot clash.
            for (int y = 0; y < title.image.getHeight(); ++y)
                for (int x = 0; x < title.image.getWidth(); ++x)
                    clashes += title.image.getPixelAt (x, y).getAlpha() > 0x10 && overlay.image.getPixelAt (x, y).getAlpha() == 0xff;
            EXPECT_EQ (clashes, 0) << s.id << " " << subtitle;
        }
    }
}

TEST (VolSkins, Vol1SubtitleKeepsItsFullHeightWhenItFits)
{
    ui::Vol1Skin skin;
    EXPECT_GT (skin.subtitleHeight ({ 74, 20 }, "VOL. 1"), 20.0f) << "the embedded condensed face fits at a large size";
    EXPECT_LE (skin.subtitleHeight ({ 74, 20 }, "VOL. 1"), 29.0f);
    // A subtitle too wide for the space is made smaller, which is how the wide ones in the
    // previous test can stay clear of the overlay.
    EXPECT_LT (skin.subtitleHeight ({ 74, 20 }, "VOL. 1 MMMM"), skin.subtitleHeight ({ 74, 20 }, "VOL. 1"));
}

TEST (VolSkins, CardTitlesAreDrawnWholeInsideTheirCard)
{
    auto& skins = packSkins();
    const juce::Rectangle<int> area (0, 0, 143, 56);
    // These repeat the card's layout and must change with it: x0 is 60 and w0 is 143 - 54 - 12 =
    // 77, so a title may run from 60 to 137, 6 units short of the card's right edge.
    const float x0 = 6.0f + 44.0f + 4.0f + 6.0f, y0 = 7.0f, w0 = 143.0f - (x0 - 6.0f) - 12.0f;
    for (const auto& s : volSkins)
    {
        // The height and font functions are reached through DrawnSkin, hence the cast. The
        // assertion ends the test before a null pointer could be used.
        auto* skin = dynamic_cast<ui::DrawnSkin*> (skins.skinFor (s.id));
        ASSERT_NE (skin, nullptr) << s.id;
        for (auto* title : { "STARTER KIT", "VOL. 8" })
        {
            const float height = skin->cardTitleHeight (title, w0);
            // Measured in the font at the height just returned, so this checks that the chosen
            // height really makes the text fit in 77 units.
            const float width = skin->numberFont (height).getStringWidthFloat (title);
            EXPECT_LE (width, w0) << s.id << " " << title;
            // The longer title may shrink further than the short one, but not below 10 units.
            EXPECT_GE (height, juce::String (title) == "VOL. 8" ? 14.0f : 10.0f) << s.id << " " << title;

            ui::PackCardLook card;
            card.id = "none";
            card.title = title;
            card.installed = true;
            // The view runs from x 58 to 155, past the card's edge at 143, so a title that spills
            // over would be seen instead of clipped. This first render has the card background
            // alone, to be subtracted from the full card.
            const auto band = test::render ({ x0 - 2.0f, y0, w0 + 20.0f, 17.0f }, 4.0f, [&] (juce::Graphics& g)
            {
                skin->drawCardBackground (g, area.toFloat(), false, false);
            });
            const auto drawn = test::render ({ x0 - 2.0f, y0, w0 + 20.0f, 17.0f }, 4.0f, [&] (juce::Graphics& g)
            {
                skin->drawPackCard (g, area, card);
            });
            const auto ink = drawn.differenceBounds (band);
            // Together the two limits catch a title cut short and one that runs too far. The 2
            // units of slack allow for the last letter's ink ending before its measured width
            // does.
            EXPECT_GT (ink.getRight(), x0 + width - 2.0f) << s.id << " " << title << ": the last letter is drawn";
            EXPECT_LE (ink.getRight(), x0 + w0 + 0.5f) << s.id << " " << title;
        }
    }
}

// Premultiplied, so that faint pixels count as little as they show.
static int largestDifference (const test::Canvas& a, const test::Canvas& b)
{
    int worst = 0;
    for (int y = 0; y < a.image.getHeight(); ++y)
        for (int x = 0; x < a.image.getWidth(); ++x)
        {
            // A pixel with alpha 2 has premultiplied channels of at most 2, so even opposite
            // colours at that alpha differ by no more than 2 here.
            const auto p = a.image.getPixelAt (x, y).getPixelARGB(), q = b.image.getPixelAt (x, y).getPixelARGB();
            worst = std::max ({ worst, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
        }
    return worst;
}

// Vol. 1 copies its grained cards, Vol. 2 and Vol. 3 their pad bodies, from surfaces rendered once
// for each look: each copy, the first and a later one, must look like the body drawn directly.
TEST (VolSkins, CopiedPadBodiesLookLikeTheBodiesTheyStandFor)
{
    ui::Vol1Skin vol1;
    ui::Vol2Skin vol2;
    ui::Vol3Skin vol3;
    const juce::Rectangle<float> area (0, 0, 70, 66), body (1, 1, 63, 59);
    const auto hovered = [] (ui::PadLook look) { look.hovered = true; return look; };

    const auto vol1Card = [] (const ui::PadLook& look)
    {
        // The look is captured by value because the returned function is stored in a case and
        // called later, when the temporary passed in is gone. The two helpers below copy their
        // arguments for the same reason.
        return [look] (juce::Graphics& g)
        {
            // The card is 1.5 units narrower and lower than the body given to drawPadBody, and its
            // grain is weaker when selected. These values must follow the skin's own, or the
            // direct render is no longer a valid reference.
            ui::vol1PaperCard (g, { 1, 1, 61.5f, 57.5f }, ui::vol1PadFace (look), ui::vol1Shadow, ui::vol1Cream,
                               look.selected ? 0.06f : 0.09f, ui::vol1PadGrainOffset (look.number));
        };
    };
    const auto vol2Body = [body] (juce::Colour face, float outline)
    {
        return [=] (juce::Graphics& g) { ui::vol2PadShape (g, body, face, outline); };
    };
    const auto vol3Body = [body] (const ui::PadLook& look)
    {
        return [=] (juce::Graphics& g) { ui::vol3PadShape (g, body, look); };
    };

    // The half-transparent hover ring of Vol. 3 is blended once more on the way: one step of
    // rounding more.
    struct Case
    {
        const char* what;
        // A reference, so the cases of one volume share a skin and whatever surfaces it has
        // already rendered. A surface wrongly reused for another look, such as pad 3's grain on
        // pad 16, would then show up as a difference.
        ui::DrawnSkin& skin;
        ui::PadLook look;
        std::function<void (juce::Graphics&)> direct;
        int tolerance;
    };
    const Case cases[] {
        { "vol1 pad 3", vol1, padLook (3), vol1Card (padLook (3)), 3 },
        { "vol1 pad 3 selected", vol1, padLook (3, true), vol1Card (padLook (3, true)), 3 },
        { "vol1 pad 16", vol1, padLook (16), vol1Card (padLook (16)), 3 },
        { "vol1 pad 16 selected", vol1, padLook (16, true), vol1Card (padLook (16, true)), 3 },
        { "vol2 pad 6", vol2, padLook (6), vol2Body (ui::vol2Paper, 2.4f), 3 },
        { "vol2 pad 6 hovered", vol2, hovered (padLook (6)), vol2Body (ui::vol2Paper, 3.2f), 3 },
        { "vol3 pad 6", vol3, padLook (6), vol3Body (padLook (6)), 4 },
        { "vol3 pad 6 hovered", vol3, hovered (padLook (6)), vol3Body (hovered (padLook (6))), 4 },
        { "vol3 pad 6 selected", vol3, padLook (6, true), vol3Body (padLook (6, true)), 4 },
        { "vol3 pad 6 lit and hovered", vol3, hovered (padLook (6, false, true)), vol3Body (hovered (padLook (6, false, true))), 4 },
        { "vol3 pad 6 empty", vol3, padLook (6, false, false, true), vol3Body (padLook (6, false, false, true)), 4 },
    };
    for (const auto& c : cases)
    {
        const auto direct = test::render (area, 2.0f, c.direct);
        // The first round may have to render the surface, and the second can take it from the
        // earlier one. Both are held to the same direct render, at the same scale.
        for (int round = 0; round < 2; ++round)
        {
            const auto copied = test::render (area, 2.0f, [&] (juce::Graphics& g) { c.skin.drawPadBody (g, body, c.look); });
            EXPECT_LE (largestDifference (direct, copied), c.tolerance) << c.what << ", copy " << round + 1;
        }
    }
}
