#pragma once

#include "kit/Kit.h"

#include <functional>

namespace library { class Pack; }

namespace kit
{
// How mellow a sound is (higher is mellower), or NaN when it has no value.
using CharacterSource = std::function<float (const juce::String& soundKey)>;

// The kind of sound a pad gets when it has none.
struct PadSlot
{
    juce::String category;
    bool openHat = false;
};

struct DefaultKitRow
{
    int pad;
    const char* category;
    const char* name; // display name of a sound of that pack
};

PadSlot padSlot (int pad);

// The shuffle's choice for one pad: a sound of the same category (and hat kind) that no pad
// plays yet if there is one, with a character source the mellower half of the candidates; the
// pad's current key when there is nothing else.
juce::String pickSound (const Kit& kit, int pad, const library::Pack& pack, juce::Random& random,
                        const CharacterSource& character);

juce::String findSoundByName (const library::Pack& pack, const juce::String& category, const juce::String& name);
juce::int64 defaultKitSeed (const juce::String& packId);
// The kit a pack starts with: the same for the same pack contents.
Kit defaultKit (const library::Pack& pack);

const std::array<DefaultKitRow, numPads>& starterKitTable();
const std::array<DefaultKitRow, numPads>& vol8KitTable();
}
