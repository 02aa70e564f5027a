#include "SafeXml.h"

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

std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr || numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    if (! juce::CharPointer_UTF8::isValidString (utf8, (int) numBytes))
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

    return parse (static_cast<const char*> (data) + 8, (size_t) std::min (sizeInBytes - 8, stringLength));
}
}
