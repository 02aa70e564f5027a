/*
 * Checks the Vol. 4 skin at two levels. The fixture tests draw single pads, cards, screens,
 * panels, labels and controls into clear images, then look at chosen pixels with near or compare
 * two states pixel by pixel with same. The last test opens an editor, switches it to a Vol. 4 pack
 * and takes snapshots with the real skin and with a wrapper that leaves the panels out. It uses
 * the difference to show that the pictures stay visible, and it also checks them against the
 * canvas's child views and labels.
 */
#include "core/Parameters.h"
#include "support/DemoPack.h"
#include "support/EditorSupport.h"
#include "ui/skins/PackSkins.h"
#include "ui/skins/SkinHelpers.h"
#include "ui/skins/Vol4Skin.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
using Draw = std::function<void (juce::Graphics&)>;

// The callback draws in logical units while the pixel checks read the finished image, so a test
// must multiply its positions by the scale it passed here.
juce::Image render (int width, int height, float scale, const Draw& draw)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) width * scale), juce::roundToInt ((float) height * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    draw (g);
    return image;
}

// An exact comparison, alpha included. The loops take their bounds from a, so both images must
// have the same size.
bool same (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Alpha is ignored, so an empty pixel counts as black.
bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Gives each test its own set of skins and draws a pad or a pack card from a look with fixed
// contents, so two images differ only through the fields a test changes.
struct Vol4 : ::testing::Test
{
    ui::PackSkins skins;
    // Refers into skins, which must therefore stay declared first: members are initialised in
    // order. The lookup is dereferenced at once, so the id has to be one PackSkins knows.
    ui::Skin& skin = *skins.skinFor ("vol4");

    // set runs after the fixed values and may replace them, as the bee test does with the number.
    // The image is 2 units larger than the pad both ways.
    juce::Image padImage (std::function<void (ui::PadLook&)> set, float scale = 2.0f)
    {
        ui::PadLook look;
        look.number = 3;
        look.noteName = "D1";
        set (look);
        return render (67, 64, scale, [&] (juce::Graphics& g) { skin.drawPad (g, { 0, 0, 65, 62 }, look); });
    }

    juce::Image cardImage (bool playing, bool hovered)
    {
        ui::PackCardLook look;
        look.id = "vol4";
        look.title = "Vol. 4";
        look.soundCount = 120;
        look.installed = true;
        look.playing = playing;
        look.hovered = hovered;
        return render (145, 56, 2.0f, [&] (juce::Graphics& g) { skin.drawPackCard (g, { 0, 0, 143, 54 }, look); });
    }
};

TEST_F (Vol4, PlateFaceFollowsSelectionThenHit)
{
    // The last case fixes the precedence: a pad both selected and lit is gold, not butter.
    struct Case { const char* name; std::function<void (ui::PadLook&)> set; juce::Colour face; };
    const Case cases[] {
        { "rest", [] (ui::PadLook&) {}, ui::vol4::cream },
        { "lit", [] (ui::PadLook& l) { l.lit = true; }, ui::vol4::butter },
        { "selected", [] (ui::PadLook& l) { l.selected = true; }, ui::vol4::gold },
        { "selected and lit", [] (ui::PadLook& l) { l.selected = l.lit = true; }, ui::vol4::gold },
    };
    for (auto& c : cases)
        EXPECT_TRUE (near (padImage (c.set).getPixelAt (2 * 30, 2 * 34), c.face)) << c.name;
}

TEST_F (Vol4, SelectedPadShowsTheBeeInItsCorner)
{
    auto plain = padImage ([] (ui::PadLook& l) { l.lit = true; l.selected = true; l.number = 9; });
    // The bee sits in (bw - 24, 5, 18, 18) of the body: its stripes are much darker than gold.
    int dark = 0;
    // Scans the bee's box, 18 by 18 units or 36 by 36 pixels at scale 2. More than 20 dark pixels
    // out of 1296 are enough, so the drawing can change a little without breaking the test.
    for (int y = 2 * 6; y < 2 * 24; ++y)
        for (int x = 2 * 41; x < 2 * 59; ++x)
            if (plain.getPixelAt (x, y).getPerceivedBrightness() < 0.45f)
                ++dark;
    EXPECT_GT (dark, 20);
}

TEST_F (Vol4, HoverThickensTheOutlineOnlyOfWhatIsNotSelectedOrPlaying)
{
    // Hovering must change a resting pad or card. On a selected pad or a playing card it must
    // leave each pixel as it was.
    auto hovered = [] (ui::PadLook& l) { l.hovered = true; };
    EXPECT_FALSE (same (padImage ([] (ui::PadLook&) {}), padImage (hovered)));
    EXPECT_TRUE (same (padImage ([] (ui::PadLook& l) { l.selected = true; }),
                       padImage ([] (ui::PadLook& l) { l.selected = l.hovered = true; })));
    EXPECT_FALSE (same (cardImage (false, false), cardImage (false, true)));
    EXPECT_TRUE (same (cardImage (true, false), cardImage (true, true)));
}

TEST_F (Vol4, PadLightsAreRoundAndFilledWhenOn)
{
    // Scale 4 gives the small lights enough pixels to tell the box's corner from the round shape
    // in it.
    auto off = padImage ([] (ui::PadLook&) {}, 4.0f);
    // Switches the three lights on together, so one pair of images serves the whole loop.
    auto on = padImage ([] (ui::PadLook& l) { l.locked = l.muted = l.soloed = true; }, 4.0f);
    for (auto light : ui::allLights)
    {
        // The bounds come in logical units and are multiplied by the image's scale, 4, before
        // pixels are picked from them.
        auto b = skin.padLightBounds ({ 0, 0, 65, 62 }, light).toFloat() * 4.0f;
        // A corner of the box lies outside the round light; a point left of the letter inside it.
        auto corner = juce::Point<int> ((int) b.getX() + 1, (int) b.getY() + 1);
        // A fifth of the way across at mid-height is inside a circle that fills the box, and left
        // of the letter in its centre.
        auto inside = juce::Point<int> ((int) (b.getX() + 0.2f * b.getWidth()), (int) b.getCentreY());
        EXPECT_EQ (on.getPixelAt (corner.x, corner.y), off.getPixelAt (corner.x, corner.y)) << (int) light;
        EXPECT_TRUE (near (on.getPixelAt (inside.x, inside.y), ui::vol4::brown, 20)) << (int) light;
        EXPECT_TRUE (near (off.getPixelAt (inside.x, inside.y), ui::vol4::cream, 6)) << (int) light;
    }
}

TEST_F (Vol4, ScreenIsGreenGlass)
{
    ui::ScreenLook look;
    look.name = "Kick";
    auto image = render (214, 104, 2.0f, [&] (juce::Graphics& g) { skin.drawScreen (g, { 0, 0, 214, 104 }, look); });
    EXPECT_TRUE (near (image.getPixelAt (2 * 190, 2 * 30), ui::vol4::moss, 2));
}

TEST_F (Vol4, MissingSoundShowsItsNameLargeAndSmallWithoutWaveform)
{
    // Draws the screen with or without a missing file and a waveform, leaving the rest of the look
    // alone.
    auto screen = [this] (bool missing, bool wave)
    {
        ui::ScreenLook look;
        look.fileMissing = missing;
        if (wave)
            look.waveform = { 0.5f, 1.0f, 0.2f };
        return render (214, 104, 2.0f, [&] (juce::Graphics& g) { skin.drawScreen (g, { 0, 0, 214, 104 }, look); });
    };
    auto missing = screen (true, true);
    // The waveform must be ignored when the file is missing, so passing one changes no pixel.
    EXPECT_TRUE (same (missing, screen (true, false)));
    // "FILE MISSING" sits at the bottom right: that corner differs from a screen with no sound.
    auto none = screen (false, false);
    bool statusDrawn = false;
    // Looks for a single differing pixel in x 130 to 197, y 83 to 92, without depending on the
    // font's exact shapes.
    for (int y = 2 * 83; y < 2 * 92; ++y)
        for (int x = 2 * 130; x < 2 * 197; ++x)
            statusDrawn |= missing.getPixelAt (x, y) != none.getPixelAt (x, y);
    EXPECT_TRUE (statusDrawn);
}

TEST_F (Vol4, MessageModeShowsOnlyItsLines)
{
    // With lines set, the lights and the message must have no effect: the image with lights on and
    // "Preview" has to equal the one with neither.
    auto screen = [this] (bool lights, const juce::String& message)
    {
        ui::ScreenLook look;
        look.lines = { "VOL.8 SOUNDS NOT FOUND", "Click FIND VOL. 8 FOLDER" };
        look.locked = look.muted = look.soloed = lights;
        look.message = message;
        return render (214, 104, 2.0f, [&] (juce::Graphics& g) { skin.drawScreen (g, { 0, 0, 214, 104 }, look); });
    };
    EXPECT_TRUE (same (screen (false, {}), screen (true, "Preview")));
}

// The measured width of a panel's title tab, from its outline on the panel's cream face.
float tabWidth (ui::Skin& skin, const juce::String& title)
{
    // At 4 pixels per unit the measured width is good to a quarter of a unit.
    const float scale = 4.0f;
    auto image = render (216, 40, scale, [&] (juce::Graphics& g) { skin.drawPanel (g, { 0, 0, 216, 40 }, title, false); });
    // Pixel row 38, which crosses the tab's left and right outlines.
    auto row = (int) (9.5f * scale);
    int left = -1, right = -1;
    // Between the panel's own edges.
    for (int x = (int) (4 * scale); x < (int) (212 * scale); ++x)
        if (image.getPixelAt (x, row).getPerceivedBrightness() < 0.7f)
        {
            // Keeps the first and last dark pixel of the row. The title's letters are dark too but
            // lie between the outlines, so they do not move either end.
            if (left < 0)
                left = x;
            right = x;
        }
    // Both ends are included, hence the + 1. If no dark pixel is found, both stay -1 and the
    // result is 0.25, far from the widths the test expects.
    return (float) (right - left + 1) / scale;
}

TEST_F (Vol4, TabSeparatesTitleWordsWithADot)
{
    auto font = ui::vol4::font (7.5f);
    // Three spaces in the title are drawn as a dot with two spaces on either side. The tab is 18
    // units wider than its text.
    auto dotted = font.getStringWidthFloat (juce::String::fromUTF8 ("PAD 01  \xc2\xb7  KICK  \xc2\xb7  C1")) + 18.0f;
    auto plain = font.getStringWidthFloat ("PAD 01   KICK   C1") + 18.0f;
    // Guards the test itself: unless the two widths differ by more than 1, a tolerance of 0.5
    // could not tell them apart.
    ASSERT_GT (std::abs (dotted - plain), 1.0f);
    // The outline, 0.9 thick, adds half its width on either side.
    EXPECT_NEAR (tabWidth (skin, "PAD 01   KICK   C1"), dotted + 0.9f, 0.5f);
    // A title without a triple space gets no dot. 18.9 is the 18 of padding plus the outline's
    // 0.9.
    EXPECT_NEAR (tabWidth (skin, "KIT"), font.getStringWidthFloat ("KIT") + 18.9f, 0.5f);
}

TEST_F (Vol4, LabelsWriteDecibelsAfterASpaceOnly)
{
    auto label = [this] (const juce::String& text)
    {
        return render (60, 12, 3.0f, [&] (juce::Graphics& g)
                       { skin.drawLabel (g, text, { 0, 2, 60, 7 }, juce::Justification::left, false, false); });
    };
    // After a space, "DB" is drawn as "dB", so both spellings give the same image. Standing alone
    // it stays in capitals, and the two images must differ.
    EXPECT_TRUE (same (label ("-12.0 DB"), label ("-12.0 dB")));
    EXPECT_FALSE (same (label ("DB"), label ("dB")));
}

// The daisy's pointer: straight up at the middle, 2.4 radians either side at the ends,
// whatever rotary angles the slider carries.
TEST_F (Vol4, KnobPointerIgnoresTheSlidersAngles)
{
    juce::Slider slider;
    slider.setBounds (0, 0, 28, 28);
    auto& lnf = skin.getLookAndFeel();
    // Draws the knob at position p with the given start and end angles, at 8 pixels per unit so
    // that the pointer is several pixels wide.
    auto knob = [&] (float p, float start, float end)
    {
        return render (28, 28, 8.0f, [&] (juce::Graphics& g) { lnf.drawRotarySlider (g, 0, 0, 28, 28, p, start, end, slider); });
    };
    // The knob is 28 wide, so its centre is at 14, and r comes to 9.
    const float r = 14.0f - 5.0f;
    for (float p : { 0.0f, 0.5f, 1.0f })
    {
        auto image = knob (p, 0.0f, 6.0f);
        // The angle ranges 0 to 6 and 1 to 2 must give the same pixels, since the pointer's angle
        // depends on p alone.
        EXPECT_TRUE (same (image, knob (p, 1.0f, 2.0f))) << p;
        // Maps 0, 0.5 and 1 to -2.4, 0 and 2.4 radians, measured clockwise from straight up.
        auto a = p * 4.8f - 2.4f;
        // The pixel d units from the centre along the pointer, or opposite it when sign is -1.
        // Cosine is subtracted because y grows downwards: at p = 0.5 and d = 5.4 the point is (14,
        // 8.6), pixel (112, 68).
        auto along = [&] (float d, float sign)
        {
            return image.getPixelAt ((int) (8.0f * (14.0f + sign * std::sin (a) * d)), (int) (8.0f * (14.0f - sign * std::cos (a) * d)));
        };
        EXPECT_TRUE (near (along (0.6f * r, 1.0f), ui::vol4::brown, 12)) << p;
        // Gold on the opposite side shows that the pointer reaches out one way and is not a bar
        // through the centre.
        EXPECT_TRUE (near (along (0.6f * r, -1.0f), ui::vol4::gold, 12)) << p;
    }
}
}

namespace
{
// The drop-down's chevron is drawn in brown on the cream pill, whatever the pill was drawn with.
TEST_F (Vol4, DropdownChevronIsBrown)
{
    // The "dropdown" property marks the button as a drop-down for the look and feel. An empty
    // colour is passed as the background, so the brown cannot come from there.
    juce::TextButton button;
    button.setSize (128, 17);
    button.getProperties().set ("dropdown", true);
    for (bool highlighted : { false, true })
    {
        auto image = render (128, 17, 4.0f, [&] (juce::Graphics& g)
                             { skin.getLookAndFeel().drawButtonBackground (g, button, {}, highlighted, false); });
        // The chevron's lowest point, (bw - 11 + 3, bh / 2 - 0.5 + 3).
        EXPECT_TRUE (near (image.getPixelAt ((int) (4 * 118.0f), (int) (4 * 10.0f)), ui::vol4::brown, 40)) << highlighted;
    }
}
}

namespace
{
// The picture drawn alone where the skin places it, over the window at its scale.
juce::Image pictureAlone (const ui::vol4::Picture& picture, juce::Rectangle<int> window, float scale)
{
    // Looks pictures up by name, and at() throws for a name that is not listed, so a picture added
    // to ui::vol4::pictures needs an entry here too.
    static const std::map<juce::String, std::pair<const char*, int>> files {
        { "flower red", { BinaryData::vol4flowerred_png, BinaryData::vol4flowerred_pngSize } },
        { "flower blue", { BinaryData::vol4flowerblue_png, BinaryData::vol4flowerblue_pngSize } },
        { "drum machine", { BinaryData::vol4mpc_png, BinaryData::vol4mpc_pngSize } },
    };
    const auto file = files.at (picture.name);
    // Has the window's pixel size and starts clear, so its pixels line up with a snapshot and its
    // alpha tells where the picture is.
    juce::Image alone (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    juce::Graphics g (alone);
    g.addTransform (juce::AffineTransform::scale (scale));
    ui::drawImageCentred (g, juce::ImageCache::getFromMemory (file.first, file.second), picture.place);
    return alone;
}

// The Vol. 4 skin with its panels left out: what the panels cover is what differs from the
// whole skin.
struct WithoutPanels : ui::Skin
{
    // Keeps a reference and does not own the skin, which has to outlive this wrapper.
    explicit WithoutPanels (ui::Skin& s) : real (s) {}
    juce::LookAndFeel& getLookAndFeel() override { return real.getLookAndFeel(); }
    void drawBackground (juce::Graphics& g, juce::Rectangle<int> a) override { real.drawBackground (g, a); }
    void drawLogo (juce::Graphics& g, juce::Rectangle<int> b) override { real.drawLogo (g, b); }
    void drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String& t) override { real.drawTitle (g, at, t); }
    // The one call that is not forwarded: it draws nothing and returns the area unchanged. The
    // others must go on forwarding, or their differences would be taken for panels covering a
    // picture.
    juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> a, const juce::String&, bool) override { return a; }
    void drawScreen (juce::Graphics& g, juce::Rectangle<int> a, const ui::ScreenLook& l) override { real.drawScreen (g, a, l); }
    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> a, ui::Light l) override { return real.screenLightBounds (a, l); }
    void drawPad (juce::Graphics& g, juce::Rectangle<int> a, const ui::PadLook& l) override { real.drawPad (g, a, l); }
    juce::Rectangle<int> padLightBounds (juce::Rectangle<int> a, ui::Light l) override { return real.padLightBounds (a, l); }
    void drawLabel (juce::Graphics& g, const juce::String& t, juce::Rectangle<int> a, juce::Justification j, bool s, bool e) override
    {
        real.drawLabel (g, t, a, j, s, e);
    }
    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> a, const ui::PackCardLook& l) override { real.drawPackCard (g, a, l); }
    void drawOverlay (juce::Graphics& g, juce::Rectangle<int> a) override { real.drawOverlay (g, a); }
    void drawActivityLed (juce::Graphics& g, juce::Rectangle<int> a, bool lit) override { real.drawActivityLed (g, a, lit); }
    ui::Skin& real;
};

// The sum of the red, green and blue differences, from 0 to 765, with alpha left out.
int distance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
}

// Within a pixel of (x, y), the window shows this colour.
bool showsNear (const juce::Image& window, int x, int y, juce::Colour colour)
{
    // Searching the 3 by 3 neighbourhood tolerates a shift of one pixel between the picture drawn
    // alone and the one in the window. The limit of 48 is for the three channels together.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (distance (colour, window.getPixelAt (x + dx, y + dy)) <= 48)
                return true;
    return false;
}

// Of the picture's solid pixels, the share the window shows as the picture shows them, with
// or without the panels drawn.
float shareShown (const juce::Image& alone, const juce::Image& window, const juce::Image& withoutPanels)
{
    int solid = 0, shown = 0;
    for (int y = 0; y < alone.getHeight(); ++y)
        for (int x = 0; x < alone.getWidth(); ++x)
        {
            // Translucent edge pixels are skipped: in the window they are blended with what lies
            // behind and could not match the picture's own colour.
            const auto own = alone.getPixelAt (x, y);
            if (own.getAlpha() < 0xf0)
                continue;
            ++solid;
            // A pixel counts when the window shows the picture's colour there and leaving the
            // panels out makes no real difference. The second condition rejects a panel that
            // covers the picture with a similar colour.
            shown += showsNear (window, x, y, own) && showsNear (withoutPanels, x, y, window.getPixelAt (x, y)) ? 1 : 0;
        }
    // A picture with no solid pixels gives 0 and so fails the check for 0.95, instead of dividing
    // by zero.
    return solid > 0 ? (float) shown / (float) solid : 0.0f;
}
}

// The flowers and the drum machine are seen whole where they stand, on the hill at the panels'
// lower corners: no panel hides them and no view lies over them, on either bank, at SMALL and
// LARGE. Nor do they cover the captions and values the canvas writes beside the knobs.
TEST (Vol4InEditor, TheFlowersAndTheDrumMachineShow)
{
    test::EditorRig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (rig.processor->switchToPack (test::writePackWithId (rig.shell.music(), "vol4")));
    // Delivered before the skin is checked, so that the editor can follow the pack switch.
    rig.deliverBroadcasts();
    auto& vol4 = *editor.skins->skinFor ("vol4");
    ASSERT_EQ (&editor.skins->currentSkin(), &vol4);
    // Registered under an id of its own, so the loop can swap skins by name while the editor's
    // contents stay the same.
    editor.skins->add ("vol4 without panels", std::make_unique<WithoutPanels> (vol4));
    // Sets the drive to its widest text. The ASSERT below ties it to the "99.9 %" in the label
    // table, and the refresh has to come first for driveText to be up to date.
    rig.setValue (params::clipDriveParamId, 0.999f);
    editor.refresh();
    ASSERT_EQ (editor.driveText, "99.9 %");

    // Where the canvas writes them, with the widest values they take.
    const struct { const char* text; juce::Rectangle<int> area; } labels[] {
        { "LEVEL", { 134, 230, 60, 7 } }, { "-60.0 DB", { 182, 211, 40, 7 } },
        { "DRIVE", { 167, 316, 60, 7 } }, { "99.9 %", { 167, 328, 60, 7 } },
    };

    for (int size : { 0, 2 })
        for (int bank : { 0, 1 })
        {
            // Size and bank are set before the snapshots, so both show the same state, and
            // editor.scale matches them when the pictures and labels are drawn.
            editor.setWindowSize (size);
            editor.selectBank (bank);
            const auto window = editor.createComponentSnapshot (editor.getLocalBounds());
            editor.skins->selectPack ("vol4 without panels");
            const auto withoutPanels = editor.createComponentSnapshot (editor.getLocalBounds());
            // Puts the real skin back, so the next pass takes its first snapshot with the panels
            // in place.
            editor.skins->selectPack ("vol4");
            const auto where = juce::String (ui::Editor::windowSizes[(size_t) size].key) + ", bank " + juce::String (bank);

            for (const auto& picture : ui::vol4::pictures)
            {
                const auto alone = pictureAlone (picture, editor.getLocalBounds(), editor.scale);
                EXPECT_GE (shareShown (alone, window, withoutPanels), 0.95f) << picture.name << " at " << where;

                // Views leave the last unit of their bounds clear.
                for (auto* child : editor.canvas.getChildren())
                {
                    // Child bounds and picture places are both in canvas units. Trimming one unit
                    // at the right and bottom keeps a view that merely touches a picture from
                    // counting as an overlap. Hidden children are ignored.
                    const auto drawn = child->getBounds().toFloat().withTrimmedRight (1.0f).withTrimmedBottom (1.0f);
                    EXPECT_FALSE (child->isVisible() && picture.place.intersects (drawn))
                        << picture.name << " under " << child->getName() << " " << child->getBounds().toString() << " at " << where;
                }

                for (const auto& label : labels)
                {
                    // The label is drawn alone on a clear image, so its alpha marks where its text
                    // falls in the window.
                    juce::Image written (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
                    {
                        // The inner block ends this Graphics before the pixels are read, so the
                        // drawing is finished by then.
                        juce::Graphics g (written);
                        g.addTransform (juce::AffineTransform::scale (editor.scale));
                        vol4.drawLabel (g, label.text, label.area, juce::Justification::centred, false, false);
                    }
                    // Counts pixels where label and picture both have an alpha above 0x20. Fainter
                    // antialiased fringes may meet, but anything stronger fails the test.
                    int covered = 0;
                    for (int y = 0; y < written.getHeight(); ++y)
                        for (int x = 0; x < written.getWidth(); ++x)
                            covered += written.getPixelAt (x, y).getAlpha() > 0x20 && alone.getPixelAt (x, y).getAlpha() > 0x20 ? 1 : 0;
                    EXPECT_EQ (covered, 0) << picture.name << " over " << label.text << " at " << where;
                }
            }
        }
}
