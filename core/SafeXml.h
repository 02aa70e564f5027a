#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// XML that comes from outside the program (a host's saved state, a preset file) is parsed from
// its text, never by a parser that opens files the text names, and only when it stays clear of
// what JUCE 7.0.5's parser mishandles: anything but shortest-form UTF-8 (read past the end), a document type
// (external entities, self-referencing entities), deep nesting (stack overflow), processing
// instructions inside the document (an endless loop), entities other than the five predefined
// ones and references left open (re-parsed as markup, read past the end), and text it takes but
// writes back as text it refuses. Nothing the instrument writes needs any of these.
namespace safexml
{
constexpr int maxTags = 1024;

// Shortest-form UTF-8 of Unicode scalar values only. juce::String keeps UTF-8 byte for byte but
// sizes its copies by re-encoding: an overlong sequence that JUCE's own check lets through makes
// a copy such as trimStart or substring write past the end of its buffer.
bool isStrictUtf8 (const juce::uint8* bytes, size_t size) noexcept;

std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes);
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// The binary form of juce::AudioProcessor::copyXmlToBinary, read through parse.
std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes);
}
