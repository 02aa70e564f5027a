#pragma once

#include "kit/Kit.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace library { class Pack; }

namespace kit
{
namespace ids
{
extern const juce::Identifier kit;
extern const juce::Identifier pad;
extern const juce::Identifier pack;
extern const juce::Identifier index;
extern const juce::Identifier sound;
extern const juce::Identifier locked;
}

// The "Kit" element: pack, then 32 "Pad" children with index, sound and locked.
juce::ValueTree kitToTree (const Kit& kit);
// The pack's default kit with every valid "Pad" child applied; keys the pack lacks become empty.
Kit kitFromTree (const juce::ValueTree& tree, const library::Pack& pack);
// A "Pad" element's index: decimal digits only, from 0 to 31; nothing for any other text, so
// no reader can wrap a huge number into a pad.
std::optional<int> padIndexOf (const juce::String& text);
// The tree's pack id; "vol8" when it has none.
juce::String packOfTree (const juce::ValueTree& tree);
}
