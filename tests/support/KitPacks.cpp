/*
 * Fills a library pack with a chosen list of sounds without scanning a folder: the keys become a
 * hand-made scan result from which the pack is rebuilt, if wanted after a short tone has been
 * written for each key.
 */
#include "KitPacks.h"

#include "TestSupport.h"

namespace test
{
void setPackSounds (library::Pack& pack, const juce::File& folder, const juce::StringArray& keys, const juce::String& id)
{
    library::PackScan scan;
    scan.folder = folder.getFullPathName();

    for (const auto& key : keys)
        scan.sounds.push_back ({ key, folder.getChildFile (key).getFullPathName() });

    // The id "vol8" gives the name "Vol. 8", because the text after the first "vol" is kept
    // without it.
    pack.rebuild (folder.getFullPathName(), { id, id == "starter" ? "Starter Kit" : "Vol. " + id.fromFirstOccurrenceOf ("vol", false, false) }, scan);
}

bool fillPack (library::Pack& pack, const juce::File& folder, const juce::StringArray& keys, const juce::String& id,
               double seconds, double rate)
{
    // The pitch climbs from 110 to 1760 over sixteen keys, then starts again at 110. A failed
    // write returns before the pack is touched.
    for (int i = 0; i < keys.size(); ++i)
        if (! writeShortSound (folder.getChildFile (keys[i]), 110.0 * (1 + i % 16), seconds, rate))
            return false;

    setPackSounds (pack, folder, keys, id);
    return true;
}

juce::StringArray numberedKeys (const juce::String& category, const juce::String& stem, int count)
{
    juce::StringArray keys;
    for (int i = 1; i <= count; ++i)
        keys.add (category + "/" + stem + " " + juce::String (i) + ".wav");
    return keys;
}
}
