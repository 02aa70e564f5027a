#include "ui/skins/PixelLookAndFeel.h"
#include "ui/skins/PixelSkin.h"
#include "ui/skins/SkinHelpers.h"

#include <gtest/gtest.h>

namespace
{
template <typename Draw>
juce::Image render (int width, int height, Draw&& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

bool sameImages (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    juce::Rectangle<int> found;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                found = found.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : found.getUnion ({ x, y, 1, 1 });
    return found;
}

bool anyPixelOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) == colour)
                return true;
    return false;
}

ui::PackCardLook card (const char* id, int sounds, bool installed, bool playing = false)
{
    ui::PackCardLook look;
    look.id = id;
    look.title = "Vol. 8";
    look.soundCount = sounds;
    look.installed = installed;
    look.playing = playing;
    return look;
}
}

TEST (PixelFont, LowerCaseSpacesAndSignsDrawAsTheUpperCaseText)
{
    auto text = [] (const char* t) {
        return render (60, 20, [t] (auto& g) { EXPECT_EQ (ui::drawPixelText (g, t, 1, 1, ui::pixelPaper, 1), 6 * (int) strlen (t)); });
    };
    EXPECT_TRUE (sameImages (text ("Vol. 8"), text ("VOL. 8")));
    EXPECT_FALSE (sameImages (text ("VOL. 8"), text ("VOL  8"))); // "." has a glyph of its own
    // A space and a character without a glyph advance the pen and draw nothing.
    EXPECT_TRUE (sameImages (text ("A B"), text ("A~B")));
    EXPECT_TRUE (sameImages (text ("A B"), render (60, 20, [] (auto& g) {
                                 ui::drawPixelText (g, "A", 1, 1, ui::pixelPaper, 1);
                                 ui::drawPixelText (g, "B", 13, 1, ui::pixelPaper, 1);
                             })));

    const auto big = render (60, 20, [] (auto& g) { EXPECT_EQ (ui::drawPixelText (g, "Ab", 0, 0, ui::pixelInk, 2), 24); });
    EXPECT_EQ (inkBounds (big), juce::Rectangle<int> (0, 0, 22, 14));
}

TEST (PixelFont, SplitScreenName)
{
    const struct { const char* name; int width; juce::StringArray lines; int cell; } cases[] {
        { "kick", 200, { "KICK" }, 2 },
        { "ABCD", 46, { "ABCD" }, 2 },   // 12 n - 2 exactly the width
        { "ABCD", 45, { "ABCD" }, 1 },   // one unit short: cell 1
        { "ABCDE", 29, { "ABCDE" }, 1 }, // k = 5 characters fit
        { "AB CD EF", 29, { "AB CD", "EF" }, 1 },
        { "ABCDEFGH", 29, { "ABCDE", "FGH" }, 1 },
        { " ABCDEFGH", 29, { "ABCD", "EFGH" }, 1 }, // a space only at the start: break after k
        { "AB CDEFGHIJ", 29, { "AB", "CDE.." }, 1 },
        { "ABCDEF", 0, { "A", ".." }, 1 }, // k at least 1; no room for any of the rest
    };
    for (const auto& c : cases)
    {
        const auto split = ui::splitScreenName (c.name, c.width);
        EXPECT_EQ (split.lines, c.lines) << c.name << " " << c.width << ": " << split.lines.joinIntoString ("|");
        EXPECT_EQ (split.cell, c.cell) << c.name << " " << c.width;
    }
}

TEST (PixelSkin, ScreenPlayPosition)
{
    auto skin = ui::makePixelSkin();
    ui::ScreenLook look;
    look.name = "K";
    look.waveform.assign (200, 1.0f);

    // Text left 9, width 196; waveform rows 32 to 78, centre 55; bars 22 high each side.
    auto screen = [&] (float position) {
        look.position = position;
        return render (214, 104, [&] (auto& g) { skin->drawScreen (g, { 0, 0, 214, 104 }, look); });
    };
    const struct { float position; juce::Colour first, last; int playhead; } cases[] {
        { -1.0f, ui::pixelPaper, ui::pixelPaper, -1 },
        { 0.0f, ui::pixelPaper, ui::pixelSlate, 9 },  // every bar slate; the playhead in the first column
        { 1.0f, ui::pixelPaper, ui::pixelPaper, 205 }, // one column right of the last bar
        { 0.5f, ui::pixelPaper, ui::pixelSlate, 107 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        const auto image = screen (c.position);
        EXPECT_EQ (image.getPixelAt (9, 45), c.first);
        EXPECT_EQ (image.getPixelAt (204, 45), c.last);
        EXPECT_EQ (image.getPixelAt (205, 45), c.playhead == 205 ? ui::pixelPaper : ui::pixelInk);
        if (c.playhead >= 0)
            EXPECT_EQ (image.getPixelAt (c.playhead, 32), ui::pixelPaper); // above the bars: only the playhead
        else
            for (int x = 9; x < 206; ++x)
                EXPECT_EQ (image.getPixelAt (x, 32), ui::pixelInk) << x;
    }
}

TEST (PixelSkin, PadStates)
{
    auto skin = ui::makePixelSkin();
    auto pad = [&] (auto change) {
        ui::PadLook look;
        change (look);
        return render (67, 64, [&] (auto& g) { skin->drawPad (g, { 0, 0, 65, 62 }, look); });
    };
    const auto litSelected = pad ([] (auto& l) { l.lit = l.selected = true; });
    EXPECT_EQ (litSelected.getPixelAt (0, 0), ui::pixelInk);
    EXPECT_EQ (litSelected.getPixelAt (30, 30), ui::pixelSlate);
    EXPECT_EQ (pad ([] (auto& l) { l.lit = true; }).getPixelAt (0, 0), ui::pixelSlate);
}

TEST (PixelSkin, CardWithoutCoverShowsACheckerboardAndItsTextsInPlace)
{
    auto skin = ui::makePixelSkin();
    auto draw = [&] (const char* id) {
        return render (150, 60, [&] (auto& g) { skin->drawPackCard (g, { 0, 0, 143, 56 }, card (id, 120, true)); });
    };
    const auto none = draw ("vol9"), vol8 = draw ("vol8");
    // Cover square (5, 5, 46, 46): checkerboard inside its outline.
    EXPECT_EQ (none.getPixelAt (10, 10), juce::Colour (0xffa8b8d4)); // a light slate
    EXPECT_EQ (none.getPixelAt (11, 10), ui::pixelPaper);
    EXPECT_EQ (none.getPixelAt (5, 20), ui::pixelInk);
    // The texts (from x = 58) lie where they lie beside a cover.
    for (int y = 0; y < 56; ++y)
        for (int x = 58; x < 143; ++x)
            ASSERT_EQ (none.getPixelAt (x, y), vol8.getPixelAt (x, y)) << x << ", " << y;
}

// The first-run card of Vol. 8 ("NOT FOUND: CLICK", 95 units) ran past its 143-unit card.
TEST (PixelSkin, LongCaptionsWrapInsideTheCard)
{
    auto skin = ui::makePixelSkin();
    for (auto height : { 56, 50 })
    {
        SCOPED_TRACE (height);
        const auto image = render (160, 70, [&] (auto& g) { skin->drawPackCard (g, { 0, 0, 143, height }, card ("vol8", 0, true)); });
        EXPECT_TRUE (juce::Rectangle<int> (0, 0, 145, height + 2).contains (inkBounds (image))) << inkBounds (image).toString();

        const auto tx = height + 2;
        const juce::Colour caption (0xff6e7d99); // a dark slate
        EXPECT_TRUE (anyPixelOf (image, { tx, 27, 60, 7 }, caption));  // NOT FOUND:
        EXPECT_TRUE (anyPixelOf (image, { tx, 38, 30, 7 }, caption));  // CLICK
        EXPECT_FALSE (anyPixelOf (image, { tx + 61, 27, 143 - tx - 61, 7 }, caption));
    }
    EXPECT_EQ (ui::wrapPixelCaption ("NOT FOUND: CLICK", 81), (juce::StringArray { "NOT FOUND:", "CLICK" }));
    EXPECT_EQ (ui::wrapPixelCaption ("GET THIS PACK", 81), juce::StringArray ("GET THIS PACK"));
    EXPECT_EQ (ui::wrapPixelCaption ("250 SOUNDS", 81), juce::StringArray ("250 SOUNDS"));
    EXPECT_EQ (ui::wrapPixelCaption ("A B C D E F", 17), (juce::StringArray { "A B", "C D E F" }));

    // The playing card keeps "PLAYING" on its second line: the caption is shortened there.
    const auto playing = render (160, 70, [&] (auto& g) { skin->drawPackCard (g, { 0, 0, 143, 56 }, card ("vol8", 0, true, true)); });
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 145, 58).contains (inkBounds (playing)));
}

// An upper-cased preset name ran over the drop-down's chevron.
TEST (PixelSkin, DropdownTextEndsClearOfTheChevron)
{
    const struct { const char* text; int width; const char* fitted; } cases[] {
        { "PRESET...", 112, "PRESET..." },
        { "MY FAVOURITE LATE NIGHT KIT", 112, "MY FAVOURITE LAT.." },
        { "ABCDEFGHIJKLMNOPQRS", 113, "ABCDEFGHIJKLMNOPQRS" }, // 6 x 19 - 1 exactly
        { "ABCDEFGHIJKLMNOPQRS", 112, "ABCDEFGHIJKLMNOP.." },
        { "MY KIT WITH SPACE", 71, "MY KIT WIT.." },
        { "MY KIT  WITH", 59, "MY KIT.." }, // no spaces left before ".."
        { "ANY", 5, ".." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::fitPixelText (c.text, c.width), c.fitted) << c.text << " " << c.width;

    ui::PixelLookAndFeel lookAndFeel;
    juce::TextButton button ("MY FAVOURITE LATE NIGHT KIT");
    button.getProperties().set ("dropdown", true);
    button.setBounds (0, 0, 128, 17);
    const auto image = render (128, 17, [&] (auto& g) {
        lookAndFeel.drawButtonBackground (g, button, {}, false, false);
        lookAndFeel.drawButtonText (g, button, false, false);
    });
    // bw 126, bh 15: text rows 4 to 10; nothing of it from the gap before the chevron (x 114) on.
    for (int y = 4; y < 11; ++y)
        for (int x = 112; x < 116; ++x)
            EXPECT_EQ (image.getPixelAt (x, y), ui::pixelPaper) << x << ", " << y;
    EXPECT_EQ (image.getPixelAt (116, 5), ui::pixelInk); // the chevron's top row
}

namespace
{
// Records, as the look-and-feel's base class is destroyed, whether the window still used it.
struct ProbeBase : juce::LookAndFeel_V4
{
    ~ProbeBase() override
    {
        if (window != nullptr && stillInUse != nullptr)
            *stillInUse = &window->getLookAndFeel() == this;
    }
    juce::Component* window = nullptr;
    bool* stillInUse = nullptr;
};
}

// createAlertWindow does not set the look-and-feel on the window it makes, so dialogs never
// took a skin's colours; a window that outlives the look-and-feel must not keep using it.
TEST (SkinLookAndFeel, AdoptedWindowsUseItAndFallBackWhenItGoes)
{
    juce::Component window;
    auto stillInUse = true;
    {
        ui::SkinLookAndFeel<ProbeBase> lookAndFeel;
        lookAndFeel.window = &window;
        lookAndFeel.stillInUse = &stillInUse;
        lookAndFeel.adoptWindow (window);
        EXPECT_EQ (&window.getLookAndFeel(), &lookAndFeel);
    }
    EXPECT_FALSE (stillInUse);
    EXPECT_EQ (&window.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());

    // A window destroyed first is simply forgotten.
    ui::PixelLookAndFeel pixel;
    {
        juce::Component shortLived;
        pixel.adoptWindow (shortLived);
        EXPECT_EQ (shortLived.findColour (juce::AlertWindow::backgroundColourId), ui::pixelPaper);
    }
}

TEST (PixelSkin, LogoHasItsHaloStarAndOutline)
{
    const auto logo = ui::makePixelLogo();
    ASSERT_EQ (logo.getWidth(), 46);
    ASSERT_EQ (logo.getHeight(), 40);
    EXPECT_EQ (logo.getPixelAt (0, 0).getAlpha(), 0);     // outside the halo
    EXPECT_EQ (logo.getPixelAt (45, 39).getAlpha(), 0);
    EXPECT_EQ (logo.getPixelAt (31, 13), ui::pixelPaper); // the star's top point
    EXPECT_EQ (logo.getPixelAt (31, 12), ui::pixelInk);   // and its outline above it
    EXPECT_EQ (logo.getPixelAt (22, 12), ui::pixelInk);   // the stroke between the two ellipses
    EXPECT_EQ (logo.getPixelAt (22, 14), ui::pixelSlate); // below it the checkerboard
    EXPECT_EQ (logo.getPixelAt (12, 1), ui::pixelPaper);  // halo above the left ellipse
    EXPECT_EQ (logo.getPixelAt (12, 3), ui::pixelInk);    // its outline

    // Checkerboard inside: slate on even pixels, ink on odd ones above the base, paper in it.
    EXPECT_EQ (logo.getPixelAt (10, 16), ui::pixelSlate);
    EXPECT_EQ (logo.getPixelAt (11, 16), ui::pixelInk);
    EXPECT_EQ (logo.getPixelAt (11, 32), ui::pixelPaper);
}

TEST (PixelSkin, OverlayIsTheInterfacesDefaultAndDrawsNothing)
{
    auto skin = ui::makePixelSkin();
    const auto image = render (580, 360, [&] (auto& g) { skin->drawOverlay (g, { 0, 0, 580, 360 }); });
    EXPECT_TRUE (inkBounds (image).isEmpty());
}
