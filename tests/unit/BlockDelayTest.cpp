/*
 * Runs BlockDelay and JUCE's own delay line on the same random audio and counts the blocks whose
 * output is not exactly equal. Both are set up, fed and reset in step, so a difference comes from
 * the delay itself.
 */
#include "core/BlockDelay.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

TEST (BlockDelay, MatchesTheFrameworksDelayLineSampleForSample)
{
    // Around the delay of 61 the blocks are shorter, equal and longer. The empty block must not
    // move the delay on, and 300 outlasts the longest block, so its samples must survive several
    // calls.
    const std::vector<int> blocks { 64, 1, 61, 62, 7, 200, 0, 128, 3 };

    for (int delay : { 0, 1, 5, 61, 300 })
    {
        SCOPED_TRACE (delay);
        constexpr int channels = 3;
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> framework;
        framework.prepare ({ 48000.0, 256, (juce::uint32) channels });
        framework.setMaximumDelayInSamples (std::max (1, delay));
        framework.setDelay ((float) delay);
        framework.reset();

        BlockDelay ours;
        ours.prepare (channels, delay);

        juce::Random random (delay + 1);
        int differing = 0;

        for (int round = 0; round < 4; ++round)
        {
            // By now both hold old samples, and any that outlived the reset would show up as a
            // difference.
            if (round == 2)
            {
                framework.reset();
                ours.reset();
            }

            for (int n : blocks)
                for (int c = 0; c < channels; ++c)
                {
                    std::vector<float> data ((size_t) n);
                    for (auto& x : data)
                        x = random.nextFloat() - 0.5f;

                    std::vector<float> expected (data);
                    for (auto& x : expected)
                    {
                        // Pushing before popping lets a delay of 0 return the sample just written.
                        framework.pushSample (c, x);
                        x = framework.popSample (c);
                    }

                    ours.process (c, data.data(), n);
                    differing += data == expected ? 0 : 1;
                }
        }

        EXPECT_EQ (differing, 0);
    }
}
