/*
 * Tests what the DrawnSkin base class draws by itself: text, lights, screen, pads, cards and the
 * look and feel. ProbeSkin leaves most hooks empty, so the ink on a rendered canvas comes from the
 * base class, and it counts the calls to two of them. The tests draw into a test::Canvas at
 * several pixels per unit, then measure alpha, colour or ink bounds in areas worked out from the
 * expected layout. Text is identified by its width in the same font.
 */
#include "ui/skins/DrawnSkin.h"
#include "ui/skins/SkinHelpers.h"
#include "support/SkinProbe.h"

#include <gtest/gtest.h>

namespace
{
// The colours lie far apart in red and blue, 0x30 or more between the three label colours, so a
// tolerance of 2 cannot confuse them.
const juce::Colour label (0xff102030), secondary (0xff405060), emphasis (0xff708090), screenText (0xfff0e0d0);

// A drawn skin with flat surfaces that counts what its hooks were asked to draw.
struct ProbeSkin : ui::DrawnSkin
{
    explicit ProbeSkin (Style s) : ui::DrawnSkin (std::move (s)) {}

    // The two case arguments are text modes as styleText takes them, for labels and for the
    // screen; the default 0 gives capitals.
    static Style style (int labelCase = 0, int screenCase = 0)
    {
        Style s;
        s.labelCase = labelCase;
        s.screenCase = screenCase;
        s.labelColour = label;
        s.labelSecondaryColour = secondary;
        s.labelEmphasisColour = emphasis;
        s.screenTextColour = screenText;
        s.menuBackgroundColour = juce::Colour (0xffeeeeee);
        s.menuTextColour = juce::Colour (0xff111111);
        s.menuHighlightColour = juce::Colour (0xff3366cc);
        s.menuHighlightTextColour = juce::Colour (0xfffefefe);
        return s;
    }

    void drawBackground (juce::Graphics&, juce::Rectangle<int>) override {}
    void drawLogo (juce::Graphics&, juce::Rectangle<int>) override {}
    void drawTitle (juce::Graphics&, juce::Point<int>, const juce::String&) override {}
    // Handing the area back unchanged means that the panel takes no room from its content.
    juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> area, const juce::String&, bool) override { return area; }

    void drawScreenBackground (juce::Graphics&, juce::Rectangle<float>) override {}
    void drawPadBody (juce::Graphics&, juce::Rectangle<float>, const ui::PadLook&) override {}
    juce::Colour padTextColour (const ui::PadLook&) override { return juce::Colour (0xff202020); }
    void drawButtonBody (juce::Graphics&, juce::Rectangle<float>, bool, bool, bool) override { ++buttonBodies; }
    juce::Colour buttonTextColour (bool, bool) override { return juce::Colour (0xff000000); }
    void drawKnob (juce::Graphics&, juce::Point<float>, float, float) override {}
    void drawCardBackground (juce::Graphics&, juce::Rectangle<float>, bool, bool) override {}
    juce::Colour cardTextColour (bool) override { return juce::Colour (0xff000000); }
    juce::Colour padLightColour (const ui::PadLook&) override { return juce::Colour (0xffff0000); }

    void drawLight (juce::Graphics& g, juce::Rectangle<float> r, char letter, bool on, juce::Colour colour,
                    juce::Colour onText) override
    {
        ++lights;
        // Passes the call on, so a light is counted and still drawn.
        ui::DrawnSkin::drawLight (g, r, letter, on, colour, onText);
    }

    // The counters run for the life of the skin. A test that renders more than once has to reset
    // them or allow for earlier calls.
    int buttonBodies = 0;
    int lights = 0;
};

// The most opaque pixel's colour inside a canvas rectangle.
juce::Colour strongest (const test::Canvas& c, juce::Rectangle<float> r)
{
    // A default colour is fully transparent, so an area without ink returns that.
    juce::Colour best;
    // One step is one canvas pixel: at scale 4 it is 0.25 units.
    for (float y = r.getY(); y < r.getBottom(); y += 1.0f / c.scale)
        for (float x = r.getX(); x < r.getRight(); x += 1.0f / c.scale)
            if (c.at (x, y).getAlpha() > best.getAlpha())
                best = c.at (x, y);
    return best;
}

// The pixel of a lit light that differs most from its fill: the letter's colour.
juce::Colour strongestLetter (const test::Canvas& c)
{
    // This point lies inside a 10-unit light but left of its letter, so it shows the bare fill.
    // The helper therefore fits only a lit light drawn at the origin in that size.
    const auto fill = c.at (1.6f, 5.0f);
    juce::Colour best = fill;
    // Starting below zero makes the first pixel count, even when it equals the fill.
    int bestDistance = -1;
    for (float y = 3.0f; y < 7.0f; y += 1.0f / c.scale)
        for (float x = 3.0f; x < 7.0f; x += 1.0f / c.scale)
        {
            const auto p = c.at (x, y);
            const int d = std::abs (p.getRed() - fill.getRed()) + std::abs (p.getGreen() - fill.getGreen())
                        + std::abs (p.getBlue() - fill.getBlue());
            if (d > bestDistance)
            {
                bestDistance = d;
                best = p;
            }
        }
    return best;
}
}

TEST (DrawnSkin, StyleTextModes)
{
    struct Case { const char* text; int mode; const char* expected; };
    // Mode 0 gives capitals, 1 small letters and 2 capitalised words. In each of them the decibel
    // unit comes out as dB, however it was typed, and in mode 2 a note name such as D# keeps its
    // capital after a hyphen.
    const Case cases[] {
        { "Level -12.0 db", 0, "LEVEL -12.0 dB" },
        { "SOFT CLIP DB", 0, "SOFT CLIP dB" },
        { "LEVEL", 1, "level" },
        { "-12.0 DB", 1, "-12.0 dB" },
        { "PADS", 2, "Pads" },
        { "LEVEL", 2, "Level" },
        { "-12.0 DB", 2, "-12.0 dB" },
        { "C1-D#2", 2, "C1-D#2" },
        { "PAD 01   KICK   C1", 2, "Pad 01   Kick   C1" },
        { "NO SOUND", 2, "No Sound" },
        { "LEVEL", 5, "LEVEL" },
        { "", 2, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::styleText (c.text, c.mode), c.expected) << c.text << " mode " << c.mode;
}

TEST (DrawnSkin, LabelColourFollowsTheFlags)
{
    ProbeSkin skin (ProbeSkin::style());
    struct Case { bool secondary, onEmphasis; juce::Colour expected; };
    // With both flags set, the emphasis colour wins and is thinned to alpha 0x99, 60 percent; the
    // secondary colour is not used.
    const Case cases[] { { false, false, label }, { true, false, secondary }, { false, true, emphasis },
                         { true, true, emphasis.withAlpha ((juce::uint8) 0x99) } };
    for (const auto& c : cases)
    {
        const auto canvas = test::render ({ 0, 0, 60, 12 }, 4.0f, [&] (juce::Graphics& g)
        {
            skin.drawLabel (g, "MMMM", { 2, 2, 56, 8 }, juce::Justification::centred, c.secondary, c.onEmphasis);
        });
        // The most opaque pixel lies inside a stroke, where the edge smoothing does not thin the
        // label's own alpha.
        const auto ink = strongest (canvas, { 0, 0, 60, 12 });
        EXPECT_NEAR (ink.getRed(), c.expected.getRed(), 2) << c.secondary << c.onEmphasis;
        EXPECT_NEAR (ink.getBlue(), c.expected.getBlue(), 2) << c.secondary << c.onEmphasis;
        EXPECT_NEAR (ink.getAlpha(), c.expected.getAlpha(), 2) << c.secondary << c.onEmphasis;
    }
}

TEST (DrawnSkin, ScreenMessageModeShowsOnlyItsLinesElevenUnitsApart)
{
    ProbeSkin skin (ProbeSkin::style());
    ui::ScreenLook look;
    look.lines = { "LOOKING FOR YOUR", "SOUNDS ON THIS", "COMPUTER" };
    // The name and the locked flag are set on purpose: with message lines present, neither may
    // reach the screen.
    look.name = "Kick";
    look.locked = true;
    const auto canvas = test::render ({ 0, 0, 214, 104 }, 3.0f, [&] (juce::Graphics& g) { skin.drawScreen (g, { 0, 0, 214, 104 }, look); });

    EXPECT_EQ (skin.lights, 0) << "message mode draws no lights";
    const auto inner = skin.screenInnerArea ({ 0, 0, 214, 104 });
    // The text starts 10 units right of and 6 below the corner of the inner area; the other screen
    // tests use the same origin.
    const float tx = inner.getX() + 10.0f, ty = inner.getY() + 6.0f;
    int alphas[3] {};
    for (int k = 0; k < 3; ++k)
    {
        // Bands are 10 high and 11 apart, so they start at 0, 11 and 22 and the last ends at 32.
        // The check for empty space below starts at 33.
        const juce::Rectangle<float> band (tx, ty + 11.0f * (float) k, 150.0f, 10.0f);
        EXPECT_GT (canvas.inkCount (band), 20) << "line " << k;
        alphas[k] = canvas.maxAlpha (band);
    }
    EXPECT_EQ (alphas[0], 0xff);
    // The first line is fully opaque and the others are drawn at 0xb2, about 70 percent.
    EXPECT_NEAR (alphas[1], 0xb2, 2);
    EXPECT_NEAR (alphas[2], 0xb2, 2);
    EXPECT_EQ (canvas.inkCount ({ 0, ty + 33.0f, 214, 104 - ty - 33.0f }), 0) << "nothing below the three lines";
}

TEST (DrawnSkin, ScreenNamesAMissingFileLargeAndSmall)
{
    ProbeSkin skin (ProbeSkin::style (0, 2));
    const juce::Rectangle<int> area (0, 0, 214, 104);
    const auto inner = skin.screenInnerArea (area);
    const float tx = inner.getX() + 10.0f, ty = inner.getY() + 6.0f, th = inner.getHeight() - 12.0f;
    // The strip along the bottom where the status text goes. It starts 100 units in, clear of the
    // three lights, which end 34 units from the text edge (two steps of 12 plus a width of 10).
    const juce::Rectangle<float> status (tx + 100.0f, ty + th - 9.0f, inner.getWidth() - 120.0f, 9.0f);

    struct Case { bool fileMissing; const char* bigText; bool statusShown; };
    const Case cases[] { { true, "File Missing", true }, { false, "No Sound", false } };
    for (const auto& c : cases)
    {
        ui::ScreenLook look;
        look.fileMissing = c.fileMissing;
        // Both cases share one skin, so without this the second would count six lights.
        skin.lights = 0;
        const auto canvas = test::render (area.toFloat(), 4.0f, [&] (juce::Graphics& g) { skin.drawScreen (g, area, look); });

        EXPECT_EQ (skin.lights, 3);
        EXPECT_EQ (canvas.inkCount (status) > 0, c.statusShown) << c.bigText;
        // The large text is dimmed and, with the screen in mode 2, written with capitalised words.
        const juce::Rectangle<float> nameBand (tx, ty, inner.getWidth() - 20.0f, 16.0f);
        // 0x8c is 140 of 255, about 55 percent.
        EXPECT_NEAR (canvas.maxAlpha (nameBand), 0x8c, 2) << c.bigText;
        // Rendering just this band keeps the lights and the status out of the ink bounds, so the
        // right edge belongs to the large text. Its distance from tx is then compared with the
        // width of the expected wording, which would differ in capitals.
        const auto nameOnly = test::render (nameBand, 4.0f, [&] (juce::Graphics& g) { skin.drawScreen (g, area, look); });
        const float expectedWidth = ui::makeFont ({}, 14.0f, "Regular").getStringWidthFloat (c.bigText);
        EXPECT_NEAR (nameOnly.inkBounds().getRight() - tx, expectedWidth, 2.0f) << c.bigText;
    }
}

TEST (DrawnSkin, ScreenNameFollowsTheScreenCaseAndLightsSitWhereReported)
{
    ProbeSkin skin (ProbeSkin::style (0, 2));
    ui::ScreenLook look;
    look.name = "Kick dusty";
    look.waveform = { 0.2f, 1.0f, 0.5f };
    // The area is off the origin, so drawing that ignored its position would miss the places
    // checked below.
    const juce::Rectangle<int> area (10, 20, 214, 104);
    const auto inner = skin.screenInnerArea (area);
    const float tx = inner.getX() + 10.0f, ty = inner.getY() + 6.0f;
    const auto name = test::render ({ tx - 2.0f, ty, 190.0f, 16.0f }, 4.0f, [&] (juce::Graphics& g) { skin.drawScreen (g, area, look); });
    // Styled in mode 2, the name would become "Kick Dusty". The width is measured with the small
    // d, as the name was given.
    const float asGiven = ui::makeFont ({}, 14.0f, "Regular").getStringWidthFloat ("Kick dusty");
    EXPECT_NEAR (name.inkBounds().getRight() - tx, asGiven, 2.0f) << "mode 2 draws the name exactly as given";

    for (auto light : ui::allLights)
    {
        const auto bounds = skin.screenLightBounds (area, light);
        EXPECT_EQ (bounds.getWidth(), 10);
        // Lights follow each other in steps of 12 with a width of 10, which leaves a gap of 2. The
        // enum value serves as the position, so the first must be 0.
        EXPECT_EQ (bounds.getX(), juce::roundToInt (inner.getX()) + 10 + 12 * (int) light);
    }
}

TEST (DrawnSkin, PadNumbersHaveTwoDigitsAndDimOnlyWhenSilencedAtRest)
{
    ProbeSkin skin (ProbeSkin::style());
    const juce::Rectangle<int> pad (0, 0, 65, 62);
    // Covers the number alone, so that nothing else on the pad adds to the measured ink.
    const juce::Rectangle<float> numberBox (9, 6, 44, 19);

    ui::PadLook seven;
    seven.number = 7;
    const auto drawn = test::render (numberBox, 4.0f, [&] (juce::Graphics& g) { skin.drawPad (g, pad, seven); });
    // A lone 7 would come out about one digit narrower, which is more than the tolerance allows.
    const float width07 = ui::makeFont ({}, 16.0f, "Regular").getStringWidthFloat ("07");
    EXPECT_NEAR (drawn.inkBounds().getWidth(), width07, 2.5f) << "pad 7 is written 07";

    struct Case { bool silenced, empty, selected, lit; int alpha; };
    // Silenced or empty dims the number to 0x59, about 35 percent, but selecting or lighting the
    // pad brings it back to full. The pad's text colour is opaque, so the alpha measured is the
    // dimming itself.
    const Case cases[] { { false, false, false, false, 0xff }, { true, false, false, false, 0x59 },
                         { false, true, false, false, 0x59 }, { true, false, true, false, 0xff },
                         { true, false, false, true, 0xff }, { false, true, true, false, 0xff } };
    for (const auto& c : cases)
    {
        ui::PadLook look;
        look.number = 12;
        look.silenced = c.silenced;
        look.empty = c.empty;
        look.selected = c.selected;
        look.lit = c.lit;
        const auto canvas = test::render (numberBox, 4.0f, [&] (juce::Graphics& g) { skin.drawPad (g, pad, look); });
        EXPECT_NEAR (canvas.maxAlpha (numberBox), c.alpha, 2) << c.silenced << c.empty << c.selected << c.lit;
    }
}

TEST (DrawnSkin, DefaultLightFillsWhenOnAndOutlinesWhenOff)
{
    ProbeSkin skin (ProbeSkin::style());
    const juce::Colour colour (0xff2050a0);
    const juce::Rectangle<float> r (0, 0, 10, 10);
    const auto draw = [&] (bool on, juce::Colour onText)
    {
        return test::render (r, 8.0f, [&] (juce::Graphics& g) { skin.drawLight (g, r, 'M', on, colour, onText); });
    };
    // Just inside the ellipse, left of the letter.
    const float px = 1.6f, py = 5.0f;

    const auto off = draw (false, {});
    EXPECT_EQ (off.at (px, py).getAlpha(), 0) << "an unlit light is only an outline";
    // The outline is thin and its edge is smoothed, so the pixel may be partly covered. The wide
    // tolerance accepts 0x9c to 0xfc.
    EXPECT_NEAR (off.at (0.2f, 5.0f).getAlpha(), 0xcc, 0x30);

    // A transparent letter colour leaves the choice to the light, which picks one that stands out
    // from its fill. An opaque one, such as the red below, is used as given.
    const auto on = draw (true, juce::Colours::transparentBlack);
    EXPECT_EQ (on.at (px, py), colour);
    EXPECT_EQ (strongestLetter (on), juce::Colours::white) << "a dark light gets a white letter";
    const auto onRed = draw (true, juce::Colour (0xffff0000));
    EXPECT_EQ (strongestLetter (onRed), juce::Colour (0xffff0000));
}

TEST (DrawnSkin, CardShowsPlayingOnlyForTheCurrentPack)
{
    ProbeSkin skin (ProbeSkin::style());
    const juce::Rectangle<int> area (0, 0, 143, 56);
    for (bool playing : { false, true })
    {
        ui::PackCardLook card;
        card.id = "vol9";
        card.title = "VOL. 9";
        card.installed = true;
        card.soundCount = 3;
        card.playing = playing;
        const auto canvas = test::render (area.toFloat(), 3.0f, [&] (juce::Graphics& g) { skin.drawPackCard (g, area, card); });
        // The text column starts at 6 + 44 + 4 + 6 = 60 units. From y 7 the title takes 17 units,
        // the caption runs from 26 to 36 and the playing line from 36 to 46.
        const float x0 = 6.0f + 44.0f + 4.0f + 6.0f, y0 = 7.0f;
        EXPECT_GT (canvas.inkCount ({ x0, y0, 60, 17 }), 10) << "title";
        EXPECT_GT (canvas.inkCount ({ x0, y0 + 19, 60, 10 }), 10) << "caption";
        // Compared with the flag itself, so the line must be there while playing and leave no ink
        // when not.
        EXPECT_EQ (canvas.inkCount ({ x0, y0 + 29, 60, 10 }) > 0, playing);
    }
}

TEST (DrawnSkin, ButtonsInsideADialogKeepTheFrameworksLook)
{
    ProbeSkin skin (ProbeSkin::style());
    auto& lf = skin.getLookAndFeel();
    // Nothing reads this image; it just gives the draw calls a target, and the test goes by the
    // counter.
    juce::Image image (juce::Image::ARGB, 80, 20, true);
    juce::Graphics g (image);

    juce::TextButton plain ("OK");
    plain.setSize (80, 20);
    lf.drawButtonBackground (g, plain, juce::Colours::grey, false, false);
    // Shows that a button outside a dialog does reach the skin, without which the unchanged count
    // further down would prove nothing.
    EXPECT_EQ (skin.buttonBodies, 1);

    // An AlertWindow lays itself out on a display; with none, lend it a stand-in for the test.
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    // A display is added only to an empty list, and the list is emptied again at the end, so real
    // displays are left alone and later tests find what was there before.
    const bool lent = displays.displays.isEmpty();
    if (lent)
    {
        juce::Displays::Display display;
        display.isMain = true;
        display.totalArea = display.userArea = { 0, 0, 1920, 1080 };
        display.scale = 1.0;
        displays.displays.add (display);
    }
    juce::AlertWindow dialog ("Title", "Message", juce::MessageBoxIconType::NoIcon);
    juce::TextButton inside ("OK");
    inside.setSize (80, 20);
    // Sitting inside the dialog is what sets this button apart from the plain one. The dialog does
    // not own it, so it is taken out again before both go out of scope.
    dialog.addAndMakeVisible (inside);
    lf.drawButtonBackground (g, inside, juce::Colours::grey, false, false);
    lf.drawButtonText (g, inside, false, false);
    EXPECT_EQ (skin.buttonBodies, 1) << "a dialog's button is not drawn by the skin";
    dialog.removeChildComponent (&inside);
    if (lent)
        displays.displays.clear();
}

TEST (DrawnSkin, LookAndFeelTakesTheStyleColours)
{
    ProbeSkin skin (ProbeSkin::style());
    auto& lf = skin.getLookAndFeel();
    const auto style = ProbeSkin::style();
    struct Case { int id; juce::Colour expected; };
    // The alert window and the tooltip borrow the menu colours. Header text is the menu text at
    // alpha 0x99, 60 percent, and a text selection is the menu highlight at 0x66, 40 percent.
    const Case cases[] {
        { juce::PopupMenu::backgroundColourId, style.menuBackgroundColour },
        { juce::PopupMenu::headerTextColourId, style.menuTextColour.withAlpha ((juce::uint8) 0x99) },
        { juce::PopupMenu::highlightedTextColourId, style.menuHighlightTextColour },
        { juce::AlertWindow::outlineColourId, style.menuTextColour },
        { juce::TextEditor::backgroundColourId, juce::Colours::white },
        { juce::TextEditor::highlightColourId, style.menuHighlightColour.withAlpha ((juce::uint8) 0x66) },
        { juce::TooltipWindow::backgroundColourId, style.menuBackgroundColour },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lf.findColour (c.id), c.expected) << std::hex << c.id;
    EXPECT_EQ (lf.getPopupMenuFont().getHeight(), skin.mainFont (14.0f).getHeight());
}
