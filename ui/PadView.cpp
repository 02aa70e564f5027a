/*
 * Shows one pad and turns mouse events into callbacks. Drawing, clicks and tooltips all use
 * padArea(), and the skin places the lights in it, so the lights respond where they are drawn.
 */
#include "ui/PadView.h"

namespace ui
{
juce::String lightTooltip (Light light)
{
    switch (light)
    {
        case Light::lock: return "Lock: SHUFFLE KIT keeps this pad's sound";
        case Light::mute: return "Mute";
        case Light::solo: return "Solo";
    }
    return {};
}

// Adds a pixel on each side: a light at x = 10, 8 wide, is hit from 9 to 18.
bool hitsLight (juce::Rectangle<int> light, juce::Point<int> point) noexcept
{
    return point.x >= light.getX() - 1 && point.x < light.getRight() + 1
        && point.y >= light.getY() - 1 && point.y < light.getBottom() + 1;
}

PadView::PadView (Skin& s) : skin (s) {}
PadView::~PadView() = default;

juce::Rectangle<int> PadView::padArea() const noexcept
{
    return { 0, 0, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2) };
}

void PadView::setLook (const PadLook& newLook)
{
    // Skips the repaint when an equal look is set again.
    if (newLook == look)
        return;
    look = newLook;
    repaint();
}

void PadView::paint (juce::Graphics& g)
{
    skin.drawPad (g, padArea(), look);
}

void PadView::mouseDown (const juce::MouseEvent& e)
{
    // Tested before the lights, so a right-click on a light counts as one on the pad.
    if (e.mods.isRightButtonDown())
    {
        if (onRightClick)
            onRightClick();
        return;
    }

    for (auto light : allLights)
    {
        if (hitsLight (skin.padLightBounds (padArea(), light), e.getPosition()))
        {
            if (onLight)
                onLight (light);
            // Returns even without a callback, so a click on a light doesn't also select the pad.
            return;
        }
    }

    if (onClick)
        onClick();
}

void PadView::mouseEnter (const juce::MouseEvent& e)
{
    mousePosition = e.getPosition();
    if (onHover)
        onHover (true);
}

void PadView::mouseExit (const juce::MouseEvent&)
{
    if (onHover)
        onHover (false);
}

void PadView::mouseMove (const juce::MouseEvent& e)
{
    mousePosition = e.getPosition();
}

// JUCE passes no position here, so the one stored by mouseEnter() and mouseMove() is used.
juce::String PadView::getTooltip()
{
    for (auto light : allLights)
        if (hitsLight (skin.padLightBounds (padArea(), light), mousePosition))
            return lightTooltip (light);

    return "Click: play and select.  Right-click: choose a sound";
}
}
