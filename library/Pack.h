#pragma once

#include "library/PackScan.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <vector>

namespace library
{
struct Category
{
    juce::String name;       // one of categoryNames()
    juce::StringArray sounds; // sound keys, in scan order
};

// The one pack the instrument plays: folder, id, title, sounds by category and the file of
// each sound. Rebuilt in place on a pack switch; every accessor copies under the lock, so
// the loader and analyser threads can read while the message thread rebuilds.
class Pack
{
public:
    Pack() = default;

    void rebuild (const juce::String& folder, const PackIdentity& identity, const PackScan& scan);
    void loadVol8 (const juce::File& folder);
    void setScan (const PackScan& scan);

    bool has (const juce::String& key) const;
    juce::String fileFor (const juce::String& key) const;
    std::vector<Category> categories() const;
    std::optional<Category> category (const juce::String& name) const;
    juce::String id() const;
    juce::String title() const;
    juce::String folder() const;
    bool isEmpty() const;

    // The category holds a sound whose open-hat flag equals openHat.
    bool hasSoundOfKind (const juce::String& categoryName, bool openHat) const;

private:
    juce::CriticalSection mutable lock;
    juce::String packFolder;
    juce::String packId;
    juce::String packTitle;
    std::vector<Category> categoryList;
    std::map<juce::String, juce::String> index;

    JUCE_DECLARE_NON_COPYABLE (Pack)
};

// Free functions on sound keys ("Category/File name.wav") and pack ids.
juce::String soundName (const juce::String& key);
juce::String categoryOf (const juce::String& key);
bool isOpenHat (const juce::String& key);
int chokeGroupOf (const juce::String& key);
juce::String categoryLabel (const juce::String& categoryName);
juce::String packDisplayTitle (const juce::String& id, const juce::String& title);
}
