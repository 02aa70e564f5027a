#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// Word-level forms of the name functions and the classification, so a scan splits each name
// into words once and looks each word up once. Words are lower-case UTF-8.
namespace library
{
using Words = std::vector<std::string>;

void splitWords (const juce::String& text, Words& words);
void splitWords (juce::CharPointer_UTF8 start, juce::CharPointer_UTF8 end, Words& words);

// Where the display name lies inside a file name, in bytes, so a scan need not copy it.
struct TextRange
{
    int start = 0;
    int end = 0;
};

TextRange displayRange (const juce::String& fileName);
// The range folded as compareNamesIgnoringCase folds it, in UTF-8: comparing two keys
// byte by byte orders them as that function does.
void appendOrderKey (std::string& key, const juce::String& text, TextRange range);

// Everything the classification reads from a file name's words, in one pass over them.
struct WordsMeaning
{
    int category = -1;         // position in categoryNames() of the file-name category
    bool ambience = false;     // never a drum sound
    bool nonDrum = false;      // no drum sound unless in a Foley folder (ambience included)
};

WordsMeaning meaningOfWords (const Words& words);
bool isMusicalKeyWord (const std::string& word);

// Position of the file-name category in categoryNames(), or -1.
int fileCategoryOfWords (const Words& words);
bool isNonDrumWords (const Words& words, bool foley);

juce::String fileNameOf (const juce::String& path);

// The majority rule of a folder, on the file-name category position of each of its files (-1
// for none): the most frequent category and its count, ties going to the name first in
// code-point order; it decides the folder when it names at least half of the files.
struct Majority
{
    int category = -1;
    int count = 0;
    int files = 0;

    bool decides() const noexcept { return count > 0 && count * 2 >= files; }
    // "Kicks (1 of 4 names)", or empty when no file names a category.
    juce::String note() const;
};

Majority majorityOf (const std::vector<int>& categories);
}
