/*
 * Turns a folder scan into sounds grouped by category plus a map from sound key to file path, and
 * answers lookups on them. Both setScan and loadVol8 go through rebuild, which fills locals first
 * and then replaces the members under one lock, so a single call never sees a mix of two packs.
 * Two calls in a row may straddle a rebuild. The free functions take keys and ids apart as text
 * and leave the pack alone.
 */
#include "library/Pack.h"

#include "library/SoundNames.h"

#include <utility>

namespace library
{
void Pack::rebuild (const juce::String& folder, const PackIdentity& identity, const PackScan& scan)
{
    // Built outside the lock: readers on other threads wait only for the swap.
    const auto& names = categoryNames();
    // One slot per entry of categoryNames() makes the categories come out in that order, whatever
    // order the scan has.
    std::vector<Category> byPosition ((size_t) names.size());
    std::map<juce::String, juce::String> newIndex;

    for (const auto& sound : scan.sounds)
    {
        const auto position = names.indexOf (categoryOf (sound.key));
        if (position < 0)
            continue; // not a category of ours

        byPosition[(size_t) position].sounds.add (sound.key);
        // A key that the scan holds twice is listed twice in its category, while the index keeps
        // the last path.
        newIndex[sound.key] = sound.path;
    }

    std::vector<Category> newCategories;
    for (size_t i = 0; i < byPosition.size(); ++i)
    {
        if (byPosition[i].sounds.isEmpty())
            continue;

        byPosition[i].name = names[(int) i];
        newCategories.push_back (std::move (byPosition[i]));
    }

    const juce::ScopedLock sl (lock);
    packFolder = folder;
    packId = identity.id;
    packTitle = identity.title;
    categoryList.swap (newCategories);
    index.swap (newIndex);
    // The old lists are released here, still inside the lock, as the swap left them in the locals.
    newCategories.clear();
    newIndex.clear();
}

void Pack::loadVol8 (const juce::File& folder)
{
    rebuild (folder.getFullPathName(), { "vol8", "Vol. 8" }, scanPack (folder.getFullPathName()));
}

void Pack::setScan (const PackScan& scan)
{
    // A scan without an identity gets a default-built PackIdentity, so the former pack's id and
    // title don't linger.
    rebuild (scan.folder, scan.identity.value_or (PackIdentity {}), scan);
}

bool Pack::has (const juce::String& key) const
{
    const juce::ScopedLock sl (lock);
    return index.find (key) != index.end();
}

juce::String Pack::fileFor (const juce::String& key) const
{
    const juce::ScopedLock sl (lock);
    const auto found = index.find (key);
    return found != index.end() ? found->second : juce::String();
}

std::vector<Category> Pack::categories() const
{
    const juce::ScopedLock sl (lock);
    return categoryList;
}

std::optional<Category> Pack::category (const juce::String& name) const
{
    const juce::ScopedLock sl (lock);
    for (const auto& c : categoryList)
        if (c.name == name)
            return c;
    return {};
}

juce::String Pack::id() const
{
    const juce::ScopedLock sl (lock);
    return packId;
}

juce::String Pack::title() const
{
    const juce::ScopedLock sl (lock);
    return packTitle;
}

juce::String Pack::folder() const
{
    const juce::ScopedLock sl (lock);
    return packFolder;
}

bool Pack::isEmpty() const
{
    const juce::ScopedLock sl (lock);
    for (const auto& c : categoryList)
        if (! c.sounds.isEmpty())
            return false;
    return true;
}

bool Pack::hasSoundOfKind (const juce::String& categoryName, bool openHat) const
{
    // category() takes the lock and returns a copy, so the loop runs unlocked on a list that a
    // rebuild can't change.
    const auto found = category (categoryName);
    if (! found)
        return false;

    for (const auto& key : found->sounds)
        if (isOpenHat (key) == openHat)
            return true;

    return false;
}

juce::String soundName (const juce::String& key)
{
    // Cuts at the last slash where categoryOf cuts at the first: "Foley/A/Door.wav" passes on
    // "Door.wav" here and gives "Foley" there.
    return normaliseSoundName (key.fromLastOccurrenceOf ("/", false, false));
}

juce::String categoryOf (const juce::String& key)
{
    return key.upToFirstOccurrenceOf ("/", false, false);
}

bool isOpenHat (const juce::String& key)
{
    return categoryOf (key) == "HiHats" && soundName (key).containsIgnoreCase ("open");
}

int chokeGroupOf (const juce::String& key)
{
    const auto category = categoryOf (key);
    return category == "HiHats" ? 1 : category == "Foley" ? 2 : 0;
}

juce::String categoryLabel (const juce::String& categoryName)
{
    // Matched by position to categoryNames(), so a change of order or length there must be made
    // here too.
    static const juce::StringArray labels { "KICK", "SNARE", "HAT", "PERC", "FOLEY", "FX", "VOX", "VOX", "EXTRA" };

    const auto position = categoryNames().indexOf (categoryName);
    return position >= 0 ? labels[position] : categoryName.toUpperCase();
}

juce::String packDisplayTitle (const juce::String& id, const juce::String& title)
{
    if (id == "starter")
        return "STARTER KIT";

    // The id "vol8" leaves "8" and gives "VOL.8"; a plain "vol" or "vol8b" falls through to the
    // upper-case title.
    const auto number = id.substring (3);
    if (id.startsWith ("vol") && number.isNotEmpty() && number.containsOnly ("0123456789"))
        return "VOL." + number;

    return title.toUpperCase();
}
}
