#pragma once

#include <juce_core/juce_core.h>

// The Vol. 8 pack is found by the layout of its "One Shots" folder, not by its name.
namespace library
{
bool isVol8SoundsFolder (const juce::File& folder);
juce::File defaultVol8Folder();
// The sounds folder at folder, folder/"One Shots" or folder/"Norvik - Drum Kit Vol. 8"/"One Shots".
juce::File findVol8In (const juce::File& folder);
juce::File savedOrDefaultVol8Folder (const juce::File& saved);
// Music, profile/Downloads, Desktop, Documents.
juce::Array<juce::File> defaultVol8SearchRoots();
// Saved folder, default folder, else a bounded breadth-first search of the roots (empty
// roots mean the default ones); the default folder when everything fails.
juce::File locateVol8Folder (const juce::File& saved, const juce::Array<juce::File>& roots = {});
}
