/*
 * Chooses sounds from a pack for the pads of a kit. defaultKit first looks up the rows of a fixed
 * table, if the pack has one, then lets pickSound fill the pads still empty. They are filled in
 * pad order, since each pick looks at what the kit already holds. The random seed depends only on
 * the pack id, so an unchanged pack gives the same kit again. pickSound also serves pads that have
 * a sound, replacing it with another of its kind.
 */
#include "DefaultKit.h"

#include "library/Pack.h"

#include <cmath>

namespace kit
{
namespace
{
constexpr int minimumFxForFoley = 8;

// The sounds a fresh kit of each built-in pack starts with, by display name.
constexpr std::array<DefaultKitRow, numPads> starterRows { {
    { 0, "Kicks", "Kick 1" },  { 1, "Snares", "Snare 1" },  { 2, "HiHats", "Closed Hat 1" },  { 3, "HiHats", "Open Hat 1" },
    { 4, "Kicks", "Kick 2" },  { 5, "Snares", "Snare 2" },  { 6, "HiHats", "Closed Hat 2" },  { 7, "HiHats", "Open Hat 2" },
    { 8, "Kicks", "Kick 3" },  { 9, "Snares", "Snare 3" },  { 10, "HiHats", "Closed Hat 3" }, { 11, "HiHats", "Open Hat 3" },
    { 12, "Kicks", "Kick 4" }, { 13, "Snares", "Snare 4" }, { 14, "HiHats", "Closed Hat 4" }, { 15, "HiHats", "Open Hat 4" },
    { 16, "Percussion", "Perc 1" }, { 17, "Percussion", "Perc 2" }, { 18, "Percussion", "Perc 3" }, { 19, "Percussion", "Perc 4" },
    { 20, "Percussion", "Perc 5" }, { 21, "Percussion", "Perc 6" }, { 22, "Percussion", "Perc 7" }, { 23, "Percussion", "Perc 8" },
    { 24, "Foley", "Foley 1" }, { 25, "Foley", "Foley 2" }, { 26, "Foley", "Foley 3" }, { 27, "Foley", "Foley 4" },
    { 28, "Foley", "Foley 5" }, { 29, "Foley", "Foley 6" }, { 30, "Foley", "Foley 7" }, { 31, "Foley", "Foley 8" } } };

constexpr std::array<DefaultKitRow, numPads> vol8Rows { {
    { 0, "Kicks", "Kick 1" },  { 1, "Snares", "Snare 1" },  { 2, "HiHats", "Closed Hat 1" },  { 3, "HiHats", "Open Hat 1" },
    { 4, "Kicks", "Kick 2" },  { 5, "Snares", "Snare 2" },  { 6, "HiHats", "Closed Hat 2" },  { 7, "HiHats", "Open Hat 2" },
    { 8, "Kicks", "Kick 3" },  { 9, "Snares", "Snare 3" },  { 10, "HiHats", "Closed Hat 3" }, { 11, "HiHats", "Open Hat 3" },
    { 12, "Kicks", "Kick 4" }, { 13, "Snares", "Snare 4" }, { 14, "HiHats", "Closed Hat 4" }, { 15, "HiHats", "Open Hat 4" },
    { 16, "Percussion", "Perc 1" }, { 17, "Percussion", "Perc 2" }, { 18, "Percussion", "Perc 3" }, { 19, "Percussion", "Perc 4" },
    { 20, "Percussion", "Perc 5" }, { 21, "Percussion", "Perc 6" }, { 22, "Percussion", "Perc 7" }, { 23, "Percussion", "Perc 8" },
    { 24, "Percussion", "Perc 9" }, { 25, "Percussion", "Perc 10" }, { 26, "Percussion", "Perc 11" }, { 27, "Percussion", "Perc 12" },
    { 28, "Foley", "Foley 1" }, { 29, "Foley", "Foley 2" }, { 30, "Foley", "Foley 3" }, { 31, "Foley", "Foley 4" } } };

// A category the pack lacks gives an empty list, so callers can loop over it or take its size
// without a check.
juce::StringArray keysOf (const library::Pack& pack, const juce::String& category)
{
    const auto found = pack.category (category);
    return found ? found->sounds : juce::StringArray();
}
}

const std::array<DefaultKitRow, numPads>& starterKitTable() { return starterRows; }
const std::array<DefaultKitRow, numPads>& vol8KitTable() { return vol8Rows; }

// The first 16 pads repeat in groups of four: pad 6 gives 6 % 4 = 2, a closed hat, and pad 7 gives
// 3, an open one. Pads 16 to 23 are percussion and the rest foley.
PadSlot padSlot (int pad)
{
    if (pad < 16)
    {
        static const char* const names[] = { "Kicks", "Snares", "HiHats", "HiHats" };
        return { names[pad % 4], pad % 4 == 3 };
    }

    return { pad < 24 ? "Percussion" : "Foley", false };
}

juce::String pickSound (const Kit& kit, int pad, const library::Pack& pack, juce::Random& random,
                        const CharacterSource& character)
{
    const auto current = kit.sounds[(size_t) pad];
    juce::String category;
    bool wantOpen = false;

    // A filled pad keeps its sound's category and open or closed kind, wherever the pad sits; the
    // layout from padSlot decides only for an empty pad.
    if (current.isNotEmpty())
    {
        category = library::categoryOf (current);
        wantOpen = library::isOpenHat (current);
    }
    else
    {
        const auto slot = padSlot (pad);
        category = slot.category;
        // Without an open hat in the pack the pad settles for a closed one, since asking for an
        // open one would leave no candidates.
        wantOpen = slot.openHat && pack.hasSoundOfKind (category, true);

        // Foley falls back to FX only if that has at least 8 sounds; with 7 the pad takes
        // percussion.
        if (category == foleyCategory && ! pack.hasSoundOfKind (foleyCategory, false))
            category = keysOf (pack, "FX").size() >= minimumFxForFoley ? "FX" : "Percussion";
    }

    juce::StringArray fresh, played;

    for (const auto& key : keysOf (pack, category))
    {
        if (key == current || library::isOpenHat (key) != wantOpen)
            continue;

        (kitContainsSound (kit, key) ? played : fresh).add (key);
    }

    // Sounds already in the kit are considered only when no unused one is left.
    auto candidates = fresh.isEmpty() ? played : fresh;

    if (character && candidates.size() > 3)
    {
        std::vector<std::pair<float, juce::String>> rated;
        bool allRated = true;

        for (const auto& key : candidates)
        {
            const float value = character (key);
            allRated = allRated && ! std::isnan (value);
            rated.emplace_back (value, key);
        }

        // One NaN rating drops the whole ranking, because NaN would break the ordering std::sort
        // relies on. Otherwise the higher-rated half stays, rounded up: 5 candidates leave 3.
        if (allRated)
        {
            std::sort (rated.begin(), rated.end(), [] (const auto& a, const auto& b) { return a.first > b.first; });
            candidates.clear();
            for (size_t i = 0; i < (rated.size() + 1) / 2; ++i)
                candidates.add (rated[i].second);
        }
    }

    // With nothing else to offer, a filled pad keeps its sound and an empty one stays empty.
    if (candidates.isEmpty())
        return current;

    return candidates[random.nextInt (candidates.size())];
}

juce::String findSoundByName (const library::Pack& pack, const juce::String& category, const juce::String& name)
{
    for (const auto& key : keysOf (pack, category))
        if (library::soundName (key).equalsIgnoreCase (name))
            return key;

    return {};
}

// Hashes the id by character, relying on unsigned overflow to wrap, and clears the top bit so the
// result is never negative. A different seed would change the sounds picked for default kits.
juce::int64 defaultKitSeed (const juce::String& packId)
{
    if (packId == vol8PackId)
        return 8;

    juce::uint64 hash = 14695981039346656037ull;

    for (auto p = packId.getCharPointer(); ! p.isEmpty();)
    {
        hash ^= (juce::uint64) p.getAndAdvance();
        hash *= 1099511628211ull;
    }

    return (juce::int64) (hash & 0x7fffffffffffffffull);
}

Kit defaultKit (const library::Pack& pack)
{
    Kit kit;
    kit.pack = pack.id();

    const auto* rows = kit.pack == starterPackId ? &starterRows : kit.pack == vol8PackId ? &vol8Rows : nullptr;

    // A name the pack doesn't have leaves its pad empty, and the loop below fills it.
    if (rows != nullptr)
        for (const auto& row : *rows)
            kit.sounds[(size_t) row.pad] = findSoundByName (pack, row.category, row.name);

    juce::Random random (defaultKitSeed (kit.pack));

    // The empty character source turns ranking off, so these picks depend only on the pack, the
    // kit so far and the seed.
    for (int pad = 0; pad < numPads; ++pad)
        if (kit.sounds[(size_t) pad].isEmpty())
            kit.sounds[(size_t) pad] = pickSound (kit, pad, pack, random, {});

    return kit;
}
}
