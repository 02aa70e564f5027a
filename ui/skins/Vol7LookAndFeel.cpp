/*
 * Gives the stock JUCE widgets the vol7 palette and draws flat linen buttons and a dial with a
 * value arc. Background and text of a button are separate passes that must agree: both use the
 * same body rectangle, the same toggle test and the same exception for alert windows. The dial
 * maps its position to one angle, which serves both the end of the arc and the pointer.
 */
#include "ui/skins/Vol7Skin.h"

#include "ui/skins/SkinHelpers.h"

#include <cmath>

namespace ui
{
Vol7LookAndFeel::Vol7LookAndFeel()
{
    setColour (juce::PopupMenu::backgroundColourId, vol7Panel);
    setColour (juce::PopupMenu::textColourId, vol7Forest);
    setColour (juce::PopupMenu::headerTextColourId, vol7Sage);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, vol7Olive);
    setColour (juce::PopupMenu::highlightedTextColourId, vol7Cream);
    setColour (juce::AlertWindow::backgroundColourId, vol7Panel);
    setColour (juce::AlertWindow::textColourId, vol7Forest);
    setColour (juce::AlertWindow::outlineColourId, vol7Olive);
    setColour (juce::TextButton::buttonColourId, vol7Linen);
    setColour (juce::TextButton::textColourOffId, vol7Forest);
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
    setColour (juce::TextEditor::textColourId, vol7Black);
    setColour (juce::TextEditor::outlineColourId, vol7Olive);
    setColour (juce::TextEditor::focusedOutlineColourId, vol7Olive);
    setColour (juce::TextEditor::highlightColourId, vol7Moss.withAlpha ((juce::uint8) 0x66));
    setColour (juce::CaretComponent::caretColourId, vol7Black);
    setColour (juce::TooltipWindow::backgroundColourId, vol7Panel);
    setColour (juce::TooltipWindow::textColourId, vol7Forest);
    setColour (juce::TooltipWindow::outlineColourId, vol7Olive);
}

void Vol7LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                            bool highlighted, bool down)
{
    // Alert window buttons keep the V4 look; drawButtonText has the same test, so face and label
    // stay in one style.
    if (isInsideAlertWindow (button))
        return LookAndFeel_V4::drawButtonBackground (g, button, backgroundColour, highlighted, down);

    const auto body = raisedButtonBody (button, down);
    g.setColour (vol7Shadow);
    // The shadow takes its size from the body but its corner is fixed, so it stays in place if the
    // body moves when pressed.
    g.fillRoundedRectangle ({ 1.0f, 2.5f, body.getWidth(), body.getHeight() }, 4.0f);

    const bool on = button.getToggleState();
    if (on)
    {
        g.setColour (vol7Olive);
        g.fillRoundedRectangle (body, 4.0f);
        // The grain is given a path, so the body's outline is built again with the same corner
        // size of 4.
        juce::Path p;
        p.addRoundedRectangle (body, 4.0f);
        drawGrainTexture (g, p, vol7Cream, 0.06f, {});
    }
    else
    {
        // Hovering tints the face a tenth of the way to olive, and only while the button is off; a
        // toggled button does not change.
        g.setColour (highlighted ? vol7Linen.interpolatedWith (vol7Olive, 0.1f) : vol7Linen);
        g.fillRoundedRectangle (body, 4.0f);
    }

    if (isDropdownButton (button))
    {
        drawDropdownChevron (g, body, on ? vol7Cream : vol7Forest);
    }
}

void Vol7LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    if (isInsideAlertWindow (button))
        return LookAndFeel_V4::drawButtonText (g, button, highlighted, down);

    const auto body = raisedButtonBody (button, down);
    // Follows the toggle state like the face does: cream on olive, forest on linen. A disabled
    // button keeps the hue and loses strength.
    const auto colour = button.getToggleState() ? vol7Cream : vol7Forest;
    g.setFont (vol7Font (8.0f));
    g.setColour (button.isEnabled() ? colour : colour.withAlpha ((juce::uint8) 0x59));
    if (isDropdownButton (button))
        g.drawText (button.getButtonText(),
                    dropdownTextArea (body),
                    juce::Justification::centredLeft, true);
    else
        g.drawText (button.getButtonText(), body, juce::Justification::centred, false);
}

juce::Font Vol7LookAndFeel::getPopupMenuFont() { return makeFont ("Avenir Next", 14.0f, "Medium"); }

void Vol7LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                        float, float, juce::Slider&)
{
    const float cx = (float) x + (float) width / 2.0f, cy = (float) y + (float) height / 2.0f;
    // The 2 px margin holds the outer half of the strokes, at most 0.9 px, inside the bounds.
    const float r = (float) juce::jmin (width, height) / 2.0f - 2.0f;
    // The dial spans -2.4 to 2.4 radians whatever angles the slider passes: position 0.25 gives
    // -1.2, and 0.5 gives 0, straight up.
    const float a = position * 4.8f - 2.4f;
    const juce::PathStrokeType stroke (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc (cx, cy, r, r, 0.0f, -2.4f, 2.4f, true);
    g.setColour (vol7Track);
    g.strokePath (track, stroke);

    // At 0 the value arc has no length, and a round cap would still draw a dot.
    if (position > 0.0f)
    {
        juce::Path value;
        // JUCE measures arc angles clockwise from the top, which agrees with the sin and -cos of
        // the pointer below, so the arc ends where the pointer aims.
        value.addCentredArc (cx, cy, r, r, 0.0f, -2.4f, a, true);
        g.setColour (vol7Olive);
        g.strokePath (value, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // k is a diameter, so the knob's radius is 0.67 r and a gap remains before the arc. A 40 by 40
    // slider has r = 18 and k = 24.12.
    const float k = 1.34f * r;
    const juce::Rectangle<float> knob (cx - k / 2.0f, cy - k / 2.0f, k, k);
    g.setColour (vol7Shadow);
    g.fillEllipse (knob.translated (0.0f, 1.5f));
    g.setColour (vol7KnobFace);
    g.fillEllipse (knob);

    g.setColour (vol7Forest);
    // The pointer runs from 2.5 px off the centre to 0.38 k; the knob's edge is at 0.5 k, so the
    // tip stays on the face.
    g.drawLine (cx + std::sin (a) * 2.5f, cy - std::cos (a) * 2.5f, cx + std::sin (a) * 0.38f * k, cy - std::cos (a) * 0.38f * k, 1.6f);
}
}
