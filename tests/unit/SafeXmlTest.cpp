/*
 * Feeds sound and malformed XML to safexml in three steps: as plain text, in JUCE's binary state
 * form, and through setStateInformation of a real processor. A refusal is a null pointer, and at
 * the processor it must leave the parameters as they were.
 */
#include "core/PluginProcessor.h"
#include "core/SafeXml.h"

#include <gtest/gtest.h>

TEST (SafeXml, RefusesWhatTheParserMishandles)
{
    // 5000 nested open tags: a parser that calls itself for each level would go that deep into the
    // stack.
    juce::String deep;
    for (int i = 0; i < 5000; ++i)
        deep << "<a>";

    struct Case { std::string text; bool parsed; };
    // Text must be strict UTF-8: 0xc0 0xaf would decode to 0x2f, a plain slash, but in two bytes
    // where one is due. A doctype is refused in either case of letters, with or without entities;
    // the predefined and numeric references pass when they are complete.
    const std::vector<Case> cases {
        { "<BrindleState a=\"1\"><PARAM id=\"x\" value=\"0.5\"/></BrindleState>", true },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kit pack=\"vol8\"/>", true },
        { "<Kit pack=\"caf\xc3\xa9\"/>", true },                                   // valid UTF-8
        { "<Kit pack=\"v\xfb\xfb\xfb\xfb\xfb\"/>", false },                        // invalid UTF-8
        { "<Kit pack=\"\xff\xff\"/>", false },
        { "<Kit pack=\"\xc0\xaf\"/>", false },                                     // overlong "/"
        { "<Kit pack=\"\xed\xa0\x80\"/>", false },                                // a surrogate
        { "<Kit pack=\"\xf0\x9f\x8e\xb5\"/>", true },
        { "<!DOCTYPE x [<!ENTITY e SYSTEM \"/dev/zero\">]><x>&e;</x>", false },
        { "<!doctype x><x/>", false },
        { "<x><?pi data?>text</x>", false },
        { deep.toStdString(), false },
        { "<x>&#x41", false },                                                      // a reference left open
        { "<x a=\"&lt;&amp;&#65;&#x42;\"/>", true },
        { "<x>&unknown;</x>", false },
        { "<x>&#;</x>", false },
        { "<x a=\"b\tc\">\r\n</x>", true },
        { "", false },
        { "not xml", false },
    };

    // The message is cut to 60 characters, or the nested case would print 15000.
    for (const auto& c : cases)
        EXPECT_EQ (safexml::parse (c.text.data(), c.text.size()) != nullptr, c.parsed) << c.text.substr (0, 60);
}

TEST (SafeXml, ReadsTheProcessorsBinaryFormOnly)
{
    juce::XmlElement xml ("BrindleState");
    xml.setAttribute ("stateVersion", 2);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);

    const auto back = safexml::fromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (back, nullptr);
    // With false, the order of the attributes has to match too.
    EXPECT_TRUE (back->isEquivalentTo (&xml, false));

    // Eight bytes are just the header, the magic number and the length, with no text behind it.
    EXPECT_EQ (safexml::fromBinary (block.getData(), 8), nullptr);
    EXPECT_EQ (safexml::fromBinary (nullptr, 100), nullptr);
    EXPECT_EQ (safexml::fromBinary ("plain text, no header", 21), nullptr);

    // A length field larger than the bytes reads only the bytes there are.
    auto claimsMore = block;
    // The second 32-bit word is the text length, stored little-endian.
    static_cast<juce::uint32*> (claimsMore.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x7fffffff);
    const auto whole = safexml::fromBinary (claimsMore.getData(), (int) claimsMore.getSize());
    ASSERT_NE (whole, nullptr);
    EXPECT_TRUE (whole->isEquivalentTo (&xml, false));
}

TEST (SafeXml, AStateWithInvalidTextChangesNothing)
{
    PluginProcessor processor;
    auto* drive = processor.getParameterTree().getParameter ("clip_drive");

    // Found by fuzzing: invalid UTF-8 inside an attribute made JUCE's parser read past the end.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <BrindleState><PARAM id=\"clip_drive\" value=\"50\"/>"
                             "<PARAM id=\"soft_mod\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb"
                             "e\" value=\"1.0\"/><Kit pack=\"vol8\"/></BrindleS\xff\xff\xff\xff\xff\xfftate>";
    // The state is put together by hand, header, text and closing zero, because the broken bytes
    // have to reach the reader unchanged.
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);

    processor.setStateInformation (out.getData(), (int) out.getDataSize());
    // The first PARAM is well formed and asks for 50. A value still at zero shows that nothing
    // ahead of the bad bytes was applied either.
    EXPECT_EQ (drive->getValue(), 0.0f);
}
