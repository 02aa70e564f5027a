#pragma once

#include "core/SettingsFile.h"

#include <memory>

// "Pack.xml" in the per-user data folder: the Vol. 8 sounds folder in use ("oneShots") and
// the folders of packs the user added ("packFolders"). Opened anew for every read and write,
// so the file always holds the last written values. A damaged file reads as empty.
namespace packsettings
{
extern const juce::String oneShotsKey;
extern const juce::String packFoldersKey;

std::unique_ptr<settings::SettingsFile> openPackSettings();

// A stored path counts only when it is absolute on this system.
bool isStoredAbsolutePath (const juce::String& text);

juce::File loadOneShotsFolder();
void saveOneShotsFolder (const juce::File& folder);
juce::Array<juce::File> readPackFolders();
void rememberPacksFolder (const juce::File& folder);

// The default pack roots, then every remembered folder in stored order.
juce::Array<juce::File> packRoots();

// The "oneShots" folder while it still passes the Vol. 8 folder test, else the default one.
juce::File currentVol8Folder();
}
