#include "Kit.h"

namespace kit
{
const juce::String hiHatsCategory { "HiHats" };
const juce::String foleyCategory { "Foley" };
const juce::String vol8PackId { "vol8" };
const juce::String starterPackId { "starter" };

// A literal, not vol8PackId: kits may be built during static initialisation elsewhere.
Kit::Kit() : pack ("vol8") {}

juce::String padName (int pad)
{
    return juce::String::charToString ((juce::juce_wchar) (65 + pad / 16))
         + juce::String (pad % 16 + 1).paddedLeft ('0', 2);
}

bool kitContainsSound (const Kit& kit, const juce::String& soundKey)
{
    return std::find (kit.sounds.begin(), kit.sounds.end(), soundKey) != kit.sounds.end();
}
}
