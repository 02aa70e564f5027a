/*
 * Gives the stock JUCE widgets the vol6 palette and draws buttons and dials to match the skin's
 * tiles. A button is painted in two passes, background and text, and both work out the same body
 * rectangle so that the label sits on its tile. Buttons inside an alert window go to the V4
 * drawing in both passes. The dial is built from the back forwards, so the order of its fills
 * matters.
 */
#include "ui/skins/Vol6Skin.h"

#include "ui/skins/SkinHelpers.h"

#include <cmath>

namespace ui
{
Vol6LookAndFeel::Vol6LookAndFeel()
{
    setColour (juce::PopupMenu::backgroundColourId, vol6Cream);
    setColour (juce::PopupMenu::textColourId, vol6Ink);
    setColour (juce::PopupMenu::headerTextColourId, vol6Brown);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, vol6Sage);
    setColour (juce::PopupMenu::highlightedTextColourId, vol6Ink);
    setColour (juce::AlertWindow::backgroundColourId, vol6Cream);
    setColour (juce::AlertWindow::textColourId, vol6Ink);
    setColour (juce::AlertWindow::outlineColourId, vol6Ink);
    setColour (juce::TextButton::buttonColourId, vol6Cream);
    setColour (juce::TextButton::textColourOffId, vol6Ink);
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
    setColour (juce::TextEditor::textColourId, vol6Ink);
    setColour (juce::TextEditor::outlineColourId, vol6Ink);
    setColour (juce::TextEditor::focusedOutlineColourId, vol6Terracotta);
    setColour (juce::TextEditor::highlightColourId, vol6Sage.withAlpha ((juce::uint8) 0x80));
    setColour (juce::CaretComponent::caretColourId, vol6Ink);
    setColour (juce::TooltipWindow::backgroundColourId, vol6Cream);
    setColour (juce::TooltipWindow::textColourId, vol6Ink);
    setColour (juce::TooltipWindow::outlineColourId, vol6Ink);
}

void Vol6LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                            bool highlighted, bool down)
{
    // drawButtonText makes the same test; if only one of them did, a V4 label would land on a vol6
    // tile or the other way round.
    if (isInsideAlertWindow (button))
        return LookAndFeel_V4::drawButtonBackground (g, button, backgroundColour, highlighted, down);

    const auto body = raisedButtonBody (button, down);
    // The toggled state wins over hovering, so a button that is on keeps its colour under the
    // mouse.
    const auto face = button.getToggleState() ? vol6Sage
                    : highlighted             ? vol6Cream.interpolatedWith (juce::Colour (0xffffffff), 0.4f)
                                              : vol6Cream;
    // A pressed button shows 0.5 px of edge below its face instead of 1.5, which makes it look
    // pushed in.
    drawVol6Tile (g, body, down ? 0.5f : 1.5f, 3.0f, face);

    if (isDropdownButton (button))
    {
        drawDropdownChevron (g, body, vol6Ink);
    }
}

void Vol6LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    if (isInsideAlertWindow (button))
        return LookAndFeel_V4::drawButtonText (g, button, highlighted, down);

    const auto body = raisedButtonBody (button, down);
    g.setFont (vol6Font (7.5f));
    g.setColour (button.isEnabled() ? vol6Ink : vol6Ink.withAlpha ((juce::uint8) 0x59));
    // Long dropdown texts may end in an ellipsis, as the last argument allows; plain buttons are
    // centred and get none.
    if (isDropdownButton (button))
        g.drawText (button.getButtonText(),
                    dropdownTextArea (body),
                    juce::Justification::centredLeft, true);
    else
        g.drawText (button.getButtonText(), body, juce::Justification::centred, false);
}

juce::Font Vol6LookAndFeel::getPopupMenuFont() { return vol6Font (14.0f); }

void Vol6LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                        float, float, juce::Slider&)
{
    // The dial always spans -2.4 to +2.4 radians, whatever the slider's own angles.
    const float cx = (float) x + (float) width / 2.0f, cy = (float) y + (float) height / 2.0f;
    // The 4 px margin makes room for the scale: its dots lie 3 px outside r with a radius of 0.8,
    // so they reach r + 3.8.
    const float r = (float) juce::jmin (width, height) / 2.0f - 4.0f;

    g.setColour (vol6Cream.withAlpha ((juce::uint8) 0xcc));
    for (int i = 0; i <= 10; ++i)
    {
        // Eleven dots in steps of 0.48 radians: i = 0 gives -2.4, i = 5 gives 0 (straight up), i =
        // 10 gives 2.4.
        const float a = (float) i / 10.0f * 4.8f - 2.4f;
        g.fillEllipse (cx + std::sin (a) * (r + 3.0f) - 0.8f, cy - std::cos (a) * (r + 3.0f) - 0.8f, 1.6f, 1.6f);
    }

    const juce::Rectangle<float> knob (cx - r, cy - r, 2.0f * r, 2.0f * r);
    const auto disc = [&g] (juce::Rectangle<float> e, juce::Colour fill)
    {
        g.setColour (fill);
        g.fillEllipse (e);
        g.setColour (vol6Ink);
        g.drawEllipse (e, 1.0f);
    };
    disc (knob.translated (0.0f, 1.5f), vol6Grey.interpolatedWith (vol6Ink, 0.3f));
    disc (knob, vol6Grey);
    disc (knob.reduced (0.3f * r), vol6Graphite);
    disc (knob.reduced (0.68f * r), vol6Graphite.interpolatedWith (vol6Grey, 0.5f));

    // Same mapping as the scale, so position 0.3 points at dot 3: 0.3 * 4.8 - 2.4 = -0.96.
    const float a = position * 4.8f - 2.4f;
    g.setColour (vol6Cream);
    g.fillEllipse (cx + std::sin (a) * 0.85f * r - 1.5f, cy - std::cos (a) * 0.85f * r - 1.5f, 3.0f, 3.0f);
}
}
