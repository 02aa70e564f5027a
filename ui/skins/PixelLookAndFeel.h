#pragma once

#include "ui/skins/SkinLookAndFeel.h"

namespace ui
{
// The pixel skin's controls: flat boxes with a slate drop shadow, text in the pixel font.
// Inside an alert window buttons draw as LookAndFeel_V4 does.
class PixelLookAndFeel : public SkinLookAndFeel<juce::LookAndFeel_V4>
{
public:
    PixelLookAndFeel();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    juce::Font getPopupMenuFont() override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;
};
}
