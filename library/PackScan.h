#pragma once

#include "library/PackDiscovery.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

// Which files of a pack folder are drum one-shots, and of which category, from folder and
// file names alone. No audio file is opened.
namespace library
{
struct ScannedSound
{
    juce::String key;  // category + "/" + file name
    juce::String path; // full path of the file
};

struct UnsortedFolder
{
    juce::String folder;
    int fileCount = 0;
    juce::String note;
};

struct PackScan
{
    std::optional<PackIdentity> identity;
    juce::String folder;
    std::vector<ScannedSound> sounds;
    std::vector<UnsortedFolder> unsortedFolders;
    std::vector<UnsortedFolder> unsortedFiles;
    std::vector<ScannedSound> duplicates;
    int skippedFolders = 0;
    juce::StringArray rejected;
};

// "Kicks", "Snares", "HiHats", "Percussion", "Foley", "FX", "Movie Dialogue", "Vox", "Extras".
const juce::StringArray& categoryNames();
// The seven category folders of the Vol. 8 sounds folder (categoryNames without Vox and Extras).
const juce::StringArray& vol8CategoryFolders();

PackScan scanPack (const juce::String& folder);
void scanSoundFolder (PackScan& scan, const juce::File& folder, int depth, bool insideOneShots);
void scanFolderFiles (PackScan& scan, const juce::File& folder, bool insideOneShots);
void classifyFiles (PackScan& scan, const juce::StringArray& paths, const juce::String& fallbackCategory);

// Regular files directly in the folder named *.wav, *.aif or *.aiff in any letter case, not
// hidden, sorted by path ignoring case. Links, pipes and devices never count.
juce::StringArray listAudioFiles (const juce::File& folder);

juce::String categoryOfFolderName (const juce::String& folderName);
juce::String categoryOfFileName (const juce::String& displayName);
bool isNonDrumSound (const juce::String& displayName, const juce::String& category);
bool isMusicalKeyToken (const juce::String& word);
bool hasSkipWord (const juce::String& folderName);
bool isOneShotsFolderName (const juce::String& folderName, bool insideOneShots);

std::pair<juce::String, int> countCategories (const juce::StringArray& paths);
juce::String majorityCategory (const juce::StringArray& paths);
juce::String majorityNote (const juce::StringArray& paths);

bool soundOrder (const ScannedSound& a, const ScannedSound& b);
}
