#include "ui/skins/PackSkins.h"

#include "ui/skins/PixelSkin.h"

namespace ui
{
PackSkins::PackSkins()
    : fallback (makePixelSkin()), current (fallback.get())
{
    registerPackSkins (*this);
}

// The pack skins go before the fallback, the reverse of construction.
PackSkins::~PackSkins()
{
    current = nullptr;
    skins.clear();
    fallback.reset();
}

void PackSkins::add (const juce::String& packId, std::unique_ptr<Skin> skin)
{
    jassert (skin != nullptr && skins.count (packId) == 0);
    if (skin == nullptr || skins.count (packId) != 0)
        return;
    ids.add (packId);
    skins.emplace (packId, std::move (skin));
}

Skin* PackSkins::skinFor (const juce::String& packId) const
{
    auto found = skins.find (packId);
    return found != skins.end() ? found->second.get() : nullptr;
}

bool PackSkins::selectPack (const juce::String& packId)
{
    auto* next = skinFor (packId);
    if (next == nullptr)
        next = fallback.get();
    if (next == current)
        return false;
    current = next;
    return true;
}

juce::LookAndFeel& PackSkins::getLookAndFeel() { return current->getLookAndFeel(); }
void PackSkins::drawBackground (juce::Graphics& g, juce::Rectangle<int> area) { current->drawBackground (g, area); }
void PackSkins::drawLogo (juce::Graphics& g, juce::Rectangle<int> box) { current->drawLogo (g, box); }
void PackSkins::drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String& subtitle) { current->drawTitle (g, at, subtitle); }

juce::Rectangle<int> PackSkins::drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool emphasised)
{
    return current->drawPanel (g, area, title, emphasised);
}

void PackSkins::drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenLook& look) { current->drawScreen (g, area, look); }
juce::Rectangle<int> PackSkins::screenLightBounds (juce::Rectangle<int> area, Light light) { return current->screenLightBounds (area, light); }
void PackSkins::drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) { current->drawPad (g, area, look); }
juce::Rectangle<int> PackSkins::padLightBounds (juce::Rectangle<int> area, Light light) { return current->padLightBounds (area, light); }

void PackSkins::drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                           juce::Justification justification, bool secondary, bool onEmphasis)
{
    current->drawLabel (g, text, area, justification, secondary, onEmphasis);
}

void PackSkins::drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& look) { current->drawPackCard (g, area, look); }
void PackSkins::drawOverlay (juce::Graphics& g, juce::Rectangle<int> area) { current->drawOverlay (g, area); }
void PackSkins::drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit) { current->drawActivityLed (g, area, lit); }
}
