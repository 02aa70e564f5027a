#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace test
{
// Writes a tiny sound (WAV, or AIFF for .aif/.aiff) at each path below root, making folders.
bool addSounds (const juce::File& root, const juce::StringArray& relativePaths);

// A Vol. 8 "One Shots" layout: the first `categories` of the seven category folders, each with
// `filesPerCategory` files named "Norvik V8 - <Category> <n>.wav".
bool makeVol8SoundsFolder (const juce::File& oneShots, int categories = 7, int filesPerCategory = 1);

// Plain (non-sound) text file, for names that must not count.
bool addPlainFile (const juce::File& file);

// File names whose bytes are not shortest-form UTF-8, as old archives leave them: a Latin-1
// byte, an overlong sequence, a lone continuation byte, a truncated sequence.
const std::vector<std::string>& nonUtf8Names();

// A tiny sound, or an empty folder, at folder + the raw bytes of name (which no juce::File can
// name), making folder first.
bool addRawNamedSound (const juce::File& folder, const std::string& name);
bool addRawNamedFolder (const juce::File& folder, const std::string& name);
}
