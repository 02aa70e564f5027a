#include "SafeXml.h"

namespace safexml
{
namespace
{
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
        if (*p == '<' && ++tags > maxTags)
            return false;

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

    // A trailing line end keeps the parser's step past a final character reference inside the text.
    auto xml = juce::parseXML (text + "\n");

    // The parser takes some malformed text that it then writes back as text it refuses: keep
    // only what survives being written and read again, so a restored state can always be saved.
    if (xml == nullptr || juce::parseXML (xml->toString() + "\n") == nullptr)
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
