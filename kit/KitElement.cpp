/*
 * Converts a Kit to a ValueTree and back. Reading starts from the pack's default kit and
 * overwrites pads one by one, so a partial or damaged tree still gives a whole kit. The pack id is
 * read by a separate function, because the caller must have chosen the Pack before the pads can be
 * read.
 */
#include "KitElement.h"

#include "kit/DefaultKit.h"
#include "library/Pack.h"

namespace kit
{
namespace ids
{
const juce::Identifier kit { "Kit" };
const juce::Identifier pad { "Pad" };
const juce::Identifier pack { "pack" };
const juce::Identifier index { "index" };
const juce::Identifier sound { "sound" };
const juce::Identifier locked { "locked" };
}

juce::ValueTree kitToTree (const Kit& kit)
{
    juce::ValueTree tree (ids::kit);
    tree.setProperty (ids::pack, kit.pack, nullptr);

    for (int p = 0; p < numPads; ++p)
        tree.appendChild (juce::ValueTree (ids::pad, { { ids::index, p },
                                                        { ids::sound, kit.sounds[(size_t) p] },
                                                        { ids::locked, (bool) kit.locked[(size_t) p] } }),
                          nullptr);

    return tree;
}

Kit kitFromTree (const juce::ValueTree& tree, const library::Pack& pack)
{
    auto kit = defaultKit (pack);

    if (! tree.isValid())
        return kit;

    for (const auto& child : tree)
    {
        if (! child.hasType (ids::pad))
            continue;

        const auto index = padIndexOf (child[ids::index].toString());

        if (! index)
            continue;

        const auto p = *index;
        const auto sound = child[ids::sound].toString();

        // If two children share an index, the later one wins.
        kit.sounds[(size_t) p] = pack.has (sound) ? sound : juce::String();
        kit.locked[(size_t) p] = (bool) child[ids::locked];
    }

    return kit;
}

std::optional<int> padIndexOf (const juce::String& text)
{
    // "07" gives 7, while "32", "-1" and "100" give nothing; the length limit keeps getIntValue
    // from overflowing.
    if (text.isEmpty() || text.length() > 2 || ! text.containsOnly ("0123456789"))
        return {};

    const auto index = text.getIntValue();
    return index < numPads ? std::optional<int> (index) : std::nullopt;
}

juce::String packOfTree (const juce::ValueTree& tree)
{
    // A pack property that is present but empty is returned as it is.
    if (! tree.isValid() || ! tree.hasProperty (ids::pack))
        return vol8PackId;

    return tree[ids::pack].toString();
}
}
