#pragma once

#include "core/Sample.h"

#include <juce_core/juce_core.h>

#include <array>

namespace kit
{
extern const juce::String hiHatsCategory;
extern const juce::String foleyCategory;
extern const juce::String vol8PackId;
extern const juce::String starterPackId;

// Which sound each pad plays, which pads a kit shuffle leaves alone, and whose sounds they are.
struct Kit
{
    Kit();

    std::array<juce::String, numPads> sounds;
    std::array<bool, numPads> locked {};
    juce::String pack;

    // Same 32 keys pad by pad; locks and pack don't count.
    bool hasSameSounds (const Kit& other) const noexcept { return sounds == other.sounds; }
};

// A01..A16, B01..B16.
juce::String padName (int pad);
bool kitContainsSound (const Kit& kit, const juce::String& soundKey);
}
