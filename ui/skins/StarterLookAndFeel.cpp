/*
 * Dresses stock JUCE widgets in the starter palette and draws buttons and rotary knobs itself. The
 * constructor fills in the colour ids that the inherited drawing code looks up for menus, alert
 * windows, text editors and tooltips. The two button overrides send anything inside an alert
 * window back to LookAndFeel_V4; for other buttons both start from raisedButtonBody, so the face
 * and its text sink together.
 */
#include "ui/skins/StarterSkin.h"

#include "ui/skins/SkinHelpers.h"

#include <cmath>

namespace ui
{
StarterLookAndFeel::StarterLookAndFeel()
{
    setColour (juce::PopupMenu::backgroundColourId, starterPanel);
    setColour (juce::PopupMenu::textColourId, starterCream);
    setColour (juce::PopupMenu::headerTextColourId, starterGrey);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, starterPink);
    setColour (juce::PopupMenu::highlightedTextColourId, starterNight);
    setColour (juce::AlertWindow::backgroundColourId, starterPanel);
    setColour (juce::AlertWindow::textColourId, starterCream);
    setColour (juce::AlertWindow::outlineColourId, starterOutline);
    // The overrides below pick their colours from the palette directly; these two ids serve the
    // base drawing that alert window buttons get.
    setColour (juce::TextButton::buttonColourId, starterCharcoal);
    setColour (juce::TextButton::textColourOffId, starterCream);
    setColour (juce::TextEditor::backgroundColourId, starterNight);
    setColour (juce::TextEditor::textColourId, starterCream);
    setColour (juce::TextEditor::outlineColourId, starterOutline);
    setColour (juce::TextEditor::focusedOutlineColourId, starterPink);
    // The cast selects the 0 to 255 overload of withAlpha; there is also one taking a float from 0
    // to 1. 0x66 is 40 percent, so selected text stays readable.
    setColour (juce::TextEditor::highlightColourId, starterPink.withAlpha ((juce::uint8) 0x66));
    setColour (juce::CaretComponent::caretColourId, starterCream);
    setColour (juce::TooltipWindow::backgroundColourId, starterPanel);
    setColour (juce::TooltipWindow::textColourId, starterCream);
    setColour (juce::TooltipWindow::outlineColourId, starterOutline);
}

void StarterLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                               bool highlighted, bool down)
{
    if (isInsideAlertWindow (button))
        return LookAndFeel_V4::drawButtonBackground (g, button, backgroundColour, highlighted, down);

    const auto body = raisedButtonBody (button, down);
    // The shadow stays at y 2.5 while the body moves from 1 to 2, so pressing shrinks the visible
    // strip from 1.5 to 0.5.
    g.setColour (starterShadow);
    g.fillRoundedRectangle ({ 1.0f, 2.5f, body.getWidth(), body.getHeight() }, 3.0f);

    const bool on = button.getToggleState();
    juce::Path shape;
    shape.addRoundedRectangle (body, 3.0f);
    if (on)
        drawStarterSurface (g, shape, starterPink, {});
    else
    {
        // Only the off state reacts to hovering and has an outline; a toggled button looks the
        // same with or without the mouse over it.
        g.setColour (highlighted ? starterCharcoal.brighter (0.12f) : starterCharcoal);
        g.fillPath (shape);
        drawGrainTexture (g, shape, starterCream, 0.042f, {});
        g.setColour (starterOutline);
        g.drawRoundedRectangle (body, 3.0f, 0.7f);
    }

    if (isDropdownButton (button))
    {
        drawDropdownChevron (g, body, on ? starterNight : starterCream);
    }
}

void StarterLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    if (isInsideAlertWindow (button))
        return LookAndFeel_V4::drawButtonText (g, button, highlighted, down);

    const auto body = raisedButtonBody (button, down);
    const auto colour = button.getToggleState() ? starterNight : starterCream;
    g.setFont (starterFont (6.0f));
    g.setColour (button.isEnabled() ? colour : colour.withAlpha ((juce::uint8) 0x4c));
    if (isDropdownButton (button))
        g.drawText (button.getButtonText(),
                    dropdownTextArea (body),
                    juce::Justification::centredLeft, true);
    else
        g.drawText (button.getButtonText(), juce::Rectangle<float> (1.5f, body.getY(), body.getWidth(), body.getHeight()),
                    juce::Justification::centred, false);
}

juce::Font StarterLookAndFeel::getPopupMenuFont() { return makeFont ("Futura", 14.0f, "Medium"); }

void StarterLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                           float, float, juce::Slider&)
{
    const float cx = (float) x + (float) width / 2.0f, cy = (float) y + (float) height / 2.0f;
    // Two units are kept free around the arc so that its strokes stay inside the slider's bounds.
    const float r = (float) juce::jmin (width, height) / 2.0f - 2.0f;
    // Angles are radians clockwise from the top, and the slider's own start and end angles are
    // ignored. Position 0 gives -2.4, 0.5 points straight up and 1 gives 2.4.
    const float a = position * 4.8f - 2.4f;

    juce::Path track;
    track.addCentredArc (cx, cy, r, r, 0.0f, -2.4f, 2.4f, true);
    g.setColour (starterOutline);
    g.strokePath (track, juce::PathStrokeType (1.0f));

    if (position > 0.0f)
    {
        juce::Path value;
        value.addCentredArc (cx, cy, r, r, 0.0f, -2.4f, a, true);
        g.setColour (starterPink);
        g.strokePath (value, juce::PathStrokeType (1.6f));
    }

    // k is the knob's diameter: a 40 by 40 slider has r 18 and k about 24.1, which leaves about 6
    // units between the knob's edge and the arc.
    const float k = 1.34f * r;
    const juce::Rectangle<float> knob (cx - k / 2.0f, cy - k / 2.0f, k, k);
    g.setColour (starterKnobShadow);
    g.fillEllipse (knob.translated (0.0f, 1.5f));
    juce::Path face;
    face.addEllipse (knob);
    drawStarterSurface (g, face, starterCream, {});

    g.setColour (starterNight);
    // Sine for x and minus cosine for y fit an angle measured clockwise from the top with y
    // pointing down. The pointer runs from 2.5 to 0.38 k from the centre, about 9.2 in that
    // example, short of the edge at 12.1.
    g.drawLine (cx + std::sin (a) * 2.5f, cy - std::cos (a) * 2.5f, cx + std::sin (a) * 0.38f * k, cy - std::cos (a) * 0.38f * k, 1.6f);
}
}
