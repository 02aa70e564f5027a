/*
 * Paints buttons and rotary sliders as pixel art and gives JUCE's stock widgets the same palette.
 * JUCE paints a text button in two calls, background first and then text. A dropdown button is
 * finished in the background call, so the text call leaves it alone. Buttons inside an alert
 * window go to LookAndFeel_V4 in both calls, and there the colours set in the constructor apply.
 */
#include "ui/skins/PixelLookAndFeel.h"

#include "ui/skins/PixelSkin.h"
#include "ui/skins/SkinHelpers.h"

#include <cmath>

namespace ui
{
namespace
{
// Climbs the whole parent chain, since a button may sit several levels below the window. A
// component without a parent gives false.
bool isInAlertWindow (const juce::Component& component)
{
    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (dynamic_cast<const juce::AlertWindow*> (parent) != nullptr)
            return true;
    return false;
}
}

PixelLookAndFeel::PixelLookAndFeel()
{
    // These serve the widgets that look their colours up by id; the drawing code below uses the
    // palette constants directly.
    setColour (juce::PopupMenu::backgroundColourId, pixelPaper);
    setColour (juce::PopupMenu::textColourId, pixelInk);
    setColour (juce::PopupMenu::headerTextColourId, pixelSlate.darker (0.4f));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, pixelInk);
    setColour (juce::PopupMenu::highlightedTextColourId, pixelPaper);
    setColour (juce::AlertWindow::backgroundColourId, pixelPaper);
    setColour (juce::AlertWindow::textColourId, pixelInk);
    setColour (juce::AlertWindow::outlineColourId, pixelInk);
    setColour (juce::TextButton::buttonColourId, pixelPaper);
    setColour (juce::TextButton::textColourOffId, pixelInk);
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
    setColour (juce::TextEditor::textColourId, pixelInk);
    setColour (juce::TextEditor::outlineColourId, pixelInk);
    setColour (juce::TextEditor::focusedOutlineColourId, pixelInk);
    setColour (juce::TextEditor::highlightColourId, pixelSlate);
    setColour (juce::CaretComponent::caretColourId, pixelInk);
    setColour (juce::TooltipWindow::backgroundColourId, pixelPaper);
    setColour (juce::TooltipWindow::textColourId, pixelInk);
    setColour (juce::TooltipWindow::outlineColourId, pixelInk);
}

void PixelLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                             bool highlighted, bool down)
{
    if (isInAlertWindow (button))
    {
        LookAndFeel_V4::drawButtonBackground (g, button, backgroundColour, highlighted, down);
        return;
    }

    // The face is two units smaller than the button so that its shadow, offset by two, still falls
    // within the bounds: a 60 x 20 button gets a 58 x 18 face.
    const auto bw = juce::jmax (0, button.getWidth() - 2), bh = juce::jmax (0, button.getHeight() - 2);
    fillPixelShadow (g, { 0, 0, bw, bh }, 2, pixelSlate);

    if (isDropdownButton (button))
    {
        g.setColour (pixelPaper);
        g.fillRect (0, 0, bw, bh);
        g.setColour (pixelInk);
        g.drawRect (0, 0, bw, bh, 1);
        // Upper-cased preset names can be long: shorten them to end clear of the chevron.
        drawPixelText (g, fitPixelText (button.getButtonText().toUpperCase(), bw - 16), 4, bh / 2 - 3, pixelInk, 1);
        g.setColour (pixelInk);
        // Rows of 5, 3 and 1 units, each starting one further right, form a triangle pointing
        // down. The text above ends by bw - 12, two units before it.
        g.fillRect (bw - 10, bh / 2 - 2, 5, 1);
        g.fillRect (bw - 9, bh / 2 - 1, 3, 1);
        g.fillRect (bw - 8, bh / 2, 1, 1);
        return;
    }

    const auto on = button.getToggleState();
    // Being pressed outranks being toggled for the fill, but the frame follows the toggle state
    // alone.
    g.setColour (down ? pixelSlate : on ? pixelInk : pixelPaper);
    g.fillRect (0, 0, bw, bh);
    g.setColour (on ? pixelPaper : pixelInk);
    g.drawRect (0, 0, bw, bh, 1);
}

void PixelLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    if (isInAlertWindow (button))
    {
        LookAndFeel_V4::drawButtonText (g, button, highlighted, down);
        return;
    }
    // Its label is already drawn, shortened, by drawButtonBackground; drawing it here would print
    // it twice.
    if (isDropdownButton (button))
        return;

    const auto bw = juce::jmax (0, button.getWidth() - 2), bh = juce::jmax (0, button.getHeight() - 2);
    const auto text = button.getButtonText();
    const auto colour = button.getToggleState() ? pixelPaper : button.isEnabled() ? pixelInk : pixelSlate;
    // Centred on the face, not on the whole button, so the label ignores the shadow strip.
    // Subtracting 3 centres the 7-unit glyphs: with bh = 18 they cover rows 6 to 12.
    drawPixelText (g, text, bw / 2 - pixelTextWidth (text.length()) / 2, bh / 2 - 3, colour, 1);
}

juce::Font PixelLookAndFeel::getPopupMenuFont()
{
    return makeFont (juce::Font::getDefaultMonospacedFontName(), 13.0f, "Bold");
}

void PixelLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                         float, float, juce::Slider&)
{
    // Width and height only locate the centre; the knob has a fixed size and does not scale with
    // the slider.
    const auto cx = x + width / 2, cy = y + height / 2;
    g.setColour (pixelInk);
    g.fillEllipse ((float) (cx - 10), (float) (cy - 10), 20.0f, 20.0f);
    g.setColour (pixelPaper);
    g.fillEllipse ((float) (cx - 8), (float) (cy - 8), 16.0f, 16.0f);

    g.setColour (pixelInk);
    for (int i = 0; i <= 8; ++i)
    {
        // Nine dots spread over 4.8 radians, from -2.4 to 2.4, with 0 pointing straight up. The
        // first lands at (cx - 9, cy + 10), lower left. The slider's own start and end angles are
        // ignored.
        const auto a = (float) i / 8.0f * 4.8f - 2.4f;
        g.fillRect (cx + juce::roundToInt (13.0f * std::sin (a)), cy - juce::roundToInt (13.0f * std::cos (a)), 1, 1);
    }

    // The same mapping as the dots, so position i / 8 points at dot i; change both together.
    // Position 0.5 gives angle 0, a vertical pointer.
    const auto a = position * 4.8f - 2.4f;
    for (int i = 0; i <= 7; ++i)
        g.fillRect (cx + juce::roundToInt ((float) i * std::sin (a)), cy - juce::roundToInt ((float) i * std::cos (a)), 2, 2);
}
}
