#include "ui/skins/PixelSkin.h"

// Placeholder pixel skin: flat boxes in the pixel palette, so the editor can be built and
// tested before the finished skin lands. Its light bounds are exactly where it draws them.
namespace ui
{
namespace
{
const juce::Colour ink (0xff1f2a4d), slate (0xff8fa3c8), paper (0xfff2ecd9);

class PlaceholderPixelSkin : public Skin
{
public:
    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override { g.setColour (ink); g.fillRect (area); }
    void drawLogo (juce::Graphics& g, juce::Rectangle<int> box) override { g.setColour (paper); g.drawRect (box); }

    void drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String& subtitle) override
    {
        g.setColour (paper);
        g.setFont (14.0f);
        g.drawText ("ZTR-1", at.x, at.y, 120, 16, juce::Justification::topLeft);
        g.setFont (9.0f);
        g.drawText (subtitle, at.x, at.y + 17, 120, 11, juce::Justification::topLeft);
    }

    juce::Rectangle<int> drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool emphasised) override
    {
        g.setColour (emphasised ? slate : paper);
        g.fillRect (area);
        g.setColour (ink);
        g.setFont (9.0f);
        g.drawText (title, area.removeFromTop (12).reduced (4, 0), juce::Justification::centredLeft);
        return area;
    }

    void drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenLook& look) override
    {
        g.setColour (paper);
        g.fillRect (area);
        g.setColour (ink);
        g.setFont (9.0f);
        g.drawText (look.lines.isEmpty() ? look.name : look.lines.joinIntoString (" "), area.reduced (4), juce::Justification::topLeft);
        for (auto light : allLights)
            drawLight (g, screenLightBounds (area, light), light == Light::lock ? look.locked : light == Light::mute ? look.muted : look.soloed);
    }

    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> area, Light light) override
    {
        return { area.getRight() - 40 + 12 * (int) light, area.getY() + 4, 9, 9 };
    }

    void drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) override
    {
        g.setColour (look.lit ? paper : look.selected ? slate : ink.brighter (0.3f));
        g.fillRect (area);
        g.setColour (look.lit ? ink : paper);
        g.setFont (9.0f);
        g.drawText (juce::String (look.number), area.reduced (3), juce::Justification::topLeft);
        for (auto light : allLights)
            drawLight (g, padLightBounds (area, light), light == Light::lock ? look.locked : light == Light::mute ? look.muted : look.soloed);
    }

    juce::Rectangle<int> padLightBounds (juce::Rectangle<int> area, Light light) override
    {
        return { area.getX() + 3 + 10 * (int) light, area.getBottom() - 11, 8, 8 };
    }

    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification j, bool secondary, bool) override
    {
        g.setColour (secondary ? slate : paper);
        g.setFont (9.0f);
        g.drawText (text, area, j);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& look) override
    {
        g.setColour (look.hovered ? slate : paper);
        g.fillRect (area);
        g.setColour (ink);
        g.setFont (9.0f);
        g.drawText (look.title, area.reduced (4), juce::Justification::topLeft);
    }

    void drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit) override
    {
        g.setColour (lit ? paper : slate.withAlpha (0.4f));
        g.fillRect (area);
    }

private:
    void drawLight (juce::Graphics& g, juce::Rectangle<int> box, bool on)
    {
        g.setColour (on ? paper : slate);
        g.fillRect (box);
    }

    juce::LookAndFeel_V4 lookAndFeel;
};
}

std::unique_ptr<Skin> makePixelSkin()
{
    return std::make_unique<PlaceholderPixelSkin>();
}
}
