// Writes one sheet PNG per skin: the whole canvas as the editor lays it out, then every view
// in every state (pads, screens, cards, buttons, knobs, lights, labels, panels, menu items),
// so that anyone can look at a skin without a host:
//   make_skin_sheets <folder> [scale]     writes <folder>/skin-<id>.png for the pixel skin
//                                         ("pixel") and every registered pack skin; scale 2
#include "support/SkinScenes.h"
#include "ui/skins/PackSkins.h"

#include <iostream>

namespace
{
// In unscaled units: main multiplies both by the scale for the image and scales the drawing to
// match, so the layout below never deals with pixels.
constexpr int sheetWidth = 1200, sheetHeight = 960;
const juce::Colour sheetColour (0xff5a5a5e);

void caption (juce::Graphics& g, const juce::String& text, int x, int y)
{
    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.setFont (juce::Font (9.0f));
    g.drawText (text, x, y, 200, 11, juce::Justification::topLeft);
}

void heading (juce::Graphics& g, const juce::String& text, int x, int y)
{
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (text, x, y, 600, 16, juce::Justification::topLeft);
}

// Runs draw with area's top left as the origin and everything outside area clipped. The origin
// moves first because the clip rectangle is given in the new coordinates; the saved state undoes
// both on return.
template <typename Draw>
void at (juce::Graphics& g, juce::Rectangle<int> area, Draw&& draw)
{
    juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (area.getPosition());
    g.reduceClipRegion (0, 0, area.getWidth(), area.getHeight());
    draw (juce::Rectangle<int> (0, 0, area.getWidth(), area.getHeight()));
}

// Lays the sheet out from top to bottom. y is the top of the current section, with its heading 20
// units above: pads at 400, screens at 500, cards at 768, controls at 862. A taller section needs
// a larger step after it, and the last one must still end within sheetHeight.
void drawSheet (ui::Skin& skin, juce::Graphics& g, const juce::String& name)
{
    g.fillAll (sheetColour);
    heading (g, "skin: " + name, 10, 4);

    // The whole canvas, as the editor shows it.
    test::CanvasScene scene;
    at (g, { 10, 24, test::canvasWidth, test::canvasHeight }, [&] (auto) { scene.paint (skin, g); });

    // The shelf over the pads panel.
    at (g, { 600, 24, 310, 332 }, [&] (auto r) {
        // The first ten cards fill two columns of five. Card 3, for example, is in column 1, row
        // 1, at x 159, y 78 within the panel.
        skin.drawPanel (g, r, "CHOOSE A PACK", false);
        auto cards = test::cardStates();
        for (int i = 0; i < (int) cards.size() && i < 10; ++i)
            skin.drawPackCard (g, { (i % 2) * 151 + 8, (i / 2) * 58 + 20, 143, 50 }, cards[(size_t) i].look);
    });
    // Cards from index 10 on go in a single column, 64 units apart. The clip height of 332 has
    // room for five whole cards; a sixth would be cut off.
    at (g, { 920, 24, 270, 332 }, [&] (auto) {
        auto cards = test::cardStates();
        for (int i = 10; i < (int) cards.size(); ++i)
            skin.drawPackCard (g, { 0, (i - 10) * 64, 143, 56 }, cards[(size_t) i].look);
    });

    auto y = 400;
    heading (g, "pads", 10, y - 20);
    auto pads = test::padStates();
    for (int i = 0; i < (int) pads.size(); ++i)
    {
        const juce::Rectangle<int> cell (10 + i * 78, y, 67, 64);
        // The panel is 6 units larger than the cell on each side, so its edges are clipped away
        // and the pad sits on the panel's inner surface.
        at (g, cell, [&] (auto r) {
            skin.drawPanel (g, r.expanded (6), "", true);
            skin.drawPad (g, { 0, 0, 65, 62 }, pads[(size_t) i].look);
        });
        caption (g, pads[(size_t) i].caption, cell.getX(), cell.getBottom() + 2);
    }

    y += 100;
    heading (g, "screen", 10, y - 20);
    auto screens = test::screenStates();
    for (int i = 0; i < (int) screens.size(); ++i)
    {
        // Four screens to a row: screen 5 lands in column 1, row 1, at x 240, y 624.
        const juce::Rectangle<int> cell (10 + (i % 4) * 230, y + (i / 4) * 124, 214, 104);
        at (g, cell, [&] (auto r) { skin.drawScreen (g, r, screens[(size_t) i].look); });
        caption (g, screens[(size_t) i].caption, cell.getX(), cell.getBottom() + 2);
    }

    y += 268;
    heading (g, "cards (143 x 56)", 10, y - 20);
    auto cards = test::cardStates();
    // cardStates must return at least seven entries, as the index isn't checked. Seven is also
    // what fits: the last card ends at x 1113, and an eighth would run past the sheet's 1200.
    for (int i = 0; i < 7; ++i)
    {
        const juce::Rectangle<int> cell (10 + i * 160, y, 143, 56);
        // The clip is 4 units wider on each side for what a skin draws just outside a card;
        // drawing at 4, 4 puts the card itself exactly on cell.
        at (g, cell.expanded (4), [&] (auto) { skin.drawPackCard (g, { 4, 4, 143, 56 }, cards[(size_t) i].look); });
        caption (g, cards[(size_t) i].caption, cell.getX(), cell.getBottom() + 5);
    }

    y += 94;
    heading (g, "buttons, knobs, lights, labels, panels", 10, y - 20);
    auto x = 10;
    // These are the scene's own buttons and this loop moves them, so it has to come after
    // scene.paint has drawn the canvas.
    for (auto& button : scene.buttons)
    {
        const auto w = button->getWidth();
        button->setTopLeftPosition (x, y);
        test::CanvasScene::paintButton (skin, g, *button);
        x += w + 8;
    }
    {
        juce::TextButton pressed ("PRESSED");
        pressed.setBounds (x, y, 62, 17);
        test::CanvasScene::paintButton (skin, g, pressed, true);
    }

    x = 10;
    // Knobs at the start, middle and end of their range, at x 10, 50 and 90; x is 130 afterwards,
    // where the lights begin.
    for (auto value : { 0.0, 0.5, 1.0 })
    {
        juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        knob.setRange (0.0, 1.0);
        knob.setValue (value, juce::dontSendNotification);
        knob.setBounds (x, y + 30, 28, 28);
        test::CanvasScene::paintKnob (skin, g, knob);
        x += 40;
    }
    skin.drawActivityLed (g, { x, y + 40, 7, 7 }, false);
    skin.drawActivityLed (g, { x + 14, y + 40, 7, 7 }, true);
    x += 40;
    at (g, { x, y + 26, 220, 60 }, [&] (auto r) {
        skin.drawPanel (g, r, "PANEL", false);
        skin.drawLabel (g, "LEVEL", { 10, 20, 60, 7 }, juce::Justification::left, false, false);
        skin.drawLabel (g, "-12.0 DB", { 80, 20, 60, 7 }, juce::Justification::left, true, false);
        skin.drawLabel (g, "C1-D#2", { 150, 20, 60, 7 }, juce::Justification::right, true, true);
    });
    at (g, { x + 230, y + 26, 220, 60 }, [&] (auto r) {
        skin.drawPanel (g, r, "EMPHASISED", true);
        skin.drawLabel (g, "C1-D#2", { 150, 20, 60, 7 }, juce::Justification::right, true, true);
        skin.drawLabel (g, "ON EMPHASIS", { 10, 34, 90, 7 }, juce::Justification::left, false, true);
    });

    // Popup menu colours and font.
    auto& lf = skin.getLookAndFeel();
    // The three items differ only in their flags: plain, highlighted, then ticked. Each row is 20
    // units high, below the section header.
    at (g, { x + 460, y + 10, 170, 80 }, [&] (auto r) {
        lf.drawPopupMenuBackground (g, r.getWidth(), r.getHeight());
        lf.drawPopupMenuSectionHeader (g, { 0, 2, r.getWidth(), 18 }, "KICKS");
        lf.drawPopupMenuItem (g, { 0, 20, r.getWidth(), 20 }, false, true, false, false, false, "Dusty Kick 04", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, { 0, 40, r.getWidth(), 20 }, false, true, true, false, false, "Tape Kick", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, { 0, 60, r.getWidth(), 20 }, false, true, false, true, false, "Round Kick", {}, nullptr, nullptr);
    });
}
}

// Exits with 2 on missing arguments, 1 when the folder or a sheet can't be written, and 0 when
// every sheet was written.
int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: make_skin_sheets <folder> [scale]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // Without an argument the scale is 2. Text that isn't a number reads as 0 and is raised to 1;
    // values above 4 become 4.
    const auto scale = argc > 2 ? juce::jlimit (1, 4, juce::String (argv[2]).getIntValue()) : 2;
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // The list below holds plain pointers to skins obtained from this object, so it must outlive
    // the loop that draws them.
    ui::PackSkins skins;
    std::vector<std::pair<juce::String, ui::Skin*>> all { { "pixel", &skins.fallbackSkin() } };
    for (const auto& id : skins.packIds())
        all.emplace_back (id, skins.skinFor (id));

    auto ok = true;
    for (auto& [id, skin] : all)
    {
        // At scale 2 the image is 2400 x 1920 pixels.
        juce::Image sheet (juce::Image::ARGB, sheetWidth * scale, sheetHeight * scale, true);
        {
            // The inner block ends the Graphics object, and with it all drawing, before the image
            // is encoded.
            juce::Graphics g (sheet);
            g.addTransform (juce::AffineTransform::scale ((float) scale));
            drawSheet (*skin, g, id);
        }
        const auto file = folder.getChildFile ("skin-" + id + ".png");
        // FileOutputStream appends to an existing file, so an old sheet has to go first or the new
        // PNG would land behind it.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        const auto written = out.openedOk() && png.writeImageToStream (sheet, out);
        std::cout << file.getFullPathName() << (written ? "" : " FAILED") << "\n";
        // One failed sheet doesn't stop the others; it only turns the exit code into 1.
        ok = ok && written;
    }
    return ok ? 0 : 1;
}
