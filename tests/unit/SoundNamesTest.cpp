/*
 * Checks how sound names are split into words, stripped of extension and maker prefix, matched
 * against ASCII patterns and put in order. Plain cases run from tables that print the failing
 * input. Checks that must hold across locales sit in lambdas handed to underLocale, so a result
 * that leaned on the C library's case tables would differ in one of the runs.
 */
#include "library/SoundNames.h"

#include <gtest/gtest.h>

#include <clocale>

namespace
{
// The CharPointer_UTF8 wrapper matters for the accented words, because juce::String's plain char
// constructor expects ASCII.
juce::StringArray words (std::initializer_list<const char*> list)
{
    juce::StringArray a;
    for (auto* w : list)
        a.add (juce::CharPointer_UTF8 (w));
    return a;
}

juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

// Runs the body under the given process locale and restores the old one. A locale this machine
// lacks marks the test skipped, naming it, while the other locales still run: the test command
// fails a skip, and scripts/setup.sh generates the locales.
template <typename Body>
void underLocale (const char* name, Body&& body)
{
    // The next setlocale call may overwrite the string this one returns, so the old name is copied
    // before the switch.
    const std::string old = std::setlocale (LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so there is nothing to restore here. The
    // skip returns from this function and not from the calling test, which goes on to its next
    // locale.
    if (std::setlocale (LC_ALL, name) == nullptr)
        GTEST_SKIP() << "the locale " << name << " is not installed (scripts/setup.sh generates it)";
    body();
    std::setlocale (LC_ALL, old.c_str());
}
}

TEST (SoundNames, NameWordsSplitsAtEverythingButLettersAndDigits)
{
    // Runs of separators give no empty words, so "  --  " yields an empty array. A digit does not
    // start a new word: "Kick01" stays one, while "Hi-Hat_01" breaks at the hyphen and the
    // underscore into three.
    const struct { const char* text; juce::StringArray expected; } cases[] {
        { "Snares & Claps", words ({ "snares", "claps" }) },
        { "Hi-Hat_01", words ({ "hi", "hat", "01" }) },
        { "Norvik - Drum Kit Vol. 8", words ({ "norvik", "drum", "kit", "vol", "8" }) },
        { "  --  ", {} },
        { "Kick01", words ({ "kick01" }) },
        { "", {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (library::nameWords (c.text), c.expected) << c.text;

    EXPECT_EQ (library::squashedWords ("Snares & Claps"), "snaresclaps");
    EXPECT_EQ (library::squashedWords ("One Shots"), "oneshots");
}

TEST (SoundNames, AccentedAndCyrillicLettersAreLettersInEveryLocale)
{
    // The last literal is written in two pieces because a hex escape swallows the hex digits that
    // follow it: the 2 would become part of \x97.
    const auto check = []
    {
        EXPECT_EQ (library::nameWords (utf8 ("\xc3\x84rger-\xc3\x89toile \xd0\x96\xd0\x96_Kick")),
                   words ({ "\xc3\xa4rger", "\xc3\xa9toile", "\xd0\xb6\xd0\xb6", "kick" }));
        EXPECT_EQ (library::squashedWords (utf8 ("\xc3\x89 \xc3\x84")), utf8 ("\xc3\xa9\xc3\xa4"));
        EXPECT_EQ (library::toLowerText (utf8 ("KICK \xc3\x84\xc3\x89\xd0\x96\xce\x91")), utf8 ("kick \xc3\xa4\xc3\xa9\xd0\xb6\xce\xb1"));
        // Symbols stay separators.
        EXPECT_EQ (library::nameWords (utf8 ("Kick\xc3\x97" "2\xe2\x80\x94Snare")), words ({ "kick", "2", "snare" }));
    };

    underLocale ("C", check);
    underLocale ("C.UTF-8", check);
    underLocale ("tr_TR.UTF-8", check);
}

TEST (SoundNames, NormaliseDropsExtensionAndMakerPrefix)
{
    // The text before the first " - " goes when it names a known maker, in either case: tq is
    // dropped, Big Room stays. One extension is removed, so Kick.old.wav keeps .old, and blanks
    // are trimmed around the name and before the extension.
    const struct { const char* fileName; const char* expected; } cases[] {
        { "Norvik V8 - Shaker 3.wav", "Shaker 3" },
        { "tq - Rim.aif", "Rim" },
        { "TQOS - Clap.wav", "Clap" },
        { "Big Room - Kick.wav", "Big Room - Kick" },
        { "  Kick 1.wav  ", "Kick 1" },
        { "Kick.old.wav", "Kick.old" },
        { "norvik", "norvik" },
        { "Norvik.wav", "Norvik" },
        { "Nor.Vik V8 - Tom.wav", "Tom" },          // the maker's name split at an inner dot
        { "Norvik-Kick.wav", "Norvik-Kick" },        // no " - "
        { "Norvik V8 - Kick - Hard.wav", "Kick - Hard" },
        { "Kick .wav", "Kick" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (library::normaliseSoundName (c.fileName), c.expected) << c.fileName;
}

TEST (SoundNames, AsciiPatternsIgnoreCaseWhateverTheLocale)
{
    const auto check = []
    {
        EXPECT_TRUE (library::endsWithAsciiIgnoringCase ("KICK.WAV", ".wav"));
        EXPECT_TRUE (library::endsWithAsciiIgnoringCase ("Hat.Aif", ".aif"));
        // A text shorter than the pattern is no match: three characters against four.
        EXPECT_FALSE (library::endsWithAsciiIgnoringCase ("wav", ".wav"));
        EXPECT_TRUE (library::startsWithAsciiIgnoringCase ("NORVIK v8 - Kick.wav", "Norvik V8 - "));
        EXPECT_FALSE (library::startsWithAsciiIgnoringCase ("Norvik", "Norvik V8 - "));
    };

    underLocale ("C", check);
    underLocale ("tr_TR.UTF-8", check); // where towupper('i') is not 'I'
}

TEST (SoundNames, NameOrderIgnoresCaseTheSameWayInEveryLocale)
{
    // Reduces a comparison to -1, 0 or 1, since its sign carries the order and its size means
    // nothing.
    const auto sign = [] (int v) { return (v > 0) - (v < 0); };
    const std::pair<const char*, const char*> asciiPairs[] { { "Kick_1", "Kicka" }, { "kick 2", "Kick 3" }, { "B", "a" },
                                                             { "Hat", "hat" }, { "Kick", "Kick 1" }, { "idle", "IDLE" } };

    // ASCII orders as JUCE's compareIgnoreCase orders it in the C locale...
    underLocale ("C", [&]
    {
        for (const auto& [a, b] : asciiPairs)
            EXPECT_EQ (sign (library::compareNamesIgnoringCase (a, b)), sign (juce::String (a).compareIgnoreCase (b)))
                << a << " / " << b;
    });

    // ...and every name the same way in any locale.
    const auto fixed = [&]
    {
        // Tells which way case is folded: as capitals, A (0x41) comes before the underscore
        // (0x5f), while a small a (0x61) would come after it.
        EXPECT_LT (library::compareNamesIgnoringCase ("Kicka", "Kick_1"), 0);
        EXPECT_EQ (library::compareNamesIgnoringCase ("idle", "IDLE"), 0);
        EXPECT_EQ (library::compareNamesIgnoringCase (utf8 ("\xc3\x89tude"), utf8 ("\xc3\xa9TUDE")), 0);
        EXPECT_EQ (library::compareNamesIgnoringCase (utf8 ("\xd0\x96"), utf8 ("\xd0\xb6")), 0);
        EXPECT_LT (library::compareNamesIgnoringCase (utf8 ("Z"), utf8 ("\xc3\x84")), 0);
    };
    underLocale ("C", fixed);
    underLocale ("C.UTF-8", fixed);
    underLocale ("tr_TR.UTF-8", fixed);
}
