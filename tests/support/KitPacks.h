#pragma once

#include "library/Pack.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace test
{
// A pack whose sounds are exactly the given keys ("Category/File.wav"). The files live at
// folder/<key>; they are not written here.
void setPackSounds (library::Pack& pack, const juce::File& folder, const juce::StringArray& keys,
                    const juce::String& id = "vol8");

// The same, writing a short decaying tone for every key first (each key its own pitch).
bool fillPack (library::Pack& pack, const juce::File& folder, const juce::StringArray& keys,
               const juce::String& id = "vol8", double seconds = 0.05, double rate = 44100.0);

// "Kicks/Kick 1.wav" ... "Kicks/Kick n.wav".
juce::StringArray numberedKeys (const juce::String& category, const juce::String& stem, int count);
}
