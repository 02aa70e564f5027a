#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// Packs found by their folder names under a few roots, their order, and the maker's
// numbered packs that the shelf offers when they are missing.
namespace library
{
struct PackIdentity
{
    juce::String id;    // "starter" or "vol" + number
    juce::String title; // "Starter Kit" or "Vol. " + number
};

struct FoundPack
{
    juce::String id;
    juce::String title;
    juce::File folder;
};

struct KnownPack
{
    juce::String id;
    juce::String title;
    juce::String link; // product page, https, tagged utm_source=ztr1
};

// One entry of the pack shelf.
struct PackChoice
{
    juce::String id;
    juce::String title;
    int soundCount = 0;
    bool installed = false;
    juce::String link; // only for a pack that is not installed
};

std::optional<PackIdentity> identifyPack (const juce::String& folderName);

juce::File sharedPacksFolder();
juce::Array<juce::File> defaultPackRoots();

// Packs directly under each root or one folder further down, first folder per id wins,
// sorted by packOrder. Empty roots mean the default roots.
std::vector<FoundPack> findPacks (const juce::Array<juce::File>& roots = {});
bool addFoundPack (std::vector<FoundPack>& found, const juce::File& folder);

int packOrder (const juce::String& id);

const std::vector<KnownPack>& knownPacks();

// Whether a link may be handed to the browser: https, and nothing a shell could read as
// more than one word or a command.
bool isOpenableLink (const juce::String& link);
}
