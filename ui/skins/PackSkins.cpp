#include "ui/skins/PackSkins.h"

#include "ui/skins/PixelSkin.h"

#include <BinaryData.h>

#include <atomic>
#include <system_error>
#include <utility>

namespace ui
{
namespace
{
DecodeThreadStarter& decodeThreadStarter()
{
    static DecodeThreadStarter starter = [] (std::function<void()> work) { return std::thread (std::move (work)); };
    return starter;
}

// Decoding the pictures is most of what making the skins costs, and a host makes the editor
// each time its window opens: they are decoded side by side, then put into JUCE's image cache
// under the key ImageCache::getFromMemory uses, where each skin finds its own. The cache
// itself is touched on the message thread only; the threads are joined before this returns.
std::vector<juce::Image> decodeArtwork()
{
    const int count = BinaryData::namedResourceListSize;
    std::vector<const char*> data ((size_t) count, nullptr);
    std::vector<int> sizes ((size_t) count, 0);
    std::vector<juce::Image> images ((size_t) count);
    std::vector<bool> cached ((size_t) count, false);
    for (int i = 0; i < count; ++i)
    {
        data[(size_t) i] = BinaryData::getNamedResource (BinaryData::namedResourceList[i], sizes[(size_t) i]);
        if (data[(size_t) i] != nullptr)
            images[(size_t) i] = juce::ImageCache::getFromHashCode ((juce::int64) (juce::pointer_sized_int) data[(size_t) i]);
        cached[(size_t) i] = images[(size_t) i].isValid();
    }

    std::atomic<int> next { 0 };
    auto decode = [&]
    {
        for (int i = next++; i < count; i = next++)
            if (data[(size_t) i] != nullptr && ! cached[(size_t) i])
                images[(size_t) i] = juce::ImageFileFormat::loadFrom (data[(size_t) i], (size_t) sizes[(size_t) i]);
    };

    std::vector<std::thread> workers;
    const auto threads = (int) juce::jlimit (1u, 4u, std::thread::hardware_concurrency()) - 1;
    for (int t = 0; t < threads; ++t)
    {
        // A host out of threads refuses one: what no helper takes is decoded here.
        try
        {
            workers.push_back (decodeThreadStarter() (decode));
        }
        catch (const std::system_error&)
        {
            break;
        }
    }
    decode();
    for (auto& worker : workers)
        if (worker.joinable())
            worker.join();

    for (int i = 0; i < count; ++i)
        if (! cached[(size_t) i] && images[(size_t) i].isValid())
            juce::ImageCache::addImageToCache (images[(size_t) i], (juce::int64) (juce::pointer_sized_int) data[(size_t) i]);
    return images;
}
}

ScopedDecodeThreadStarter::ScopedDecodeThreadStarter (DecodeThreadStarter starter)
    : previous (std::exchange (decodeThreadStarter(), std::move (starter)))
{
}

ScopedDecodeThreadStarter::~ScopedDecodeThreadStarter()
{
    decodeThreadStarter() = std::move (previous);
}

PackSkins::PackSkins()
    : fallback (makePixelSkin()), current (fallback.get())
{
    const auto decoded = decodeArtwork(); // held until every skin has taken its own
    registerPackSkins (*this);
}

// The pack skins go before the fallback, the reverse of construction.
PackSkins::~PackSkins()
{
    current = nullptr;
    skins.clear();
    fallback.reset();
}

// A null skin or a repeated id asserts in debug builds; otherwise it is dropped and the first skin
// registered for the id stays.
void PackSkins::add (const juce::String& packId, std::unique_ptr<Skin> skin)
{
    jassert (skin != nullptr && skins.count (packId) == 0);
    if (skin == nullptr || skins.count (packId) != 0)
        return;
    // The map sorts by id, so the registration order is kept in this separate list.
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
    // What the skin left rendered is not drawn until it comes back, which may be never.
    current->releaseCaches();
    current = next;
    return true;
}

// The reference belongs to the current skin, so it has to be fetched again after selectPack
// returns true.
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
void PackSkins::releaseCaches() { current->releaseCaches(); }
size_t PackSkins::cachedLayers() const { return current->cachedLayers(); }
}
