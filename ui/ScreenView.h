#pragma once

#include "ui/skins/Skin.h"

#include <functional>

namespace ui
{
// The screen of the pad panel: the shown pad's sound with its waveform, play position and
// lights, or lines of guidance when there are no sounds.
class ScreenView : public juce::Component, public juce::TooltipClient
{
public:
    explicit ScreenView (Skin& skin);
    ~ScreenView() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    juce::String getTooltip() override;

    // Stores the look and repaints, only when it differs from the one shown.
    void setLook (const ScreenLook&);
    const ScreenLook& getLook() const noexcept { return look; }

    std::function<void (Light)> onLight;

private:
    Skin& skin;
    ScreenLook look;
    juce::Point<int> mousePosition;

    JUCE_DECLARE_NON_COPYABLE (ScreenView)
};
}
