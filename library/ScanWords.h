#pragma once

#include <juce_core/juce_core.h>

// Word-level forms of the classification, so a scan splits each name into words only once.
namespace library
{
juce::String categoryOfWords (const juce::StringArray& words);
bool isNonDrumWords (const juce::StringArray& words, const juce::String& category);
juce::String fileNameOf (const juce::String& path);
}
