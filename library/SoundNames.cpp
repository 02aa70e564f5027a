#include "library/SoundNames.h"

namespace library
{
namespace
{
bool inRange (juce::juce_wchar c, juce::juce_wchar first, juce::juce_wchar last) noexcept
{
    return c >= first && c <= last;
}

juce::juce_wchar asciiLower (juce::juce_wchar c) noexcept
{
    return inRange (c, 'A', 'Z') ? c + 32 : c;
}

// Pairs where the upper-case letter is even (or odd) and its lower case follows it.
juce::juce_wchar pairLower (juce::juce_wchar c, bool upperIsEven) noexcept
{
    return ((c & 1) == 0) == upperIsEven ? c + 1 : c;
}

// Maker's name as the word tables see it, also when an inner dot splits it in two.
const char* const makerWord = "norvik";
const char* const makerFirstHalf = "nor";
const char* const makerSecondHalf = "vik";
}

bool isWordCharacter (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return inRange (c, 'a', 'z') || inRange (c, 'A', 'Z') || inRange (c, '0', '9');

    if (c == 0xaa || c == 0xb5 || c == 0xba)
        return true;
    if (inRange (c, 0xc0, 0xff))
        return c != 0xd7 && c != 0xf7;

    return inRange (c, 0x100, 0x2af)       // Latin extended, IPA
        || inRange (c, 0x300, 0x36f)       // combining accents, so decomposed names stay one word
        || (inRange (c, 0x370, 0x3ff) && c != 0x375 && c != 0x37e && c != 0x384 && c != 0x385 && c != 0x387)
        || (inRange (c, 0x400, 0x52f) && ! inRange (c, 0x482, 0x489)) // Cyrillic
        || inRange (c, 0x531, 0x556) || inRange (c, 0x561, 0x587)     // Armenian
        || inRange (c, 0x5d0, 0x5ea)                                 // Hebrew
        || inRange (c, 0x620, 0x64a) || inRange (c, 0x660, 0x669)     // Arabic
        || inRange (c, 0x904, 0x939) || inRange (c, 0x966, 0x96f)     // Devanagari
        || inRange (c, 0xe01, 0xe30)                                 // Thai
        || inRange (c, 0x1e00, 0x1fbc)                               // Latin and Greek extended
        || inRange (c, 0x3041, 0x3096) || inRange (c, 0x30a1, 0x30fa) // kana
        || inRange (c, 0x3400, 0x4dbf) || inRange (c, 0x4e00, 0x9fff) // CJK
        || inRange (c, 0xac00, 0xd7a3)                               // Hangul
        || inRange (c, 0xff10, 0xff19) || inRange (c, 0xff21, 0xff3a) || inRange (c, 0xff41, 0xff5a)
        || inRange (c, 0x20000, 0x2fa1f);
}

juce::juce_wchar toLowerCharacter (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return asciiLower (c);
    if (inRange (c, 0xc0, 0xde))
        return c == 0xd7 ? c : c + 32;
    if (c < 0x100)
        return c;

    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xff;
    if (inRange (c, 0x100, 0x137) || inRange (c, 0x14a, 0x177)) return pairLower (c, true);
    if (inRange (c, 0x139, 0x148) || inRange (c, 0x179, 0x17e)) return pairLower (c, false);

    if (c == 0x386) return 0x3ac;
    if (inRange (c, 0x388, 0x38a)) return c + 37;
    if (c == 0x38c) return 0x3cc;
    if (c == 0x38e || c == 0x38f) return c + 63;
    if (inRange (c, 0x391, 0x3ab) && c != 0x3a2) return c + 32;

    if (inRange (c, 0x400, 0x40f)) return c + 80;
    if (inRange (c, 0x410, 0x42f)) return c + 32;
    if (inRange (c, 0x460, 0x481) || inRange (c, 0x48a, 0x4bf) || inRange (c, 0x4d0, 0x52f)) return pairLower (c, true);
    if (c == 0x4c0) return 0x4cf;
    if (inRange (c, 0x4c1, 0x4ce)) return pairLower (c, false);
    if (inRange (c, 0x531, 0x556)) return c + 48;

    if (inRange (c, 0x1e00, 0x1e95) || inRange (c, 0x1ea0, 0x1eff)) return pairLower (c, true);
    if (inRange (c, 0xff21, 0xff3a)) return c + 32;
    return c;
}

juce::String toLowerText (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        result += toLowerCharacter (p.getAndAdvance());

    return result;
}

bool startsWithAsciiIgnoringCase (const juce::String& text, const char* prefix) noexcept
{
    auto p = text.getCharPointer();

    for (; *prefix != 0; ++prefix)
        if (p.isEmpty() || asciiLower (p.getAndAdvance()) != asciiLower ((juce::juce_wchar) (unsigned char) *prefix))
            return false;

    return true;
}

bool endsWithAsciiIgnoringCase (const juce::String& text, const char* suffix) noexcept
{
    const auto length = (int) std::strlen (suffix);
    const auto textLength = text.length();

    if (textLength < length)
        return false;

    auto p = text.getCharPointer() + (textLength - length);
    for (; *suffix != 0; ++suffix)
        if (asciiLower (p.getAndAdvance()) != asciiLower ((juce::juce_wchar) (unsigned char) *suffix))
            return false;

    return true;
}

juce::StringArray nameWords (const juce::String& text)
{
    juce::StringArray words;
    juce::String word;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (isWordCharacter (c))
        {
            word += toLowerCharacter (c);
        }
        else if (word.isNotEmpty())
        {
            words.add (word);
            word.clear();
        }
    }

    if (word.isNotEmpty())
        words.add (word);

    return words;
}

juce::String squashedWords (const juce::String& text)
{
    return nameWords (text).joinIntoString ({});
}

juce::String normaliseSoundName (const juce::String& fileName)
{
    auto text = fileName.trim();

    if (text.containsChar ('.'))
        text = text.upToLastOccurrenceOf (".", false, false).trim();

    const auto separator = text.indexOf (" - ");
    if (separator >= 0)
    {
        const auto words = nameWords (text.substring (0, separator));
        const bool maker = words.size() > 0
                           && (words[0] == makerWord || words[0] == "tq" || words[0] == "tqos"
                               || (words.size() > 1 && words[0] == makerFirstHalf && words[1] == makerSecondHalf));

        if (maker)
            return text.substring (separator + 3).trim();
    }

    return text;
}
}
