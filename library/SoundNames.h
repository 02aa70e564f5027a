#pragma once

#include <juce_core/juce_core.h>

// Words and display names of folder and file names. Letters and case follow fixed tables,
// never the process locale, which a plug-in neither knows nor may change.
namespace library
{
// Lower-cased maximal runs of letters and digits: "Hi-Hat_01" gives hi, hat, 01.
juce::StringArray nameWords (const juce::String& text);

// The words joined with nothing between them: "Snares & Claps" gives snaresclaps.
juce::String squashedWords (const juce::String& text);

// The name a sound is shown and matched by: no extension, no maker prefix before " - ".
juce::String normaliseSoundName (const juce::String& fileName);

// Helpers the word tables share.
bool isWordCharacter (juce::juce_wchar c) noexcept;
juce::juce_wchar toLowerCharacter (juce::juce_wchar c) noexcept;
// Lower case by the same fixed table.
juce::String toLowerText (const juce::String& text);
// ASCII letters compared ignoring case, everything else exactly: safe for ASCII patterns.
bool startsWithAsciiIgnoringCase (const juce::String& text, const char* prefix) noexcept;
bool endsWithAsciiIgnoringCase (const juce::String& text, const char* suffix) noexcept;
// Case-insensitive order of names (and paths): ASCII as JUCE's compareIgnoreCase orders it,
// other letters by the fixed table, so the order never depends on the locale.
int compareNamesIgnoringCase (const juce::String& a, const juce::String& b) noexcept;
}
