#pragma once

#include "ui/skins/Skin.h"

#include <functional>

namespace ui
{
// The tooltip of a pad's or the screen's light.
juce::String lightTooltip (Light light);

// The point hits the light: inside its rectangle grown by 1 unit on every side.
bool hitsLight (juce::Rectangle<int> light, juce::Point<int> point) noexcept;

// One drum pad: draws its look through the skin and turns mouse input into callbacks. Where
// its lights are is asked of the skin, so clicks and tooltips hit exactly what was drawn.
class PadView : public juce::Component, public juce::TooltipClient
{
public:
    explicit PadView (Skin& skin);
    ~PadView() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    juce::String getTooltip() override;

    // Stores the look and repaints, only when it differs from the one shown.
    void setLook (const PadLook&);
    const PadLook& getLook() const noexcept { return look; }

    // What the pad draws into: its bounds less a 2-unit gap right and below.
    juce::Rectangle<int> padArea() const noexcept;

    std::function<void()> onClick;
    std::function<void (Light)> onLight;
    std::function<void()> onRightClick;
    std::function<void (bool entered)> onHover;

private:
    Skin& skin;
    PadLook look;
    juce::Point<int> mousePosition;

    JUCE_DECLARE_NON_COPYABLE (PadView)
};
}
