#pragma once

#include "ui/skins/Skin.h"

#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace ui
{
// The editor's skin: one skin per pack id, forwarding every call to the skin of the current
// pack, with the pixel skin for every pack that has none of its own. All skins are made once,
// in the constructor; switching packs never creates or destroys one.
class PackSkins : public Skin
{
public:
    PackSkins();
    ~PackSkins() override;

    // Makes the skin of that pack id (exact, case-sensitive), or the fallback, current, and
    // releases the caches of the skin it leaves. True when the current skin changed.
    bool selectPack (const juce::String& packId);

    Skin& currentSkin() noexcept { return *current; }
    Skin& fallbackSkin() noexcept { return *fallback; }

    // The ids that have a skin of their own, in registration order.
    juce::StringArray packIds() const { return ids; }
    // The skin registered for the id, or nullptr.
    Skin* skinFor (const juce::String& packId) const;

    juce::LookAndFeel& getLookAndFeel() override;
    void drawBackground (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawLogo (juce::Graphics&, juce::Rectangle<int> box) override;
    void drawTitle (juce::Graphics&, juce::Point<int> at, const juce::String& subtitle) override;
    juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> area,
                                    const juce::String& title, bool emphasised) override;
    void drawScreen (juce::Graphics&, juce::Rectangle<int> area, const ScreenLook&) override;
    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> screenArea, Light) override;
    void drawPad (juce::Graphics&, juce::Rectangle<int> area, const PadLook&) override;
    juce::Rectangle<int> padLightBounds (juce::Rectangle<int> padArea, Light) override;
    void drawLabel (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area,
                    juce::Justification, bool secondary, bool onEmphasis) override;
    void drawPackCard (juce::Graphics&, juce::Rectangle<int> area, const PackCardLook&) override;
    void drawOverlay (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawActivityLed (juce::Graphics&, juce::Rectangle<int> area, bool lit) override;
    void releaseCaches() override;
    size_t cachedLayers() const override;

    // Used only while constructing, by registerPackSkins.
    void add (const juce::String& packId, std::unique_ptr<Skin> skin);

private:
    std::unique_ptr<Skin> fallback;
    std::map<juce::String, std::unique_ptr<Skin>> skins;
    juce::StringArray ids;
    Skin* current = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PackSkins)
};

// Starts one of the threads that decode the pictures while the skins are made. A test
// installs its own to act out a host that has no thread to give, where std::thread throws
// std::system_error: the pictures are then decoded on the calling thread.
using DecodeThreadStarter = std::function<std::thread (std::function<void()> work)>;

// Installs a starter for its lifetime (tests); the previous one comes back afterwards.
class ScopedDecodeThreadStarter
{
public:
    explicit ScopedDecodeThreadStarter (DecodeThreadStarter starter);
    ~ScopedDecodeThreadStarter();

private:
    DecodeThreadStarter previous;
    JUCE_DECLARE_NON_COPYABLE (ScopedDecodeThreadStarter)
};

// Makes and adds every pack's own skin, in pack order (SkinList.cpp: one line per skin).
void registerPackSkins (PackSkins&);
}
