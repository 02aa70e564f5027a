// What the pack shelf offers, and the two ways of finding packs on disk: the automatic Vol. 8
// search and a folder of packs the user points to.
#include "PluginProcessor.h"

#include "core/PackSettings.h"
#include "library/PackDiscovery.h"
#include "library/PackScan.h"
#include "library/Vol8Folder.h"

// Scans a folder once and then answers from soundCountCache, keyed by full path, so sounds added
// later are not counted until the cache is cleared, as addPacksFolder does.
int PluginProcessor::countPackSounds (const juce::File& folder)
{
    const auto path = folder.getFullPathName();

    if (const auto hit = soundCountCache.find (path); hit != soundCountCache.end())
        return hit->second;

    auto& count = soundCountCache[path];
    count = (int) library::scanPack (path).sounds.size();
    return count;
}

std::vector<library::PackChoice> PluginProcessor::packChoices()
{
    std::vector<library::PackChoice> choices;

    for (const auto& found : library::findPacks (packsettings::packRoots()))
    {
        // Vol. 8 is added below from its own folder setting, so taking it here as well would list
        // it twice.
        if (found.id == "vol8")
            continue;

        if (const int count = countPackSounds (found.folder); count > 0)
            choices.push_back ({ found.id, found.title, count, true, {} });
    }

    const auto vol8 = packsettings::currentVol8Folder();
    // Without a valid sounds folder Vol. 8 stays on the shelf with a count of 0.
    const int vol8Count = library::isVol8SoundsFolder (vol8) ? countPackSounds (vol8) : 0;
    choices.push_back ({ "vol8", "Vol. 8", vol8Count, true, {} });

    for (const auto& known : library::knownPacks())
    {
        const bool listed = std::any_of (choices.begin(), choices.end(),
                                         [&] (const library::PackChoice& c) { return c.id == known.id; });
        // Known packs that were not found, or were found without sounds, are still offered, with a
        // count of 0 and their link.
        if (! listed)
            choices.push_back ({ known.id, known.title, 0, false, known.link });
    }

    std::stable_sort (choices.begin(), choices.end(), [] (const auto& a, const auto& b)
    {
        return library::packOrder (a.id) < library::packOrder (b.id);
    });

    return choices;
}

bool PluginProcessor::locatePacks()
{
    if (! pack.isEmpty())
        return true;

    const auto folder = library::locateVol8Folder (packsettings::loadOneShotsFolder());
    return library::isVol8SoundsFolder (folder) && useVol8Folder (folder);
}

juce::StringArray PluginProcessor::addPacksFolder (const juce::File& folder)
{
    // When the user picks a pack's own folder, its parent is searched, so the packs beside it are
    // found too.
    const auto root = library::identifyPack (folder.getFileName()).has_value() ? folder.getParentDirectory() : folder;
    const auto found = library::findPacks ({ root });

    if (found.empty())
        return {};

    packsettings::rememberPacksFolder (root);
    // Earlier counts may be out of date, so they are dropped before the counting below.
    soundCountCache.clear();

    // Only packs that can be played: a pack folder without sounds stays off the shelf, so it
    // must not be reported as found either.
    juce::StringArray titles;
    for (const auto& f : found)
    {
        const auto sounds = f.id == "vol8" ? library::findVol8In (f.folder) : f.folder;

        if (sounds != juce::File() && countPackSounds (sounds) > 0)
            titles.add (f.title);
    }

    for (const auto& f : found)
    {
        if (f.id != "vol8")
            continue;

        // A valid Vol. 8 folder in the settings is kept. Otherwise useVol8Folder runs only while
        // pack is empty; with a pack in place just the setting is saved.
        if (! library::isVol8SoundsFolder (packsettings::currentVol8Folder()))
        {
            if (pack.isEmpty())
                useVol8Folder (f.folder);
            else if (const auto sounds = library::findVol8In (f.folder); sounds != juce::File())
                packsettings::saveOneShotsFolder (sounds);
        }

        break;
    }

    return titles;
}
