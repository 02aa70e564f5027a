#pragma once

#include "kit/DefaultKit.h"
#include "kit/Kit.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace library { class Pack; }

namespace kit
{
class KitLoader;

// The kit the instrument plays: an undo history of at most 101 kits, the pad locks, the preset
// name and the character source of Soft Mode shuffles. Every change of the current kit
// publishes the choke groups, hands the kit to the loader and broadcasts a change.
class KitModel : public juce::ChangeBroadcaster
{
public:
    static constexpr int maxHistory = 101;

    KitModel (library::Pack& pack, KitLoader& loader);
    ~KitModel() override;

    Kit currentKit() const;
    void commitKit (const Kit& kit);
    void restoreKit (const Kit& kit);
    void replaceKit (const Kit& kit);

    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;

    void setLocked (int pad, bool locked);
    void shuffleKit();
    void shufflePad (int pad);
    void setPadSound (int pad, const juce::String& soundKey);

    juce::String presetName() const;
    void setPresetName (const juce::String& name);
    CharacterSource characterSource() const;
    void setCharacterSource (CharacterSource source);

    // Called, outside the model's lock, after each change the user makes to the kit: a shuffle,
    // a chosen sound, a lock, a preset load (restoreKit), undo or redo. replaceKit is no such change.
    void setUserChangeCallback (std::function<void()> callback);

    // Read by the audio thread every block: 1 for hi-hats, 2 for Foley, 0 otherwise.
    int chokeGroup (int pad) const noexcept { return chokeGroups[(size_t) pad].load (std::memory_order_relaxed); }

private:
    void applyCurrentKit();
    bool commit (const Kit& kit);
    void userChanged();

    library::Pack& pack;
    KitLoader& loader;
    juce::CriticalSection lock;
    std::vector<Kit> history;
    std::array<bool, numPads> locks {};
    juce::String preset;
    CharacterSource character;
    std::function<void()> onUserChange;
    size_t position = 0;
    juce::Random random;
    std::array<std::atomic<int>, numPads> chokeGroups;

    JUCE_DECLARE_NON_COPYABLE (KitModel)
};
}
