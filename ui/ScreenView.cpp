#include "ui/ScreenView.h"

#include "ui/PadView.h"

namespace ui
{
ScreenView::ScreenView (Skin& s) : skin (s) {}
ScreenView::~ScreenView() = default;

void ScreenView::setLook (const ScreenLook& newLook)
{
    if (newLook == look)
        return;
    look = newLook;
    repaint();
}

void ScreenView::paint (juce::Graphics& g)
{
    skin.drawScreen (g, getLocalBounds(), look);
}

void ScreenView::mouseDown (const juce::MouseEvent& e)
{
    // Lights act only while they belong to a sound that is shown for its own pad.
    if (! look.lines.isEmpty() || look.name.isEmpty() || look.message.isNotEmpty())
        return;

    for (auto light : allLights)
    {
        if (hitsLight (skin.screenLightBounds (getLocalBounds(), light), e.getPosition()))
        {
            if (onLight)
                onLight (light);
            return; // one click, one light, even where a skin's grown rectangles touch
        }
    }
}

void ScreenView::mouseMove (const juce::MouseEvent& e)
{
    mousePosition = e.getPosition();
}

juce::String ScreenView::getTooltip()
{
    for (auto light : allLights)
        if (hitsLight (skin.screenLightBounds (getLocalBounds(), light), mousePosition))
            return lightTooltip (light);

    return {};
}
}
