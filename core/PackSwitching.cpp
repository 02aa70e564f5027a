// The processor's pack switching: which pack is current, and what that does to the kit, the
// undo history, the preset name and a kit waiting from a restored state.
#include "PluginProcessor.h"

#include "core/PackSettings.h"
#include "kit/KitElement.h"
#include "library/PackDiscovery.h"
#include "library/PackScan.h"
#include "library/Vol8Folder.h"

// The id "vol8" is resolved through the settings; other ids are searched for afresh in the default
// and remembered roots. The first pack with a matching id decides the result, even when
// switchToPack then rejects it.
bool PluginProcessor::selectPack (const juce::String& id)
{
    if (id == "vol8")
    {
        const auto folder = packsettings::currentVol8Folder();

        if (! library::isVol8SoundsFolder (folder))
            return false;

        const juce::ScopedLock sl (packSwitchLock);
        pack.loadVol8 (folder);
        afterPackChange();
        return true;
    }

    for (const auto& found : library::findPacks (packsettings::packRoots()))
        if (found.id == id)
            return switchToPack (found.folder);

    return false;
}

// The disk scan and its checks run before packSwitchLock is taken, so the lock is not held during
// the scan and a folder without an identity or sounds leaves the current pack in place.
bool PluginProcessor::switchToPack (const juce::File& folder)
{
    const auto scan = library::scanPack (folder.getFullPathName());

    if (! scan.identity.has_value() || scan.sounds.empty())
        return false;

    const juce::ScopedLock sl (packSwitchLock);
    pack.rebuild (scan.folder, *scan.identity, scan);
    afterPackChange();
    return true;
}

// Callers hold packSwitchLock and have already loaded the new pack, because both the pending kit
// and the default kit are built from it.
void PluginProcessor::afterPackChange()
{
    character.restart();

    if (! applyPendingKit())
    {
        {
            // A kit still waiting for a different pack is dropped here, so it can't surface when
            // that pack is chosen later.
            const juce::ScopedLock sl (pendingKitLock);
            pendingKit = {};
        }

        kitModel.replaceKit (kit::defaultKit (pack));
        kitModel.setPresetName ({});
    }

    loader.forceReload();
}

bool PluginProcessor::applyPendingKit()
{
    juce::ValueTree taken;

    {
        const juce::ScopedLock sl (pendingKitLock);

        // A kit meant for another pack stays where it is. A matching one is moved out under the
        // lock, so only one caller can get it, and is applied after the lock is released.
        if (pendingKit.isValid() && ! pack.isEmpty() && kit::packOfTree (pendingKit) == pack.id())
            taken = std::exchange (pendingKit, juce::ValueTree());
    }

    if (! taken.isValid())
        return false;

    kitModel.replaceKit (kit::kitFromTree (taken, pack));
    return true;
}

bool PluginProcessor::useVol8Folder (const juce::File& chosen)
{
    const auto folder = library::findVol8In (chosen);

    if (folder == juce::File())
        return false;

    const juce::ScopedLock sl (packSwitchLock);

    // Read before loadVol8, which puts another pack in place.
    const bool fromAnotherPack = pack.id() != "vol8";
    pack.loadVol8 (folder);
    // Stores the folder findVol8In returned, which may differ from the one chosen.
    packsettings::saveOneShotsFolder (folder);
    character.restart();

    const auto previous = kitModel.currentKit();
    // A kit whose sound keys are all empty has nothing to carry over, so it is treated like a
    // change of pack and gets the default kit.
    const bool hadSound = std::any_of (previous.sounds.begin(), previous.sounds.end(),
                                       [] (const juce::String& key) { return key.isNotEmpty(); });

    if (! applyPendingKit())
    {
        // Moving Vol. 8 to another folder keeps the same sounds where the new folder has them.
        if (fromAnotherPack || ! hadSound)
            kitModel.replaceKit (kit::defaultKit (pack));
        else
            kitModel.replaceKit (kit::kitFromTree (kit::kitToTree (previous), pack));
    }

    loader.forceReload();
    return true;
}

void PluginProcessor::useStarterIfEmpty()
{
    if (! pack.isEmpty())
        return;

    // Looks in the default roots only, not the folders the user added, and stops at the first
    // "starter" pack whether or not it loads.
    for (const auto& found : library::findPacks (library::defaultPackRoots()))
    {
        if (found.id == "starter")
        {
            switchToPack (found.folder);
            return;
        }
    }
}
