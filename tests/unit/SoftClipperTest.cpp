#include "core/SoftClipper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The clipper as plainly as it can be written: the framework's oversampler run on every
// block, whatever the drive.
class ReferenceClipper
{
public:
    void prepare (double rate, int block)
    {
        maxBlock = std::max (1, block);
        oversampler.initProcessing ((size_t) maxBlock);
        latency = (int) std::round (oversampler.getLatencyInSamples());
        dryDelay.prepare ({ rate, (juce::uint32) maxBlock, 2 });
        dryDelay.setMaximumDelayInSamples (std::max (1, latency));
        dryDelay.setDelay ((float) latency);
        dryDelay.reset();
        dry.setSize (2, maxBlock);
        wet.reset ((int) std::floor (rate * 0.02));
        makeup.reset ((int) std::floor (rate * 0.02));
        drive.reset ((int) std::floor (rate * 4.0 * 0.02));
        wet.setCurrentAndTargetValue (wet.getTargetValue());
        makeup.setCurrentAndTargetValue (makeup.getTargetValue());
        drive.setCurrentAndTargetValue (drive.getTargetValue());
    }

    void process (juce::AudioBuffer<float>& mix, float percent)
    {
        float g = juce::jlimit (0.0f, 1.0f, percent / 100.0f);
        if (std::isnan (g))
            g = 0.0f;

        const float table[] { 0.0f, 2.44f, 4.87f, 6.5f, 7.72f };
        const float x = 4.0f * g;
        const int k = std::min ((int) std::floor (x), 3);
        const float cut = table[k] + (table[k + 1] - table[k]) * (x - (float) k);

        wet.setTargetValue (g > 0.0f ? 1.0f : 0.0f);
        drive.setTargetValue (std::pow (10.0f, 18.0f * g / 20.0f));
        makeup.setTargetValue (std::pow (10.0f, -cut / 20.0f));

        for (int s = 0; s < mix.getNumSamples(); s += maxBlock)
            chunk (mix, s, std::min (mix.getNumSamples() - s, maxBlock));
    }

    int latency = 0;

private:
    void chunk (juce::AudioBuffer<float>& mix, int start, int n)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
            {
                dryDelay.pushSample (c, mix.getSample (c, start + i));
                dry.setSample (c, i, dryDelay.popSample (c));
            }

        juce::dsp::AudioBlock<float> block (mix.getArrayOfWritePointers(), 2, (size_t) start, (size_t) n);
        auto up = oversampler.processSamplesUp (block);

        for (size_t i = 0; i < up.getNumSamples(); ++i)
        {
            const float d = drive.getNextValue();
            for (size_t c = 0; c < 2; ++c)
                up.setSample ((int) c, (int) i, std::tanh (d * up.getSample ((int) c, (int) i)));
        }

        oversampler.processSamplesDown (block);

        for (int i = 0; i < n; ++i)
        {
            const float t = wet.getNextValue();
            const float m = makeup.getNextValue();

            for (int c = 0; c < 2; ++c)
            {
                const float d = dry.getSample (c, i);
                mix.setSample (c, start + i, (m * mix.getSample (c, start + i) - d) * t + d);
            }
        }
    }

    juce::dsp::Oversampling<float> oversampler { 2, 2, juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, true, true };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> dryDelay;
    juce::AudioBuffer<float> dry;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> wet { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> drive { 1.0f }, makeup { 1.0f };
    int maxBlock = 0;
};

// Noise with bursts, quiet stretches and exact silence, so that every state of the clipper
// sees real signal.
class TestSignal
{
public:
    explicit TestSignal (int seed) : random (seed) {}

    void fill (juce::AudioBuffer<float>& b, int n)
    {
        b.setSize (2, n, false, false, true);

        for (int i = 0; i < n; ++i, ++t)
        {
            constexpr float levels[] { 1.5f, 0.2f, 0.7f, 1.0f, 0.0f };
            const float level = levels[(t / 1700) % 5];

            for (int c = 0; c < 2; ++c)
                b.setSample (c, i, level * (2.0f * random.nextFloat() - 1.0f));
        }
    }

private:
    juce::Random random;
    int t = 0;
};

struct Step
{
    float drive;
    int samples;
};

// Runs the clipper and the reference through the same steps with the given block sizes, and
// returns the largest difference; counts the samples that differ in any bit.
float compareWithReference (double rate, int prepared, const std::vector<int>& blocks, const std::vector<Step>& steps,
                            int& mismatches)
{
    SoftClipper clipper;
    ReferenceClipper reference;
    clipper.prepare (rate, prepared);
    reference.prepare (rate, prepared);
    EXPECT_EQ (clipper.getLatency(), reference.latency);

    TestSignal signal (3);
    juce::AudioBuffer<float> a, b;
    float largest = 0.0f;
    size_t next = 0;
    mismatches = 0;

    for (const auto& step : steps)
    {
        for (int done = 0; done < step.samples;)
        {
            const int n = std::min (blocks[next++ % blocks.size()], step.samples - done);
            signal.fill (a, n);
            b.makeCopyOf (a, true);

            clipper.process (a, step.drive);
            reference.process (b, step.drive);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                {
                    const float d = std::abs (a.getSample (c, i) - b.getSample (c, i));
                    largest = std::max (largest, d);
                    mismatches += a.getSample (c, i) != b.getSample (c, i) ? 1 : 0;
                }

            done += n;
        }
    }

    return largest;
}

// Output of a clipper fed a slow sine after `settle` samples of it, at the given drive.
struct SineRun
{
    juce::AudioBuffer<float> in, out;
};

SineRun runSine (float drive, float amplitude, double frequency, int settle, int measured, int block = 64)
{
    constexpr double rate = 48000.0;
    SoftClipper clipper;
    clipper.prepare (rate, block);

    const int total = settle + measured;
    SineRun run;
    run.in.setSize (2, total);

    for (int i = 0; i < total; ++i)
        for (int c = 0; c < 2; ++c)
            run.in.setSample (c, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate));

    run.out.makeCopyOf (run.in);

    for (int s = 0; s < total; s += block)
    {
        juce::AudioBuffer<float> view (run.out.getArrayOfWritePointers(), 2, s, std::min (block, total - s));
        clipper.process (view, drive);
    }

    return run;
}
}

TEST (SoftClipper, LevelCompensationInterpolatesTheTable)
{
    const std::vector<std::pair<float, float>> cases {
        { 0.0f, 0.0f }, { 0.25f, 2.44f }, { 0.5f, 4.87f }, { 0.75f, 6.5f }, { 1.0f, 7.72f },
        { 0.375f, 3.655f }, { 0.875f, 7.11f }, { 0.1f, 0.976f },
        { -0.5f, 0.0f }, { 2.0f, 7.72f },
    };

    for (const auto& [g, db] : cases)
        EXPECT_NEAR (SoftClipper::levelCompensationDb (g), db, 1.0e-5f) << "drive " << g;
}

TEST (SoftClipper, LatencyIsTheSameWholeNumberAtEveryRateAndBlockSize)
{
    juce::dsp::Oversampling<float> framework { 2, 2, juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, true, true };
    framework.initProcessing (64);
    const int expected = (int) std::round (framework.getLatencyInSamples());

    for (double rate : { 8000.0, 44100.0, 48000.0, 384000.0 })
        for (int block : { 0, 1, 64, 4096 })
        {
            SoftClipper clipper;
            clipper.prepare (rate, block);
            EXPECT_EQ (clipper.getLatency(), expected);
            EXPECT_EQ (clipper.getMaxBlock(), std::max (1, block));
        }
}

TEST (SoftClipper, EveryDriveDelaysTheSignalByTheReportedLatency)
{
    SoftClipper probe;
    probe.prepare (48000.0, 64);
    const int latency = probe.getLatency();

    // A quiet 200 Hz sine stays in the tanh's linear range: the output is the input, scaled
    // and delayed. The best-fitting delay must be the reported latency at every drive.
    for (float drive : { 0.0f, 25.0f, 50.0f, 100.0f })
    {
        SCOPED_TRACE (drive);
        const auto run = runSine (drive, 0.001f, 200.0, 4800, 4800);

        auto errorAt = [&] (int delay)
        {
            const float gain = std::pow (10.0f, 18.0f * drive / 100.0f / 20.0f)
                             * std::pow (10.0f, -SoftClipper::levelCompensationDb (drive / 100.0f) / 20.0f);
            double e = 0.0;
            for (int i = 4800; i < 9600; ++i)
                e += std::pow (run.out.getSample (0, i) - gain * run.in.getSample (0, i - delay), 2.0);
            return e;
        };

        const double atLatency = errorAt (latency);
        EXPECT_LT (atLatency, errorAt (latency - 1));
        EXPECT_LT (atLatency, errorAt (latency + 1));

        if (drive == 0.0f)
        {
            EXPECT_EQ (atLatency, 0.0);
        }
    }
}

TEST (SoftClipper, DriveZeroGivesExactlyTheDelayedDrySignalOnceTheFadeIsOver)
{
    constexpr double rate = 48000.0;
    SoftClipper clipper;
    clipper.prepare (rate, 128);
    const int latency = clipper.getLatency();
    const int fade = (int) std::floor (rate * 0.02);

    TestSignal signal (11);
    juce::AudioBuffer<float> all (2, 2 * 80 * 128), out (2, 2 * 80 * 128), block;
    int done = 0;

    // Half a second at full drive, then drive 0.
    for (float drive : { 100.0f, 0.0f })
    {
        for (int k = 0; k < 80; ++k, done += 128)
        {
            signal.fill (block, 128);
            for (int c = 0; c < 2; ++c)
                all.copyFrom (c, done, block, c, 0, 128);

            clipper.process (block, drive);

            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, done, block, c, 0, 128);
        }
    }

    const int switched = 80 * 128;
    int differing = 0;

    for (int i = switched + fade; i < done; ++i)
        for (int c = 0; c < 2; ++c)
            differing += out.getSample (c, i) != all.getSample (c, i - latency) ? 1 : 0;

    EXPECT_EQ (differing, 0);

    // ... and during the fade it is not yet.
    EXPECT_NE (out.getSample (0, switched + fade / 2), all.getSample (0, switched + fade / 2 - latency));
}

TEST (SoftClipper, FullDriveSquashesAFullScaleSineTowardsTheTanhLimit)
{
    const auto run = runSine (100.0f, 1.0f, 1000.0, 4800, 4800);

    // What a 4x oversampled tanh at +18 dB followed by -7.72 dB should give, before the
    // filters remove what lies above the audio band.
    const double drive = std::pow (10.0, 18.0 / 20.0), makeup = std::pow (10.0, -7.72 / 20.0);
    double idealSquares = 0.0;
    constexpr int steps = 100000;
    for (int i = 0; i < steps; ++i)
        idealSquares += std::pow (std::tanh (drive * std::sin (juce::MathConstants<double>::twoPi * i / steps)), 2.0);
    const double idealRms = makeup * std::sqrt (idealSquares / steps);

    const auto rms = run.out.getRMSLevel (0, 4800, 4800);
    const auto peak = run.out.getMagnitude (0, 4800, 4800);

    EXPECT_NEAR (rms, idealRms, 0.02 * idealRms);
    EXPECT_LT (peak, 1.15 * makeup);       // the tanh limit, lowered by 7.72 dB, plus filter ripple
    EXPECT_GT (rms / peak, 0.8);           // far squarer than the sine's 0.707
    EXPECT_EQ (run.out.getRMSLevel (0, 4800, 4800), run.out.getRMSLevel (1, 4800, 4800));
}

TEST (SoftClipper, LongBlocksAreChunkedWithTheSameResultAsSeparateBlocks)
{
    SoftClipper whole, parts;
    whole.prepare (48000.0, 64);
    parts.prepare (48000.0, 64);

    TestSignal signal (5);
    int differing = 0;

    for (float drive : { 0.0f, 50.0f, 0.0f, 100.0f, 37.5f })
    {
        for (int k = 0; k < 40; ++k)
        {
            juce::AudioBuffer<float> a;
            signal.fill (a, 3 * 64);
            juce::AudioBuffer<float> b (a);

            whole.process (a, drive);

            for (int s = 0; s < 3 * 64; s += 64)
            {
                juce::AudioBuffer<float> view (b.getArrayOfWritePointers(), 2, s, 64);
                parts.process (view, drive);
            }

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 3 * 64; ++i)
                    differing += a.getSample (c, i) != b.getSample (c, i) ? 1 : 0;
        }
    }

    EXPECT_EQ (differing, 0);
}

TEST (SoftClipper, DrivesOutOfRangeOrNotANumberActAsTheNearestEndOrZero)
{
    const std::vector<std::pair<float, float>> cases {
        { -20.0f, 0.0f }, { -std::numeric_limits<float>::infinity(), 0.0f }, { std::nanf (""), 0.0f },
        { 150.0f, 100.0f }, { std::numeric_limits<float>::infinity(), 100.0f },
    };

    for (const auto& [odd, same] : cases)
    {
        SCOPED_TRACE (odd);
        SoftClipper a, b;
        a.prepare (48000.0, 256);
        b.prepare (48000.0, 256);
        TestSignal signal (9);
        int differing = 0;

        for (int k = 0; k < 30; ++k)
        {
            juce::AudioBuffer<float> x;
            signal.fill (x, 256);
            juce::AudioBuffer<float> y (x);

            // Start from a drive in the middle so that the odd value has to move it.
            a.process (x, k < 10 ? 50.0f : odd);
            b.process (y, k < 10 ? 50.0f : same);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    differing += x.getSample (c, i) != y.getSample (c, i) ? 1 : 0;

            EXPECT_TRUE (std::isfinite (x.getMagnitude (0, 256)));
        }

        EXPECT_EQ (differing, 0);
    }
}

// The clipper stops running its oversampler while the wet path is faded out and rebuilds the
// filters when it fades in again; none of that may show in the output.
TEST (SoftClipper, MatchesTheContinuouslyRunningReferenceThroughDriveChanges)
{
    const std::vector<Step> steps {
        { 0.0f, 3000 },      // idle from the start
        { 50.0f, 3000 },     // fade in from an idle oversampler
        { 0.0f, 1100 },      // fade out, back soon after
        { 50.0f, 2000 },
        { 0.0f, 975 },       // fade out, back while the filters still hold the end of the fade
        { 50.0f, 1000 },
        { 0.0f, 5000 },      // long idle: the oversampler stops
        { 100.0f, 500 },     // back in, then away again mid-fade
        { 0.0f, 400 },
        { 25.0f, 2500 },
        { 0.0f, 1250 },      // idle just long enough to stop
        { 100.0f, 1500 },
        { 37.5f, 1500 },     // drive change without leaving the wet path
        { 0.0f, 3000 },
    };

    struct Case { double rate; int prepared; std::vector<int> blocks; };
    const std::vector<Case> cases {
        { 48000.0, 512, { 512 } },
        { 48000.0, 64, { 64, 64, 13, 1, 64, 50 } },
        { 48000.0, 64, { 8 } },                         // stops within samples of settling
        { 44100.0, 128, { 700, 1, 128, 3, 256 } },      // longer than prepared: chunked
        { 8000.0, 32, { 32, 7 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        SCOPED_TRACE (c.prepared);
        int mismatches = 0;
        const float largest = compareWithReference (c.rate, c.prepared, c.blocks, steps, mismatches);
        EXPECT_EQ (mismatches, 0) << "largest difference " << largest;
    }
}
