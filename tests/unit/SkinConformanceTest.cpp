// One table that every skin runs through: the pixel skin (the fallback) and every pack skin
// registered with PackSkins, which join simply by registering.
#include "support/SkinScenes.h"
#include "ui/skins/PackSkins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Pairs a skin with the id that failure messages show. The pointer does not own: the skin belongs
// to the suite's PackSkins, so an entry is usable only until TearDownTestSuite.
struct NamedSkin
{
    // "pixel" is the label all() gives the fallback skin; the other ids come from packIds(). The
    // title test looks up its rows by this text.
    juce::String id;
    ui::Skin* skin;
};

// Holds one PackSkins for the whole suite, so the tests share the same skin objects and whatever
// those keep between draws. Tests get at them through all().
class SkinConformance : public testing::Test
{
protected:
    // googletest runs this once before the suite's first test, not before each one.
    static void SetUpTestSuite() { skins = new ui::PackSkins(); }
    static void TearDownTestSuite()
    {
        delete skins;
        // Cleared so that no stale pointer is left behind; if the suite is run again in the same
        // process, SetUpTestSuite makes a new object.
        skins = nullptr;
    }

    // Lists the fallback first, then the packs in the order packIds() gives. The tests dereference
    // each pointer without checking it, so every id in packIds() must resolve through skinFor().
    static std::vector<NamedSkin> all()
    {
        std::vector<NamedSkin> list { { "pixel", &skins->fallbackSkin() } };
        for (const auto& id : skins->packIds())
            list.push_back ({ id, skins->skinFor (id) });
        return list;
    }

    static ui::PackSkins* skins;
};

ui::PackSkins* SkinConformance::skins = nullptr;

// Units left free on each side of a rendered area, so that ink spilling over an edge is recorded
// rather than cut off. Spill beyond 12 units falls outside the image and goes unseen, so a
// tolerance checked through render() has to stay below that.
constexpr int margin = 12;

// Draws at the scale (1 unless given) into a transparent image with a margin round the area,
// unclipped. Pixel positions found in it are in the area's units only at scale 1.
template <typename Draw>
juce::Image render (juce::Rectangle<int> area, Draw&& draw, int scale = 1)
{
    // A pad of 65 x 62 at scale 2 gives (65 + 24) * 2 = 178 by (62 + 24) * 2 = 172 pixels. The
    // final true clears the image to transparent, which inkBounds() relies on to tell ink from
    // background.
    juce::Image image (juce::Image::ARGB, (area.getWidth() + 2 * margin) * scale, (area.getHeight() + 2 * margin) * scale, true);
    juce::Graphics g (image);
    // The scale goes in before the origin so that the margin is scaled too: at scale 2 the area
    // starts at pixel 24, in step with the image size above.
    g.addTransform (juce::AffineTransform::scale ((float) scale));
    g.setOrigin (margin, margin);
    // The area's own position is dropped: the callback draws with 0, 0 at the area's corner.
    // Callbacks that ignore the rectangle and use coordinates of their own count from that corner
    // as well.
    draw (g, juce::Rectangle<int> (0, 0, area.getWidth(), area.getHeight()));
    return image;
}

// Pixels (in the area's coordinates) where the two images differ.
juce::Rectangle<int> differences (const juce::Image& a, const juce::Image& b)
{
    // Only the size of the first image is walked, so both must come from the same area and scale.
    // The result stays empty when every pixel matches exactly; there is no tolerance for small
    // colour changes.
    juce::Rectangle<int> found;
    auto any = false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                // Taking off the margin turns image pixels into area units: pixel 12 becomes 0,
                // and pixel 5 becomes -7, which lies left of the area. This holds at scale 1 only,
                // so the tests that draw at scale 2 just ask whether the result is empty.
                const juce::Rectangle<int> pixel (x - margin, y - margin, 1, 1);
                // The first pixel found starts the rectangle and later ones stretch it, so two
                // far-apart changes give one box that also covers the unchanged pixels between
                // them.
                found = any ? found.getUnion (pixel) : pixel;
                any = true;
            }
    return found;
}

// Bounds of everything drawn (alpha above 0), in the area's coordinates.
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    // Goes by alpha rather than colour, so black ink counts, and so does the faintest antialiased
    // edge or shadow.
    juce::Rectangle<int> found;
    auto any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                const juce::Rectangle<int> pixel (x - margin, y - margin, 1, 1);
                found = any ? found.getUnion (pixel) : pixel;
                any = true;
            }
    return found;
}

// Returns a reference into the look, so callers can switch a light by assigning to the result.
// Whatever is neither lock nor mute falls through to soloed, so a further kind of light would need
// a branch in both overloads.
bool& lightFlag (ui::PadLook& look, ui::Light light)
{
    return light == ui::Light::lock ? look.locked : light == ui::Light::mute ? look.muted : look.soloed;
}

// The same mapping for the screen's look; the two must agree on which flag belongs to which light.
bool& lightFlag (ui::ScreenLook& look, ui::Light light)
{
    return light == ui::Light::lock ? look.locked : light == ui::Light::mute ? look.muted : look.soloed;
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted, giving 0
// for black and 1 for white. Alpha is ignored.
double luminance (juce::Colour c)
{
    // Dark values take the straight part of the curve: 10 / 255 = 0.0392 is still divided by
    // 12.92, while 11 / 255 = 0.0431 already takes the power.
    auto channel = [] (juce::uint8 v) {
        const auto s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

// WCAG contrast ratio, the same whichever colour comes first. Equal colours give 1; black against
// white gives 1.05 / 0.05 = 21.
double contrast (juce::Colour a, juce::Colour b)
{
    const auto la = luminance (a), lb = luminance (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

// Averages the pixels of `inside` that are not in `outside`, so passing a smaller rectangle as the
// second one leaves a ring. The default is empty and excludes nothing. Coordinates are raw image
// pixels with no margin taken off, so images from render() do not fit here.
juce::Colour average (const juce::Image& image, juce::Rectangle<int> inside, juce::Rectangle<int> outside = {})
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = inside.getY(); y < inside.getBottom(); ++y)
        for (int x = inside.getX(); x < inside.getRight(); ++x)
        {
            if (outside.contains (x, y))
                continue;
            const auto c = image.getPixelAt (x, y);
            r += c.getRed();
            g += c.getGreen();
            b += c.getBlue();
            ++n;
        }
    // With no pixel left to count the result is transparent black instead of a division by zero.
    // Otherwise the means are cut to whole numbers and the colour is opaque.
    return n == 0 ? juce::Colour() : juce::Colour ((juce::uint8) (r / n), (juce::uint8) (g / n), (juce::uint8) (b / n));
}
}

// Draws each state with one light off and on, and takes the difference of the two images as the
// place where the skin really shows that light. This ties padLightBounds() and screenLightBounds()
// to the actual drawing.
TEST_F (SkinConformance, LightsChangeOnlyInsideTheBoundsTheSkinReports)
{
    const juce::Rectangle<int> padArea (0, 0, 65, 62), screenArea (0, 0, 214, 104);

    for (const auto& named : all())
    {
        const auto& id = named.id;
        auto* skin = named.skin;
        SCOPED_TRACE (id.toStdString());
        for (auto base : test::padStates())
        {
            // The unlit picture needs all three lights off, so states that already have one on are
            // passed over.
            if (base.look.locked || base.look.muted || base.look.soloed)
                continue;
            for (auto light : ui::allLights)
            {
                SCOPED_TRACE ((base.caption + " light " + ui::lightLetter (light)).toStdString());
                auto on = base.look;
                lightFlag (on, light) = true;
                const auto unlit = render (padArea, [&] (auto& g, auto r) { skin->drawPad (g, r, base.look); });
                const auto lit = render (padArea, [&] (auto& g, auto r) { skin->drawPad (g, r, on); });
                const auto changed = differences (unlit, lit);
                const auto bounds = skin->padLightBounds (padArea, light);
                // A light that changes nothing would be invisible to the user, whatever bounds the
                // skin reports for it.
                EXPECT_FALSE (changed.isEmpty());
                // One unit of slack on each side allows for soft edges: bounds from 10 to 20
                // accept changes from 9 to 21.
                EXPECT_TRUE (bounds.expanded (1).contains (changed)) << changed.toString() << " vs " << bounds.toString();
            }
        }

        for (const auto& base : test::screenStates())
        {
            // Lights are checked only on screens that show a named sound; states with message
            // lines or without a name are left out.
            if (! base.look.lines.isEmpty() || base.look.name.isEmpty())
                continue;
            for (auto light : ui::allLights)
            {
                SCOPED_TRACE ((base.caption + " light " + ui::lightLetter (light)).toStdString());
                // Unlike the pads, screen states with lights on are kept. The tested light is
                // forced off in one copy and on in the other, so the remaining lights are the same
                // in both pictures and cancel out.
                auto off = base.look, on = base.look;
                lightFlag (off, light) = false;
                lightFlag (on, light) = true;
                const auto unlit = render (screenArea, [&] (auto& g, auto r) { skin->drawScreen (g, r, off); });
                const auto lit = render (screenArea, [&] (auto& g, auto r) { skin->drawScreen (g, r, on); });
                const auto changed = differences (unlit, lit);
                const auto bounds = skin->screenLightBounds (screenArea, light);
                EXPECT_FALSE (changed.isEmpty());
                EXPECT_TRUE (bounds.expanded (1).contains (changed)) << changed.toString() << " vs " << bounds.toString();
            }
        }
    }
}

TEST_F (SkinConformance, LightBoundsStayApartOnceGrownForHitTesting)
{
    for (const auto& named : all())
    {
        const auto& id = named.id;
        auto* skin = named.skin;
        SCOPED_TRACE (id.toStdString());
        for (auto area : { juce::Rectangle<int> (0, 0, 65, 62), juce::Rectangle<int> (0, 0, 214, 104) })
        {
            // The width alone tells the two areas apart, so it must change along with the pad size
            // in the list above.
            const auto isPad = area.getWidth() == 65;
            auto bounds = [&] (ui::Light l) { return isPad ? skin->padLightBounds (area, l) : skin->screenLightBounds (area, l); };
            for (auto a : ui::allLights)
            {
                EXPECT_TRUE (area.contains (bounds (a))) << bounds (a).toString();
                // Comparing the enum values visits each pair once and never a light with itself.
                // Pads skip this check and only need their bounds inside the area. On the screen,
                // lights from 10 to 20 and 22 to 32 grow to 9 to 21 and 21 to 33, which just do
                // not overlap; a gap of one unit would fail.
                for (auto b : ui::allLights)
                    if ((int) a < (int) b && ! isPad)
                        EXPECT_FALSE (bounds (a).expanded (1).intersects (bounds (b).expanded (1)));
            }
        }
    }
}

// Renders each view alone with free space round it and compares the bounds of its ink with the
// room it has. Ink outside that room would land on neighbouring views or be clipped.
TEST_F (SkinConformance, EveryViewDrawsInsideItself)
{
    for (const auto& named : all())
    {
        const auto& id = named.id;
        auto* skin = named.skin;
        SCOPED_TRACE (id.toStdString());

        // A pad view of 67 x 64 gives the skin 65 x 62 and keeps the rest for what it draws round it.
        for (const auto& pad : test::padStates())
        {
            // The skin's rectangle sits in the top left corner, so the two spare units lie to the
            // right and below. Ink at -1 on the left or top fails.
            const auto ink = inkBounds (render ({ 0, 0, 67, 64 }, [&] (auto& g, auto) { skin->drawPad (g, { 0, 0, 65, 62 }, pad.look); }));
            EXPECT_TRUE (juce::Rectangle<int> (0, 0, 67, 64).contains (ink)) << pad.caption << " " << ink.toString();
        }
        for (const auto& screen : test::screenStates())
        {
            const juce::Rectangle<int> area (0, 0, 214, 104);
            const auto ink = inkBounds (render (area, [&] (auto& g, auto r) { skin->drawScreen (g, r, screen.look); }));
            EXPECT_TRUE (area.contains (ink)) << screen.caption << " " << ink.toString();
        }
        // Cards lie 8 units apart on the shelf: each keeps to its half of the gap, captions and
        // titles included, in both card heights the shelf uses.
        for (const auto& card : test::cardStates())
            for (auto height : { 56, 50 })
            {
                // Growing by 4 accepts ink from -4 to 147 across. The render margin of 12 is wider
                // than that, so ink past the limit is still seen.
                const juce::Rectangle<int> area (0, 0, 143, height);
                const auto ink = inkBounds (render (area, [&] (auto& g, auto r) { skin->drawPackCard (g, r, card.look); }));
                EXPECT_TRUE (area.expanded (4).contains (ink)) << card.caption << " " << card.look.id << " " << ink.toString();
            }

        test::CanvasScene scene;
        for (auto& button : scene.buttons)
            for (auto down : { false, true })
            {
                // Saved before the callback moves the button, since the same button is drawn again
                // for the other `down` value.
                const auto bounds = button->getBounds();
                const auto ink = inkBounds (render (bounds, [&] (auto& g, auto) {
                    // render() puts its origin at the view's corner, while the button carries its
                    // position on the canvas. It is moved to 0, 0 for the paint and put back
                    // afterwards.
                    button->setTopLeftPosition (0, 0);
                    test::CanvasScene::paintButton (*skin, g, *button, down);
                    button->setBounds (bounds);
                }));
                EXPECT_TRUE (juce::Rectangle<int> (0, 0, bounds.getWidth(), bounds.getHeight()).contains (ink))
                    << button->getButtonText() << " " << ink.toString();
            }
        for (auto& knob : scene.knobs)
        {
            const auto bounds = knob->getBounds();
            const auto ink = inkBounds (render (bounds, [&] (auto& g, auto) {
                // Moved to the origin and restored for the same reason as the buttons.
                knob->setTopLeftPosition (0, 0);
                test::CanvasScene::paintKnob (*skin, g, *knob);
                knob->setBounds (bounds);
            }));
            EXPECT_TRUE (juce::Rectangle<int> (0, 0, bounds.getWidth(), bounds.getHeight()).contains (ink)) << ink.toString();
        }
        for (auto lit : { false, true })
        {
            const auto ink = inkBounds (render ({ 0, 0, 7, 7 }, [&] (auto& g, auto r) { skin->drawActivityLed (g, r, lit); }));
            // The light may spill one unit over each side of its 7 x 7 area, as a glow does: from
            // -1 to 8.
            EXPECT_TRUE (juce::Rectangle<int> (-1, -1, 9, 9).contains (ink)) << ink.toString();
        }
    }
}

TEST_F (SkinConformance, LabelsAndTitlesFitWhereTheCanvasPutsThem)
{
    // Each label with the panel (or title bar) its text must stay within.
    const struct { const char* text; juce::Rectangle<int> box; juce::Justification justification; bool secondary, onEmphasis;
                   // `box` is where the text is set and `room` is the limit for its ink. The room
                   // is the larger, so wide lettering may overrun its box: LEVEL is set from 134
                   // to 194 across and may reach from 18 to 234.
                   juce::Rectangle<int> room; } labels[] {
        { "LEVEL", { 134, 230, 60, 7 }, juce::Justification::centred, false, false, { 18, 72, 216, 176 } },
        { "-INF DB", { 182, 211, 40, 7 }, juce::Justification::left, false, false, { 18, 72, 216, 176 } },
        { "-12.0 DB", { 182, 211, 40, 7 }, juce::Justification::left, false, false, { 18, 72, 216, 176 } },
        { "+6.0 DB", { 182, 211, 40, 7 }, juce::Justification::left, false, false, { 18, 72, 216, 176 } },
        { "DRIVE", { 167, 316, 60, 7 }, juce::Justification::centred, false, false, { 18, 262, 216, 84 } },
        { "100 %", { 167, 328, 60, 7 }, juce::Justification::centred, false, false, { 18, 262, 216, 84 } },
        { "OFF", { 167, 328, 60, 7 }, juce::Justification::centred, false, false, { 18, 262, 216, 84 } },
        { "C1-D#2", { 490, 37, 60, 7 }, juce::Justification::right, true, true, { 252, 14, 310, 332 } },
        { "E2-G3", { 490, 37, 60, 7 }, juce::Justification::right, true, true, { 252, 14, 310, 332 } },
    };
    // Labels are drawn on a full canvas so that their ink comes out in the same coordinates as the
    // boxes and rooms in the table.
    const juce::Rectangle<int> canvas (0, 0, test::canvasWidth, test::canvasHeight);

    for (const auto& named : all())
    {
        const auto& id = named.id;
        auto* skin = named.skin;
        SCOPED_TRACE (id.toStdString());
        for (const auto& label : labels)
        {
            const auto ink = inkBounds (render (canvas, [&] (auto& g, auto) {
                skin->drawLabel (g, label.text, label.box, label.justification, label.secondary, label.onEmphasis);
            }));
            EXPECT_FALSE (ink.isEmpty()) << label.text;
            EXPECT_TRUE (label.room.contains (ink)) << label.text << " " << ink.toString();
            // Keeps the text on its line whatever the font's height. The box of LEVEL has its
            // centre at 230 + 7 / 2 = 233 in whole numbers, so ink centred from 229 to 237 passes.
            EXPECT_LE (std::abs (ink.getCentreY() - label.box.getCentreY()), 4) << label.text << " " << ink.toString();
        }

        // A panel's frame may reach beyond its rectangle (shadows, tabs); its title may not run
        // past the panel's sides.
        const struct { int width; const char* title; } panels[] {
            { 216, "PAD 16   FOLEY   D#3" }, { 216, "PAD 01   KICK   C1" }, { 216, "KIT" }, { 310, "PADS" }, { 310, "CHOOSE A PACK" },
        };
        for (const auto& panel : panels)
            for (auto emphasised : { false, true })
            {
                const auto width = panel.width;
                const juce::String title (panel.title);
                const juce::Rectangle<int> area (0, 0, width, 84);
                // The frame is the same in both pictures, so their difference is the title alone,
                // without shadows or tabs that may reach past the panel.
                const auto untitled = render (area, [&] (auto& g, auto r) { skin->drawPanel (g, r, {}, emphasised); });
                const auto titled = render (area, [&] (auto& g, auto r) { skin->drawPanel (g, r, title, emphasised); });
                const auto ink = differences (untitled, titled);
                EXPECT_FALSE (ink.isEmpty()) << title;
                // Only the sides are checked, with one unit of slack: a title on a panel 216 wide
                // may span -1 to 217.
                EXPECT_GE (ink.getX(), -1) << title << " " << ink.toString();
                EXPECT_LE (ink.getRight(), width + 1) << title << " " << ink.toString();
            }
    }
}

// Compares the lit light with its surroundings and with its own unlit state, so it has to be
// noticeable both at a glance and when it changes.
TEST_F (SkinConformance, ActivityLightStandsOutWhenLit)
{
    for (const auto& named : all())
    {
        const auto& id = named.id;
        auto* skin = named.skin;
        SCOPED_TRACE (id.toStdString());
        // Paints the whole canvas, because the contrast depends on what the skin puts behind the
        // light. The image has no margin, so the light's canvas coordinates can be used on it
        // directly.
        auto canvas = [&] (bool lit) {
            juce::Image image (juce::Image::ARGB, test::canvasWidth, test::canvasHeight, true);
            juce::Graphics g (image);
            test::CanvasScene scene;
            scene.ledLit = lit;
            scene.paint (*skin, g);
            return image;
        };
        const auto lit = canvas (true), unlit = canvas (false);
        const auto led = test::ledArea;
        // Drops the outermost pixels, where the edge blends with the background and would dilute
        // the average.
        const auto litColour = average (lit, led.reduced (1));
        // The second average is a ring 3 units wide that starts one unit away from the light,
        // which leaves out its nearest spill. A ratio of 1.5 is reached by luminances of 0.10 and
        // 0.05, for example: 0.15 / 0.10.
        EXPECT_GE (contrast (litColour, average (lit, led.expanded (4), led.expanded (1))), 1.5);
        EXPECT_GE (contrast (litColour, average (unlit, led.reduced (1))), 1.5);
    }
}

namespace
{
// A pad with a sound and no state set. Note name and peaks are the same for every number, so two
// pads of one number differ only in what a test changes afterwards.
ui::PadLook padNumbered (int number)
{
    ui::PadLook look;
    look.number = number;
    look.noteName = "C1";
    look.waveform = test::samplePeaks (200);
    return look;
}
}

// Every state a pad can be in shows on it; a selected pad shows no hover, and a hit pad is
// never dimmed by being silenced.
TEST_F (SkinConformance, PadsShowTheirStates)
{
    using Change = void (*) (ui::PadLook&);
    // Each row applies `a` and `b` to two equal pads; `same` says whether the pictures must match
    // exactly or must differ. The rows with true fix which state wins when several are set.
    const struct { const char* what; Change a, b; bool same; } cases[] {
        { "lit against at rest", [] (ui::PadLook& l) { l.lit = true; }, [] (ui::PadLook&) {}, false },
        { "selected against at rest", [] (ui::PadLook& l) { l.selected = true; }, [] (ui::PadLook&) {}, false },
        { "hovered against at rest", [] (ui::PadLook& l) { l.hovered = true; }, [] (ui::PadLook&) {}, false },
        { "silenced against at rest", [] (ui::PadLook& l) { l.silenced = true; }, [] (ui::PadLook&) {}, false },
        { "empty against at rest", [] (ui::PadLook& l) { l.empty = true; }, [] (ui::PadLook&) {}, false },
        { "selected and hovered against selected", [] (ui::PadLook& l) { l.selected = l.hovered = true; },
          [] (ui::PadLook& l) { l.selected = true; }, true },
        { "lit, selected and hovered against lit and selected", [] (ui::PadLook& l) { l.lit = l.selected = l.hovered = true; },
          [] (ui::PadLook& l) { l.lit = l.selected = true; }, true },
        { "lit and silenced against lit", [] (ui::PadLook& l) { l.lit = l.silenced = true; },
          [] (ui::PadLook& l) { l.lit = true; }, true },
    };
    const juce::Rectangle<int> padArea (0, 0, 65, 62);

    for (const auto& named : all())
    {
        SCOPED_TRACE (named.id.toStdString());
        for (int scale : { 1, 2 })
            for (int number : { 2, 6, 11, 16 }) // one pad of each row
                for (const auto& c : cases)
                {
                    // Fresh looks for each row, so no change carries over into the next.
                    auto a = padNumbered (number), b = padNumbered (number);
                    c.a (a);
                    c.b (b);
                    const auto changed = differences (render (padArea, [&] (auto& g, auto r) { named.skin->drawPad (g, r, a); }, scale),
                                                      render (padArea, [&] (auto& g, auto r) { named.skin->drawPad (g, r, b); }, scale));
                    // Works in both directions: a state that does not show fails its row with
                    // false, and a stray pixel fails a row with true.
                    EXPECT_EQ (changed.isEmpty(), c.same) << "pad " << number << ", " << c.what << " at scale " << scale;
                }
    }
}

// Message mode shows its lines and nothing else of the look: no name, waveform, lights or status.
TEST_F (SkinConformance, MessageModeShowsOnlyItsLines)
{
    ui::ScreenLook plain;
    plain.lines = { "VOL.8 SOUNDS NOT FOUND", "SHOW THE RACK WHERE YOUR", "FOLDER IS:" };
    // Copies the lines and fills in the fields that message mode has to ignore.
    auto busy = plain;
    busy.name = "Kick";
    busy.waveform = test::samplePeaks (200);
    busy.position = 0.3f;
    busy.locked = busy.muted = busy.soloed = busy.fileMissing = true;
    busy.message = "PREVIEW 05 E1";
    auto blank = plain;
    // A single space keeps the list of lines from being empty, so this is still a message, only
    // with nothing to read.
    blank.lines = { " " };
    const juce::Rectangle<int> area (0, 0, 214, 104);

    for (const auto& named : all())
    {
        SCOPED_TRACE (named.id.toStdString());
        for (int scale : { 1, 2 })
        {
            const auto draw = [&] (const ui::ScreenLook& look)
            {
                return render (area, [&] (auto& g, auto r) { named.skin->drawScreen (g, r, look); }, scale);
            };
            const auto shown = draw (plain);
            EXPECT_TRUE (differences (shown, draw (busy)).isEmpty()) << "at scale " << scale;
            // Without this check a skin that drew no message at all would pass the comparison
            // above.
            EXPECT_FALSE (differences (shown, draw (blank)).isEmpty()) << "the lines are drawn, at scale " << scale;
        }
    }
}

// Without a sound name (no sound, or its file missing) neither the screen nor the pad shows a
// waveform, whatever peaks the look still holds.
TEST_F (SkinConformance, NoSoundShowsNoWaveform)
{
    const juce::Rectangle<int> screenArea (0, 0, 214, 104), padArea (0, 0, 65, 62);
    for (const auto& named : all())
    {
        SCOPED_TRACE (named.id.toStdString());
        for (int scale : { 1, 2 })
        {
            for (bool fileMissing : { true, false })
            {
                ui::ScreenLook bare;
                bare.fileMissing = fileMissing;
                // Set before the copy is made, so both looks share it and differ only in peaks and
                // play position.
                bare.locked = true;
                auto withPeaks = bare;
                withPeaks.waveform = test::samplePeaks (200);
                withPeaks.position = 0.4f;
                const auto changed = differences (render (screenArea, [&] (auto& g, auto r) { named.skin->drawScreen (g, r, bare); }, scale),
                                                  render (screenArea, [&] (auto& g, auto r) { named.skin->drawScreen (g, r, withPeaks); }, scale));
                EXPECT_TRUE (changed.isEmpty()) << (fileMissing ? "file missing" : "no sound") << " at scale " << scale;
            }

            // The flag marks the pad as having no sound while its peaks stay in the look; the copy
            // below has them removed, and both must draw alike.
            auto empty = padNumbered (7);
            empty.empty = true;
            auto emptyWithout = empty;
            emptyWithout.waveform.clear();
            const auto changed = differences (render (padArea, [&] (auto& g, auto r) { named.skin->drawPad (g, r, empty); }, scale),
                                              render (padArea, [&] (auto& g, auto r) { named.skin->drawPad (g, r, emptyWithout); }, scale));
            EXPECT_TRUE (changed.isEmpty()) << "empty pad at scale " << scale;
        }
    }
}

// The title names the pack with the subtitle it is given, or with the skin's own lettering,
// whatever subtitle comes.
TEST_F (SkinConformance, TitleShowsTheSubtitleOrItsOwnLettering)
{
    // Says for each skin whether the subtitle passed to drawTitle() shows. A newly registered pack
    // needs a row here, or the test fails for it.
    const struct { const char* id; bool drawsSubtitle; } skinsTitles[] {
        { "pixel", true }, { "vol1", true }, { "vol2", true }, { "vol3", true }, { "vol4", true },
        { "vol5", false }, { "vol6", true }, { "vol7", false }, { "starter", false },
    };
    const juce::Rectangle<int> canvas (0, 0, test::canvasWidth, test::canvasHeight);

    for (const auto& named : all())
    {
        SCOPED_TRACE (named.id.toStdString());
        const auto* row = std::find_if (std::begin (skinsTitles), std::end (skinsTitles),
                                        [&] (const auto& r) { return named.id == r.id; });
        if (row == std::end (skinsTitles))
        {
            // Records the failure and goes on, so the remaining skins are still checked.
            ADD_FAILURE() << "no title row for this skin";
            continue;
        }
        for (int scale : { 1, 2 })
        {
            const auto title = [&] (const char* subtitle)
            {
                return render (canvas, [&] (auto& g, auto) { named.skin->drawTitle (g, { 74, 20 }, subtitle); }, scale);
            };
            const auto own = title ("VOL. 5");
            // A skin with lettering of its own would also pass the comparisons below by drawing
            // nothing, so the title must leave some ink.
            EXPECT_FALSE (inkBounds (own).isEmpty()) << "at scale " << scale;
            // For a row with false, such as vol5, the two pictures must be identical; for a row
            // with true they must differ.
            EXPECT_EQ (differences (own, title ("STARTER KIT")).isEmpty(), ! row->drawsSubtitle) << "at scale " << scale;
            // An empty subtitle follows the same rule: it changes the picture where the subtitle
            // is drawn and leaves the skin's own lettering in place elsewhere.
            EXPECT_EQ (differences (own, title ("")).isEmpty(), ! row->drawsSubtitle) << "at scale " << scale;
        }
    }
}
