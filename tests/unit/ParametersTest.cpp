/*
 * Pins down what hosts see of the plug-in's parameters: order, ids, names, ranges and display
 * texts, plus the gain computed from level, mute and solo. Saved sessions and automation refer to
 * parameters by these ids, so a failure here may mean that existing projects would no longer load
 * as before. The layout tests read a real processor, while the text and gain tests mostly call the
 * params functions directly with edge values.
 */
#include "core/Parameters.h"
#include "core/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct LayoutFixture : testing::Test
{
    PluginProcessor processor;
    // Refers into the processor, which therefore has to be declared before it.
    const juce::Array<juce::AudioProcessorParameter*>& all = processor.getParameters();

    juce::AudioProcessorValueTreeState& getParameterTree() { return processor.getParameterTree(); }
};
}

TEST_F (LayoutFixture, HostsSeeNinetyEightParametersInPadOrder)
{
    // 32 pads with three parameters each make 96, and the drive and the soft mode follow at 96 and
    // 97.
    ASSERT_EQ (all.size(), 98);

    for (int pad = 0; pad < numPads; ++pad)
    {
        // Names count within a bank of 16, ids run through: pad index 16 is "B01" in the name but
        // "pad17" in the id.
        const auto label = juce::String (pad < 16 ? "A" : "B") + juce::String (pad % 16 + 1).paddedLeft ('0', 2);
        const auto number = juce::String (pad + 1).paddedLeft ('0', 2);
        const std::array<std::pair<juce::String, juce::String>, 3> expected { {
            { "pad" + number + "_level", label + " Level" },
            { "pad" + number + "_mute", label + " Mute" },
            { "pad" + number + "_solo", label + " Solo" } } };

        for (int k = 0; k < 3; ++k)
        {
            // Pad index 16 has its level at 48, mute at 49 and solo at 50.
            auto* p = dynamic_cast<juce::RangedAudioParameter*> (all[3 * pad + k]);
            ASSERT_NE (p, nullptr);
            EXPECT_EQ (p->getParameterID(), expected[(size_t) k].first);
            EXPECT_EQ (p->getName (100), expected[(size_t) k].second);
            EXPECT_EQ (p->getVersionHint(), 1);
        }
    }

    auto* drive = dynamic_cast<juce::RangedAudioParameter*> (all[96]);
    auto* soft = dynamic_cast<juce::AudioParameterChoice*> (all[97]);
    ASSERT_NE (drive, nullptr);
    ASSERT_NE (soft, nullptr);
    EXPECT_EQ (drive->getParameterID(), "clip_drive");
    EXPECT_EQ (drive->getName (100), "Soft Clip Drive");
    EXPECT_EQ (drive->getLabel(), "%");
    EXPECT_EQ (soft->getParameterID(), "soft_level");
    EXPECT_EQ (soft->getName (100), "Soft Mode");
    EXPECT_EQ (soft->choices, juce::StringArray ({ "Off", "Light", "Medium", "Heavy" }));
    EXPECT_EQ (soft->getIndex(), 0);
}

TEST_F (LayoutFixture, LevelRangeDefaultsAndCentre)
{
    auto* level = getParameterTree().getParameter ("pad17_level");
    ASSERT_NE (level, nullptr);
    EXPECT_EQ (level->getName (100), "B01 Level");
    EXPECT_EQ (level->getLabel(), "dB");
    EXPECT_FLOAT_EQ (level->getNormalisableRange().start, -60.0f);
    EXPECT_FLOAT_EQ (level->getNormalisableRange().end, 6.0f);
    EXPECT_FLOAT_EQ (level->getNormalisableRange().interval, 0.1f);
    // The range is skewed: a linear one from -60 to 6 would have -27 in the middle. The tolerance
    // is half a step of 0.1 dB.
    EXPECT_NEAR (level->convertFrom0to1 (0.5f), -12.0f, 0.05f);
    EXPECT_FLOAT_EQ (level->convertFrom0to1 (level->getDefaultValue()), 0.0f);
}

TEST (ParameterText, LevelsAndDrives)
{
    // The floor of -60 dB and anything below it reads as silence, as does NaN; one step above, the
    // number appears.
    const std::vector<std::pair<float, juce::String>> levels {
        { -60.0f, "-inf dB" }, { -61.0f, "-inf dB" }, { -59.9f, "-59.9 dB" }, { -12.0f, "-12.0 dB" },
        { 6.0f, "6.0 dB" }, { 0.0f, "0.0 dB" }, { std::nanf (""), "-inf dB" } };

    for (const auto& [value, text] : levels)
        EXPECT_EQ (params::levelToText (value, 0), text) << value;

    // Whole values of 50 and 100 drop the decimal, and a negative drive reads as Off.
    const std::vector<std::pair<float, juce::String>> drives {
        { 0.0f, "Off" }, { -5.0f, "Off" }, { 0.1f, "0.1 %" }, { 12.3f, "12.3 %" }, { 50.0f, "50 %" }, { 100.0f, "100 %" } };

    for (const auto& [value, text] : drives)
        EXPECT_EQ (params::driveToText (value, 0), text) << value;
}

TEST (ParameterText, HostsShowTheSameTexts)
{
    PluginProcessor processor;
    auto& tree = processor.getParameterTree();
    auto* level = tree.getParameter ("pad01_level");
    auto* drive = tree.getParameter ("clip_drive");

    // getText takes a normalised value, so 0 is the bottom of the range, -60 dB. The drive of 12.3
    // has to be converted first.
    EXPECT_EQ (level->getText (0.0f, 100), "-inf dB");
    EXPECT_EQ (drive->getText (drive->convertTo0to1 (12.3f), 100), "12.3 %");
    EXPECT_EQ (drive->getText (0.0f, 100), "Off");
}

TEST (PadGain, MuteSoloAndFloor)
{
    struct Case { float level; bool mute, solo, anySolo; float gain; };
    // The expected gain is 10^(dB / 20), so 6 dB gives about 1.995. Levels above 6 dB, even
    // infinite ones, are held there, while the floor and NaN give 0. anySolo is passed in because
    // one pad cannot know about the others: an unsoloed pad falls silent as soon as it is true.
    const Case cases[] {
        { 0.0f, false, false, false, 1.0f },
        { -6.0f, false, false, false, std::pow (10.0f, -6.0f / 20.0f) },
        { 6.0f, false, false, false, std::pow (10.0f, 6.0f / 20.0f) },
        { -60.0f, false, false, false, 0.0f },
        { -59.9f, false, false, false, std::pow (10.0f, -59.9f / 20.0f) },
        { 0.0f, true, false, false, 0.0f },
        { 0.0f, false, false, true, 0.0f },   // another pad is soloed
        { 0.0f, false, true, true, 1.0f },
        { 0.0f, true, true, true, 0.0f },     // muted wins over solo
        { std::nanf (""), false, false, false, 0.0f },
        { 1e9f, false, false, false, std::pow (10.0f, 6.0f / 20.0f) },
        { INFINITY, false, false, false, std::pow (10.0f, 6.0f / 20.0f) },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (params::padGain (c.level, c.mute, c.solo, c.anySolo), c.gain)
            << c.level << " " << c.mute << c.solo << c.anySolo;
}
