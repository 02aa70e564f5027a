/*
 * Works on names as UTF-8 text with fixed character tables. One table says which characters belong
 * to a word and another gives their lower case; splitWords uses both to cut a name into words,
 * which nameWords lists and squashedWords joins. Ordering folds each character through the same
 * case table, either during a comparison or in advance as a key. displayRange finds the part of a
 * file name worth showing as a pair of byte offsets, and normaliseSoundName copies that part out.
 * The functions keep no state between calls.
 */
#include "library/SoundNames.h"

#include "library/ScanWords.h"

#include <cstring>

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
    // With upperIsEven, 0x100 becomes 0x101 and 0x101 stays; without it, 0x139 becomes 0x13a and
    // 0x13a stays. The caller must pass only ranges made up wholly of such pairs.
    return ((c & 1) == 0) == upperIsEven ? c + 1 : c;
}

// Maker's name as the word tables see it, also when an inner dot splits it in two.
const char* const makerWord = "norvik";
const char* const makerFirstHalf = "nor";
const char* const makerSecondHalf = "vik";
}

// Decides where splitWords cuts: a character refused here ends the current word and is dropped
// from the result.
bool isWordCharacter (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return inRange (c, 'a', 'z') || inRange (c, 'A', 'Z') || inRange (c, '0', '9');

    // The ordinal signs and the micro sign are letters, though they stand among the Latin-1
    // punctuation.
    if (c == 0xaa || c == 0xb5 || c == 0xba)
        return true;
    // 0xd7 and 0xf7 are the multiplication and division signs, which sit in the middle of the
    // accented letters.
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

// Maps one character to exactly one character, and returns whatever the ranges below don't name
// unchanged. The special cases come before or between the ranges they would break.
juce::juce_wchar toLowerCharacter (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return asciiLower (c);
    // Adding 32 to the multiplication sign 0xd7 would turn it into the division sign 0xf7.
    if (inRange (c, 0xc0, 0xde))
        return c == 0xd7 ? c : c + 32;
    if (c < 0x100)
        return c;

    // Must come before the pair ranges: 0x130 is even, so pairLower would make it 0x131, the
    // dotless i.
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xff;
    // 0x138 and 0x149 are left out of both pair lines because they are lower-case letters without
    // a partner here; the even rule would turn 0x138 into 0x139, a different letter.
    if (inRange (c, 0x100, 0x137) || inRange (c, 0x14a, 0x177)) return pairLower (c, true);
    if (inRange (c, 0x139, 0x148) || inRange (c, 0x179, 0x17e)) return pairLower (c, false);

    if (c == 0x386) return 0x3ac;
    // Accented Greek capitals lie at irregular distances from their small letters: 0x388 + 37 is
    // 0x3ad, while 0x38e + 63 is 0x3cd.
    if (inRange (c, 0x388, 0x38a)) return c + 37;
    if (c == 0x38c) return 0x3cc;
    if (c == 0x38e || c == 0x38f) return c + 63;
    if (inRange (c, 0x391, 0x3ab) && c != 0x3a2) return c + 32;

    // Two Cyrillic blocks with different distances: 0x400 + 80 is 0x450, and 0x410 + 32 is 0x430.
    if (inRange (c, 0x400, 0x40f)) return c + 80;
    if (inRange (c, 0x410, 0x42f)) return c + 32;
    if (inRange (c, 0x460, 0x481) || inRange (c, 0x48a, 0x4bf) || inRange (c, 0x4d0, 0x52f)) return pairLower (c, true);
    // 0x4c0 has its small letter at the far end of the block, which shifts the pairs after it to
    // odd capitals.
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

// The end of the text is tested before each read, so a text shorter than the prefix fails without
// reading past its terminator. An empty prefix matches every text.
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
    // Byte by byte: an ASCII suffix can only match ASCII bytes.
    const auto length = std::strlen (suffix);
    const auto* bytes = text.toRawUTF8();
    const auto textLength = std::strlen (bytes);

    // Without this test the subtraction below would wrap round and p would point outside the text.
    if (textLength < length)
        return false;

    const auto* p = bytes + (textLength - length);
    for (; *suffix != 0; ++suffix, ++p)
        if (asciiLower ((unsigned char) *p) != asciiLower ((unsigned char) *suffix))
            return false;

    return true;
}

// Reads [p, end) and stops early at a NUL. The old content of words is discarded, so one list can
// serve many calls.
void splitWords (juce::CharPointer_UTF8 p, juce::CharPointer_UTF8 end, Words& words)
{
    words.clear();
    std::string word;

    // Skips an empty word, so separators in a row, or at either end, add nothing: "Kick - 02"
    // gives kick, 02.
    const auto flush = [&]
    {
        if (! word.empty())
        {
            words.push_back (word);
            word.clear();
        }
    };

    while (p < end && ! p.isEmpty())
    {
        const auto c = p.getAndAdvance();

        if (! isWordCharacter (c))
        {
            flush();
        }
        else if (c < 0x80)
        {
            word.push_back ((char) asciiLower (c));
        }
        else
        {
            // Four bytes hold the longest UTF-8 character; write adds no terminator, so the
            // distance out has moved is the encoded length.
            char bytes[4];
            juce::CharPointer_UTF8 out (bytes);
            out.write (toLowerCharacter (c));
            word.append (bytes, (size_t) (out.getAddress() - bytes));
        }
    }

    // A word that runs up to the end has no separator after it to store it.
    flush();
}

void splitWords (const juce::String& text, Words& words)
{
    const auto start = text.getCharPointer();
    splitWords (start, start.findTerminatingNull(), words);
}

juce::StringArray nameWords (const juce::String& text)
{
    Words words;
    splitWords (text, words);

    juce::StringArray result;
    result.ensureStorageAllocated ((int) words.size());
    for (const auto& w : words)
        result.add (juce::String::fromUTF8 (w.data(), (int) w.size()));
    return result;
}

// Word boundaries are lost on purpose of the join: "Hi-Hat" and "hihat" both give hihat.
juce::String squashedWords (const juce::String& text)
{
    Words words;
    splitWords (text, words);

    std::string joined;
    for (const auto& w : words)
        joined += w;
    return juce::String::fromUTF8 (joined.data(), (int) joined.size());
}

namespace
{
juce::juce_wchar foldForOrder (juce::juce_wchar c) noexcept
{
    // Upper-case ASCII like JUCE's compareIgnoreCase; the rest by the fixed lower-case table.
    const auto lower = c < 0x80 ? c : toLowerCharacter (c);
    // Tests the folded value, not c, because 0x130 folds to an ASCII i. Upper case also decides
    // where the signs between Z and a fall: '_' is 95, so it sorts after A (65), where lower case
    // would put it before a (97).
    return lower >= 'a' && lower <= 'z' ? lower - 32 : lower;
}

// Compares [a, aEnd) with [b, bEnd); a text that runs out first sorts first. The texts are
// NUL-terminated, so an end may also be left open (nullptr).
int compareIgnoringCase (const char* a, const char* aEnd, const char* b, const char* bEnd) noexcept
{
    const auto more = [] (const char* p, const char* end) { return end != nullptr ? p < end : *p != 0; };

    while (more (a, aEnd) && more (b, bEnd))
    {
        const auto ba = (unsigned char) *a;
        const auto bb = (unsigned char) *b;

        juce::juce_wchar ca, cb;
        // Two ASCII bytes need no decoding, and equal ones can be passed over without folding.
        if (ba < 0x80 && bb < 0x80)
        {
            if (ba == bb)
            {
                ++a;
                ++b;
                continue;
            }

            ca = ba;
            cb = bb;
            ++a;
            ++b;
        }
        else
        {
            juce::CharPointer_UTF8 pa (a), pb (b);
            ca = pa.getAndAdvance();
            cb = pb.getAndAdvance();
            // Decoding may step beyond an end that cuts a character in two; the clamp keeps the
            // pointer within its range.
            a = aEnd != nullptr ? std::min<const char*> (pa.getAddress(), aEnd) : pa.getAddress();
            b = bEnd != nullptr ? std::min<const char*> (pb.getAddress(), bEnd) : pb.getAddress();
        }

        if (ca != cb)
        {
            const auto fa = foldForOrder (ca), fb = foldForOrder (cb);
            if (fa != fb)
                return fa < fb ? -1 : 1;
        }
    }

    // One text has run out with no difference found, so the one with characters left sorts later:
    // "Kick" comes before "Kick 2". Names that differ only in case give 0.
    return more (a, aEnd) ? 1 : (more (b, bEnd) ? -1 : 0);
}

// Reads the first two words of [p, end) without building a word list.
bool startsWithMakerWord (juce::CharPointer_UTF8 p, juce::CharPointer_UTF8 end)
{
    std::string words[2];
    int count = 0;

    while (p < end && ! p.isEmpty() && count < 2)
    {
        const auto c = p.getAndAdvance();

        if (isWordCharacter (c))
        {
            char bytes[4];
            juce::CharPointer_UTF8 out (bytes);
            out.write (toLowerCharacter (c));
            words[count].append (bytes, (size_t) (out.getAddress() - bytes));
        }
        else if (! words[count].empty())
        {
            // Only a separator after a word moves on, so leading separators are skipped. "Nor.Vik"
            // fills the two entries with nor and vik.
            ++count;
        }
    }

    // Whole words are compared, so a longer word that merely begins with the maker's name doesn't
    // match.
    return words[0] == makerWord || words[0] == "tq" || words[0] == "tqos"
           || (words[0] == makerFirstHalf && words[1] == makerSecondHalf);
}

bool isTrimmedSpace (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isWhitespace (c);
}
}

// Appends the folded text to what key already holds. UTF-8 bytes sort in the same order as the
// characters they encode, so for well-formed text comparing two keys byte by byte agrees with
// compareIgnoringCase. The range is in bytes and must lie within text.
void appendOrderKey (std::string& key, const juce::String& text, TextRange range)
{
    const auto* p = text.toRawUTF8() + range.start;
    const auto* end = text.toRawUTF8() + range.end;
    key.reserve (key.size() + (size_t) (end - p));

    while (p < end)
    {
        // ASCII, the usual case, a byte at a time.
        const auto byte = (unsigned char) *p;
        if (byte < 0x80)
        {
            key.push_back ((char) (byte >= 'a' && byte <= 'z' ? byte - 32 : byte));
            ++p;
            continue;
        }

        juce::CharPointer_UTF8 c (p);
        const auto folded = foldForOrder (c.getAndAdvance());
        // Keeps p from passing the end when the range stops inside a character.
        p = std::min<const char*> (c.getAddress(), end);

        char encoded[4];
        juce::CharPointer_UTF8 out (encoded);
        out.write (folded);
        key.append (encoded, (size_t) (out.getAddress() - encoded));
    }
}

int compareNamesIgnoringCase (const juce::String& a, const juce::String& b) noexcept
{
    return compareIgnoringCase (a.toRawUTF8(), nullptr, b.toRawUTF8(), nullptr);
}

// Trims blanks, cuts at the last dot, then drops a maker prefix. "Norvik V8 - Kick 01.wav" gives
// start 12 and end 19, which is "Kick 01".
TextRange displayRange (const juce::String& fileName)
{
    // Byte positions: '.', ' ' and '-' are ASCII, and no byte of a multi-byte UTF-8 character
    // is ever an ASCII byte, so the text can be searched byte by byte.
    const auto* base = fileName.toRawUTF8();
    const char* start = base;
    const char* end = base + std::strlen (base);

    const auto spaceAt = [] (const char* p)
    {
        const auto byte = (unsigned char) *p;
        if (byte < 0x80)
            return byte == ' ' || (byte >= 9 && byte <= 13);

        return juce::CharacterFunctions::isWhitespace (*juce::CharPointer_UTF8 (p));
    };

    // Moves start and end inwards by whole characters, since a Unicode blank can take several
    // bytes. It runs again after each cut, because a cut can expose new blanks, as in "Kick .wav".
    const auto trim = [&]
    {
        while (start < end && spaceAt (start))
        {
            juce::CharPointer_UTF8 next (start);
            ++next;
            start = next.getAddress();
        }

        while (end > start)
        {
            juce::CharPointer_UTF8 before (end);
            --before;
            if (! spaceAt (before.getAddress()))
                break;
            end = before.getAddress();
        }
    };

    trim();

    if (const auto* lastDot = static_cast<const char*> (memrchr (start, '.', (size_t) (end - start))))
    {
        // Only the last dot counts: "Kick.v2.wav" becomes "Kick.v2".
        end = lastDot;
        trim();
    }

    for (const char* p = start; p + 2 < end; ++p)
    {
        if (p[0] != ' ' || p[1] != '-' || p[2] != ' ')
            continue;

        // The first " - ": a maker prefix before it goes, anything else stays.
        if (startsWithMakerWord (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (p)))
        {
            // The trimmed text doesn't end in a blank, so something always follows the separator
            // and the remaining name can't be empty.
            start = p + 3;
            trim();
        }
        break;
    }

    // Reached by a blank name, or by one that is only an extension, such as ".wav".
    if (! (start < end))
        return {};

    return { (int) (start - base), (int) (end - base) };
}

juce::String normaliseSoundName (const juce::String& fileName)
{
    const auto range = displayRange (fileName);
    // The offsets count from the start of this same UTF-8 text, so fileName must be the string
    // that was given to displayRange.
    const auto* text = fileName.toRawUTF8();
    return juce::String::fromUTF8 (text + range.start, range.end - range.start);
}
}
