/*
 * Compares the project's oversampler with JUCE's, bit for bit, using JUCE's as the reference. Each
 * run feeds both the same noise, compares the upsampled signals, shapes both alike, brings them
 * down and compares again. Filter state carries over from one run to the next, so a single slip
 * would show in later blocks as well.
 */
#include "core/Oversampler.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace
{
using FrameworkOversampling = juce::dsp::Oversampling<float>;

FrameworkOversampling makeFramework()
{
    // Two channels and two doubling stages, so four times the rate, with the high-quality filters
    // and latency rounded to whole samples. Any other setting would change the reference output.
    return FrameworkOversampling (2, 2, FrameworkOversampling::filterHalfBandFIREquiripple, true, true);
}

// Runs the framework's oversampler and ours side by side on the same input, with the same
// shaping between up and down, and counts samples that differ in any bit.
struct SideBySide
{
    // Both sides are prepared for the largest block; run may then be given any n up to that size.
    explicit SideBySide (int blockSize) : input (2, blockSize), ours (2, blockSize)
    {
        framework.initProcessing ((size_t) blockSize);
        own.prepare (blockSize);
    }

    void run (int n, float drive)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                input.setSample (c, i, level * (2.0f * random.nextFloat() - 1.0f));

        // The copy has to be taken before processing, since the framework later writes its result
        // back into input.
        ours.makeCopyOf (input, true);

        juce::dsp::AudioBlock<float> block (input.getArrayOfWritePointers(), 2, (size_t) n);
        auto up = framework.processSamplesUp (block);
        own.processUp (ours.getArrayOfReadPointers(), n);

        for (int c = 0; c < 2; ++c)
        {
            auto* theirs = up.getChannelPointer ((size_t) c);
            auto* mine = own.getUpsampled (c);

            // Up-sampled values are compared before the tanh, so an error in the up stage is
            // counted there and not blamed on the down stage. Each channel has 4 * n of them.
            for (int i = 0; i < 4 * n; ++i)
            {
                upMismatches += theirs[i] != mine[i] ? 1 : 0;
                theirs[i] = std::tanh (drive * theirs[i]);
                mine[i] = std::tanh (drive * mine[i]);
            }
        }

        framework.processSamplesDown (block);
        own.processDown (ours.getArrayOfWritePointers(), n);

        // By now input holds the framework's output and ours holds the other one.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
            {
                const float a = input.getSample (c, i), b = ours.getSample (c, i);
                downMismatches += a != b ? 1 : 0;
                maxDifference = std::max (maxDifference, std::abs (a - b));
                // Sums the signal's power, so that a test can tell a real match from two silent
                // outputs.
                energy += (double) a * a;
            }
    }

    float level = 1.0f;
    FrameworkOversampling framework = makeFramework();
    Oversampler own;
    // A fixed seed gives the same noise on each run of the tests.
    juce::Random random { 7 };
    juce::AudioBuffer<float> input, ours;
    int upMismatches = 0, downMismatches = 0;
    float maxDifference = 0.0f;
    double energy = 0.0;
};
}

TEST (Oversampler, ReportsTheFrameworksWholeNumberLatency)
{
    auto framework = makeFramework();
    framework.initProcessing (64);
    Oversampler own;
    own.prepare (64);

    EXPECT_EQ (own.getLatencyInSamples(), framework.getLatencyInSamples());
    EXPECT_EQ (own.getLatencyInSamples(), std::round (own.getLatencyInSamples()));
    EXPECT_GT (own.getLatencyInSamples(), 0.0f);
}

TEST (Oversampler, MatchesTheFrameworkSampleForSampleAcrossBlockSizes)
{
    struct Case { int maxBlock; std::vector<int> blocks; float level; float drive; };
    const std::vector<Case> cases {
        { 512, { 512, 1, 7, 64, 333, 512, 2, 511, 9, 100 }, 1.0f, 8.0f },   // hard clipping
        { 64, { 64, 64, 3, 1, 1, 63, 64, 17, 50 }, 0.25f, 1.0f },           // nearly linear
        { 1, std::vector<int> (300, 1), 0.5f, 2.0f },                         // single samples
        { 2048, { 2048, 1000, 5, 2048 }, 4.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.maxBlock);
        SideBySide s (c.maxBlock);
        s.level = c.level;

        // Three rounds with no reset between them, so the last block's history also meets the
        // first block's size.
        for (int round = 0; round < 3; ++round)
            for (int n : c.blocks)
                s.run (n, c.drive);

        EXPECT_GT (s.energy, 1.0);
        EXPECT_EQ (s.upMismatches, 0);
        EXPECT_EQ (s.downMismatches, 0) << "largest difference " << s.maxDifference;
    }
}

TEST (Oversampler, ResetForgetsEverythingLikeTheFramework)
{
    SideBySide s (128);

    for (int i = 0; i < 5; ++i)
        s.run (128, 3.0f);

    s.framework.reset();
    s.own.reset();

    // Silence after a reset comes out as exact silence from both.
    juce::AudioBuffer<float> silence (2, 128);
    silence.clear();
    s.own.processUp (silence.getArrayOfReadPointers(), 128);
    s.own.processDown (silence.getArrayOfWritePointers(), 128);
    EXPECT_EQ (silence.getMagnitude (0, 128), 0.0f);

    // Only our side was fed the silence, so both are cleared again to start level. The counters
    // are not cleared and cover the runs before and after.
    s.framework.reset();
    s.own.reset();

    for (int i = 0; i < 5; ++i)
        s.run (97, 3.0f);

    EXPECT_EQ (s.upMismatches, 0);
    EXPECT_EQ (s.downMismatches, 0);
}
