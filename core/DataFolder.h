#pragma once

#include <juce_core/juce_core.h>

// The folder that holds every per-user file of the instrument: roaming application data +
// "Norvik" + "ZTR-1". Computed once per process; not created here (writers create it).
juce::File userDataFolder();

// What userDataFolder runs on its first call: the folder from the current shell folders,
// after copying the legacy "Brindle" folder into place when the data folder is missing.
juce::File computeUserDataFolder();

// Copies legacy into dataFolder when nothing exists at dataFolder yet, through a temporary
// sibling so a failed copy never leaves a half-filled data folder. The legacy folder is never
// changed. Returns whether dataFolder is a directory afterwards.
bool migrateLegacyDataFolder (const juce::File& legacy, const juce::File& dataFolder);
