/*
 * Turns XML from outside into an element tree, or into nothing when a check fails. The bytes are
 * cut at the first zero, checked as UTF-8, scanned as text for refused markup, parsed, then
 * written out and parsed once more. The string and binary entry points only work out a pointer and
 * a length before joining that path. The order counts: the text scan needs a juce::String, which
 * must not be built from bytes that have not passed the UTF-8 check.
 */
#include "SafeXml.h"

#include <algorithm>
#include <cstring>

namespace safexml
{
namespace
{
bool isDigit (juce::juce_wchar c, bool hex) noexcept
{
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// One of the five predefined entities or a character reference, closed by ";". The parser
// re-parses the text of any other entity as markup.
bool isReference (juce::CharPointer_UTF8 p) noexcept
{
    for (auto name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        if (p.compareUpTo (juce::CharPointer_ASCII (name), (int) std::strlen (name)) == 0)
            return true;

    if (*p != '#')
        return false;

    ++p;
    const bool hex = *p == 'x' || *p == 'X';

    if (hex)
        ++p;

    int digits = 0;

    for (; isDigit (*p, hex); ++p)
        ++digits;

    return digits > 0 && *p == ';';
}

bool isSafeToParse (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!DOCTYPE"))
        return false;

    auto body = text.trimStart();

    if (body.startsWith ("<?xml"))
        body = body.fromFirstOccurrenceOf ("?>", false, false);

    if (body.contains ("<?"))
        return false;

    // Each "<" counts, so an element with a separate closing tag uses two of maxTags. Nesting
    // can't go deeper than this count, which bounds the parser's recursion before it starts.
    int tags = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (*p == '<' && ++tags > maxTags)
            return false;

        if (*p == '&' && ! isReference (p + 1))
            return false;
    }

    return true;
}
}

bool isStrictUtf8 (const juce::uint8* s, size_t size) noexcept
{
    for (size_t i = 0; i < size;)
    {
        const auto b = s[i];

        if (b < 0x80)
        {
            ++i;
            continue;
        }

        size_t extra = 0;
        juce::uint8 low = 0x80, high = 0xbf; // allowed range of the first continuation byte

        // The lead byte sets the length and sometimes narrows the next byte: E0 80 80 would be
        // overlong, so E0 needs at least A0; ED stops at 9F to keep surrogates out, and F4 at 8F
        // to stay within U+10FFFF.
        if (b >= 0xc2 && b <= 0xdf)                   extra = 1;
        else if (b == 0xe0)                           { extra = 2; low = 0xa0; }
        else if (b == 0xed)                           { extra = 2; high = 0x9f; }
        else if (b >= 0xe1 && b <= 0xef)              extra = 2;
        else if (b == 0xf0)                           { extra = 3; low = 0x90; }
        else if (b >= 0xf1 && b <= 0xf3)              extra = 3;
        else if (b == 0xf4)                           { extra = 3; high = 0x8f; }
        else                                          return false;

        // Tested before s[i + 1] is read: a three-byte lead has extra = 2, and with only two bytes
        // left 2 <= 2 refuses it.
        if (size - i <= extra || s[i + 1] < low || s[i + 1] > high)
            return false;

        for (size_t k = 2; k <= extra; ++k)
            if ((s[i + k] & 0xc0) != 0x80)
                return false;

        i += extra + 1;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr || numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    numBytes = (size_t) (std::find (utf8, utf8 + numBytes, '\0') - utf8);

    if (! isStrictUtf8 (reinterpret_cast<const juce::uint8*> (utf8), numBytes))
        return {};

    const auto text = juce::String::fromUTF8 (utf8, (int) numBytes);

    if (! isSafeToParse (text))
        return {};

    auto xml = juce::parseXML (text);

    // The parser takes some malformed text that it then writes back as text it refuses: keep
    // only what survives being written and read again, so a restored state can always be saved.
    if (xml == nullptr || juce::parseXML (xml->toString()) == nullptr)
        return {};

    return xml;
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356; // what copyXmlToBinary writes first

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    const auto stringLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (stringLength <= 0)
        return {};

    // The stored length is only a claim, so it can shorten the text but never reach beyond the
    // bytes given.
    return parse (static_cast<const char*> (data) + 8, (size_t) std::min (sizeInBytes - 8, stringLength));
}
}
