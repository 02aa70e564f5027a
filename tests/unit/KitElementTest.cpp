/*
 * Checks how a kit is turned into a tree and read back against a pack. Writing gives one child per
 * pad with its index, sound and lock; reading starts from the pack's default kit and lets each
 * usable child replace one pad. The trees are built by hand where the input has to be odd, and
 * every pad is then compared, including those that must keep their default.
 */
#include "kit/DefaultKit.h"
#include "kit/KitElement.h"
#include "library/Pack.h"
#include "support/KitPacks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct ElementFixture : testing::Test
{
    test::TempFolder temp;
    library::Pack pack;
    const juce::StringArray keys = test::numberedKeys ("Percussion", "Perc", 40);

    // The pack is "vol5" while a kit without a pack says "vol8", so a test can tell which of the
    // two a result came from.
    void SetUp() override { test::setPackSounds (pack, temp.get(), keys, "vol5"); }

    // The index is a var so that a test can pass a number, text or nothing. A void one leaves the
    // property out altogether.
    static juce::ValueTree padTree (const juce::var& index, const juce::String& sound, bool locked)
    {
        juce::ValueTree pad (kit::ids::pad);
        if (! index.isVoid())
            pad.setProperty (kit::ids::index, index, nullptr);
        pad.setProperty (kit::ids::sound, sound, nullptr);
        pad.setProperty (kit::ids::locked, locked, nullptr);
        return pad;
    }
};
}

TEST_F (ElementFixture, RoundTripsSoundsAndLocks)
{
    kit::Kit k;
    k.pack = "vol5";
    for (int pad = 0; pad < numPads; ++pad)
    {
        // Sounds run backwards, from keys[39] on pad 0 to keys[8] on pad 31, so a mix-up of pad
        // and key order would show.
        k.sounds[(size_t) pad] = keys[39 - pad];
        k.locked[(size_t) pad] = pad % 3 == 0;
    }

    const auto tree = kit::kitToTree (k);
    // Going through XML text turns the numbers and flags into strings, so reading must accept them
    // in that form.
    const auto back = kit::kitFromTree (juce::ValueTree::fromXml (tree.toXmlString()), pack);
    EXPECT_TRUE (back.hasSameSounds (k));
    EXPECT_EQ (back.locked, k.locked);
    EXPECT_EQ (back.pack, "vol5");
    EXPECT_EQ (kit::packOfTree (tree), "vol5");
}

TEST_F (ElementFixture, WritesThirtyTwoPadsInOrder)
{
    const auto xml = kit::kitToTree (kit::Kit()).createXml();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Kit");
    EXPECT_EQ (xml->getStringAttribute ("pack"), "vol8");
    ASSERT_EQ (xml->getNumChildElements(), 32);

    int pad = 0;
    for (auto* e : xml->getChildIterator())
    {
        EXPECT_EQ (e->getTagName(), "Pad");
        ASSERT_EQ (e->getNumAttributes(), 3);
        EXPECT_EQ (e->getAttributeName (0), "index");
        EXPECT_EQ (e->getAttributeName (1), "sound");
        EXPECT_EQ (e->getAttributeName (2), "locked");
        EXPECT_EQ (e->getAttributeValue (0), juce::String (pad++));
        EXPECT_EQ (e->getAttributeValue (1), "");
        EXPECT_EQ (e->getAttributeValue (2), "0");
    }
}

TEST_F (ElementFixture, ReadsWhatItCanAndDefaultsTheRest)
{
    const auto defaults = kit::defaultKit (pack);
    juce::ValueTree tree (kit::ids::kit);
    tree.setProperty (kit::ids::pack, "vol1", nullptr); // not read here
    tree.appendChild (padTree (1, keys[30], true), nullptr);
    // A sound the pack doesn't have leaves the pad empty but still locked; it doesn't bring back
    // the default.
    tree.appendChild (padTree (2, "Percussion/Not here.wav", true), nullptr);
    tree.appendChild (padTree (4, keys[31], false), nullptr);
    tree.appendChild (padTree (4, keys[32], true), nullptr); // the later one wins
    // An index that is not an integer from 0 to 31 names no pad: no wrapping, no text as 0.
    tree.appendChild (padTree ("abc", keys[33], true), nullptr);
    tree.appendChild (padTree (32, keys[34], true), nullptr);
    tree.appendChild (padTree (-1, keys[35], true), nullptr);
    tree.appendChild (padTree ({}, keys[36], true), nullptr);
    // Read loosely, the first five would all mean pad 6 (4294967302 is 2^32 + 6) and the empty
    // text pad 0. Neither pad is in the expected map, so both must keep their defaults.
    for (const char* index : { "4294967302", "6.0", "6abc", " 6", "+6", "" })
        tree.appendChild (padTree (juce::String (index), keys[39], true), nullptr);
    // A child of another type is skipped even with a valid index and sound, while an extra
    // property on a real pad does no harm.
    juce::ValueTree stranger ("Level");
    stranger.setProperty (kit::ids::index, 9, nullptr);
    stranger.setProperty (kit::ids::sound, keys[37], nullptr);
    tree.appendChild (stranger, nullptr);
    auto withExtras = padTree (7, keys[38], false);
    withExtras.setProperty ("level", -3.0, nullptr);
    tree.appendChild (withExtras, nullptr);

    const auto k = kit::kitFromTree (tree, pack);
    EXPECT_EQ (k.pack, "vol5");

    const std::map<int, std::pair<juce::String, bool>> fromTree {
        { 1, { keys[30], true } }, { 2, { "", true } },
        { 4, { keys[32], true } }, { 7, { keys[38], false } } };

    // Pads that the map doesn't name must have the default sound and be unlocked.
    for (int pad = 0; pad < numPads; ++pad)
    {
        const auto found = fromTree.find (pad);
        const auto sound = found != fromTree.end() ? found->second.first : defaults.sounds[(size_t) pad];
        const bool locked = found != fromTree.end() && found->second.second;
        EXPECT_EQ (k.sounds[(size_t) pad], sound) << pad;
        EXPECT_EQ (k.locked[(size_t) pad], locked) << pad;
    }
}

TEST_F (ElementFixture, InvalidOrBareTreesMeanTheDefaults)
{
    EXPECT_EQ (kit::packOfTree (juce::ValueTree()), "vol8");
    EXPECT_EQ (kit::packOfTree (juce::ValueTree (kit::ids::kit)), "vol8");
    EXPECT_TRUE (kit::kitFromTree (juce::ValueTree(), pack).hasSameSounds (kit::defaultKit (pack)));
    EXPECT_TRUE (kit::kitFromTree (juce::ValueTree (kit::ids::kit), pack).hasSameSounds (kit::defaultKit (pack)));
}
