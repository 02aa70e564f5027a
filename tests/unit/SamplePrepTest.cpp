/*
 * Follows a sound file on its way to a playable stereo sample: reading, cutting to length,
 * resampling, the fade at the end and the optional softening. Resampling is measured against
 * JUCE's windowed-sinc interpolator, wrapped here with its delay removed. The file cases write
 * real or deliberately broken files into a temporary folder and pass the path to kit::loadSample,
 * where null means refused or stopped. Long work takes a callback that is asked now and then and
 * ends the work by returning true.
 */
#include "kit/SamplePrep.h"
#include "kit/SincResampler.h"
#include "kit/SoundFile.h"
#include "support/SoundBytes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

namespace
{
// The resampling as JUCE's interpolator does it, delay dropped: what kit::resample must equal.
juce::AudioBuffer<float> interpolatorResample (const juce::AudioBuffer<float>& in, double from, double to)
{
    // Input samples per output sample: 44100 to 48000 gives 0.91875, so 100 samples become ceil
    // (108.84) = 109.
    const double ratio = from / to;
    const int length = (int) std::ceil (in.getNumSamples() / ratio);
    // The interpolator lags by 100 input samples, which is 100 / 0.91875 = 108.8, rounded to 109
    // output samples. That many extra are produced and then skipped, so output 0 lines up with
    // input 0.
    const int latency = (int) std::round (100.0 / ratio);
    juce::AudioBuffer<float> out (in.getNumChannels(), length);

    for (int c = 0; c < in.getNumChannels(); ++c)
    {
        // One per channel, because it keeps a history of past input that must not run from one
        // channel into the next.
        juce::WindowedSincInterpolator interpolator;
        std::vector<float> temp ((size_t) (length + latency), 0.0f);
        // The input length and a wrap of 0 make it go on with silence once the input is used up,
        // which the extra output needs.
        interpolator.process (ratio, in.getReadPointer (c), temp.data(), length + latency, in.getNumSamples(), 0);
        out.copyFrom (c, 0, temp.data() + latency, length);
    }

    return out;
}

// Walks the size of a, so b must have at least as many channels and samples. Callers that compare
// resampled sound assert equal lengths first.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float most = 0.0f;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            most = std::max (most, std::abs (a.getSample (c, i) - b.getSample (c, i)));
    return most;
}

struct SampleFiles : testing::Test
{
    test::TempFolder temp;

    juce::String write (const juce::String& name, const juce::AudioBuffer<float>& audio, double rate, int bits = 16)
    {
        const auto file = temp / name;
        // EXPECT, because googletest's ASSERT works only in functions that return void.
        EXPECT_TRUE (test::writeSound (file, audio, rate, bits));
        return file.getFullPathName();
    }

    // For files whose headers are put together by hand, with claims that don't fit their contents.
    juce::String writeBytes (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        const auto file = temp / name;
        EXPECT_TRUE (test::writeBytes (file, bytes));
        return file.getFullPathName();
    }
};
}

TEST (Resample, EqualsTheWindowedSincInterpolatorWithoutItsDelay)
{
    // The same noise serves each pair of rates: the resampler sees just their ratio, so the rate
    // it was made at doesn't matter.
    const auto input = test::noiseBurst (0.07, 44100.0, 2, 0.8f, 3);

    for (auto [from, to] : { std::pair { 44100.0, 48000.0 }, { 48000.0, 44100.0 }, { 96000.0, 48000.0 },
                             { 22050.0, 48000.0 }, { 44100.0, 192000.0 }, { 11025.0, 8000.0 } })
    {
        SCOPED_TRACE (juce::String (from) + " -> " + juce::String (to));
        const auto ours = kit::resample (input, from, to);
        const auto theirs = interpolatorResample (input, from, to);

        ASSERT_EQ (ours.getNumChannels(), 2);
        ASSERT_EQ (ours.getNumSamples(), theirs.getNumSamples());
        // The sums may be added up in another order, so rounding differs a little. The impulse
        // test below allows no difference at all.
        EXPECT_LT (largestDifference (ours, theirs), 2.0e-6f);
    }
}

TEST (Resample, UsesTheInterpolatorsWeightsBitForBit)
{
    // With a single impulse every output is one weight times 1: no rounding of sums can hide a
    // wrong table entry or a misplaced tap.
    for (int where : { 0, 1, 37, 150, 333 })
    {
        juce::AudioBuffer<float> impulse (1, 400);
        impulse.clear();
        // The filter reaches 100 samples to each side. Impulses at 0, 1 and 37 make it hang over
        // the start, 333 over the end (66 samples are left), and 150 is clear of both.
        impulse.setSample (0, where, 1.0f);

        // The first two are 44100/48000 and its inverse. At 0.5 the steps land on regular
        // positions between samples; the others wander through the table.
        for (auto ratio : { 0.91875, 1.0884353741496597, 0.5, 0.3333, 1.77 })
        {
            const auto ours = kit::resample (impulse, ratio * 48000.0, 48000.0);
            const auto theirs = interpolatorResample (impulse, ratio * 48000.0, 48000.0);

            ASSERT_EQ (ours.getNumSamples(), theirs.getNumSamples());
            for (int i = 0; i < ours.getNumSamples(); ++i)
                ASSERT_EQ (ours.getSample (0, i), theirs.getSample (0, i)) << "impulse " << where << " ratio " << ratio << " at " << i;
        }
    }
}

TEST (Resample, TheReadBackKernelIsCheckedAndTheInterpolatorCanStandInForIt)
{
    EXPECT_TRUE (kit::usesFastKernel()) << "this JUCE's table should read back whole";

    // Tables that are not the interpolator's are refused.
    EXPECT_FALSE (kit::kernelTableAgrees (std::vector<float> (10001, 0.0f)));
    // 10001 entries alone are not enough: the contents must agree too, and an empty table has to
    // be refused without being read.
    EXPECT_FALSE (kit::kernelTableAgrees (std::vector<float> (10001, 1.0f)));
    EXPECT_FALSE (kit::kernelTableAgrees ({}));

    // The stand-in gives what the fast path gives, delay dropped, and stops when asked.
    const auto input = test::noiseBurst (0.2, 44100.0, 2, 0.8f, 5);
    for (auto [from, to] : { std::pair { 44100.0, 48000.0 }, { 96000.0, 44100.0 } })
    {
        const double ratio = from / to;
        const int length = (int) std::ceil (input.getNumSamples() / ratio);
        const int skip = (int) std::round (100.0 / ratio);
        const auto slow = kit::interpolatorResample (input, ratio, length, skip, {});
        const auto fast = interpolatorResample (input, from, to);
        ASSERT_EQ (slow.getNumSamples(), fast.getNumSamples());
        EXPECT_EQ (largestDifference (slow, fast), 0.0f) << from << " -> " << to;
        EXPECT_LT (largestDifference (slow, kit::resample (input, from, to)), 2.0e-6f);
    }

    int asked = 0;
    // The arguments follow from the ratio: two seconds at 48 kHz are 96000 samples, and 100 /
    // 0.91875 rounds to a skip of 109.
    const auto stopped = kit::interpolatorResample (test::noiseBurst (2.0, 44100.0, 1), 44100.0 / 48000.0, 96000, 109,
                                                    [&] { return ++asked == 3; });
    // No channels is how a stopped run is told from a finished one.
    EXPECT_EQ (stopped.getNumChannels(), 0);
}

TEST (Resample, EqualRatesCopyAndLongWorkCanBeStopped)
{
    const auto input = test::noiseBurst (0.01, 48000.0, 2);
    const auto same = kit::resample (input, 48000.0, 48000.0);
    EXPECT_EQ (largestDifference (same, input), 0.0f);

    int asked = 0;
    const auto stopped = kit::resample (test::noiseBurst (2.0, 44100.0, 1), 44100.0, 48000.0,
                                        [&] { return ++asked == 3; });
    EXPECT_EQ (stopped.getNumChannels(), 0);
    // Exactly three: after the callback has said stop, it isn't asked again.
    EXPECT_EQ (asked, 3);
}

TEST_F (SampleFiles, MonoAtItsOwnRateBecomesTwoEqualChannelsFadedOverTwoMilliseconds)
{
    const auto audio = test::constant (0.5f, 1000, 1);
    // The file already has the target rate, so the result shows the channel copy and the fade
    // without any resampling.
    const auto sample = kit::loadSample (write ("mono.wav", audio, 44100.0), 44100.0, 60.0);

    ASSERT_NE (sample, nullptr);
    EXPECT_EQ (sample->sampleRate, 44100.0);
    ASSERT_EQ (sample->buffer.getNumChannels(), 2);
    ASSERT_EQ (sample->buffer.getNumSamples(), 1000);

    // 16-bit storage can move 0.5 by a step of about 0.00003, so the level read back is the base
    // for the exact checks below.
    const float level = sample->buffer.getSample (0, 0);
    EXPECT_NEAR (level, 0.5f, 1.0e-4f);

    for (int i = 0; i < 1000; ++i)
    {
        // Two milliseconds at 44.1 kHz are 88 samples, 912 to 999. The factor falls from 87/87 to
        // 0/87: at 955 it is 44/87, about half.
        const float expected = i < 912 ? level : level * (float) (87 - (i - 912)) / 87.0f;
        ASSERT_FLOAT_EQ (sample->buffer.getSample (0, i), expected) << i;
        ASSERT_EQ (sample->buffer.getSample (1, i), sample->buffer.getSample (0, i));
    }
}

TEST_F (SampleFiles, ResamplesWithoutLeadingDelay)
{
    juce::AudioBuffer<float> click (1, 4800);
    click.clear();
    // A click at 480 should land at 480 * 44100 / 48000 = 441. An uncorrected filter delay would
    // push it some 90 samples later, far outside the margin of 1.
    click.setSample (0, 480, 0.9f);

    const auto sample = kit::loadSample (write ("click.wav", click, 48000.0, 24), 44100.0, 60.0);
    ASSERT_NE (sample, nullptr);
    EXPECT_EQ (sample->buffer.getNumSamples(), (int) std::ceil (4800.0 * 44100.0 / 48000.0));

    int peak = 0;
    for (int i = 0; i < sample->buffer.getNumSamples(); ++i)
        if (std::abs (sample->buffer.getSample (0, i)) > std::abs (sample->buffer.getSample (0, peak)))
            peak = i;

    EXPECT_NEAR (peak, 480.0 * 44100.0 / 48000.0, 1.0);
}

TEST_F (SampleFiles, LengthsAndChannels)
{
    // 90 s is cut to 60 s; one sample becomes one silent sample; a 50-sample sound is faded over
    // all of it; a third channel is left out.
    const auto longOne = kit::loadSample (write ("long.wav", test::constant (0.25f, 90 * 8000, 1), 8000.0, 8), 8000.0, 60.0);
    ASSERT_NE (longOne, nullptr);
    EXPECT_EQ (longOne->buffer.getNumSamples(), 60 * 8000);

    const auto single = kit::loadSample (write ("one.wav", test::constant (0.5f, 1, 1), 48000.0), 48000.0, 60.0);
    ASSERT_NE (single, nullptr);
    ASSERT_EQ (single->buffer.getNumSamples(), 1);
    // A fade ends on zero, and here the only sample is also the last one.
    EXPECT_EQ (single->buffer.getSample (0, 0), 0.0f);
    EXPECT_EQ (single->buffer.getSample (1, 0), 0.0f);

    const auto short50 = kit::loadSample (write ("fifty.wav", test::constant (0.5f, 50, 2), 48000.0), 48000.0, 60.0);
    ASSERT_NE (short50, nullptr);
    EXPECT_NEAR (short50->buffer.getSample (0, 0), 0.5f, 1.0e-4f);
    EXPECT_LT (short50->buffer.getSample (0, 1), short50->buffer.getSample (0, 0));
    // Two milliseconds would be 96 samples at 48 kHz, more than there are, so the fade spans the
    // 50 samples: at 25 the factor is (49 - 25) / 49 = 24/49.
    EXPECT_NEAR (short50->buffer.getSample (0, 25), short50->buffer.getSample (0, 0) * 24.0f / 49.0f, 1.0e-6f);
    EXPECT_EQ (short50->buffer.getSample (0, 49), 0.0f);

    // Each channel has its own level, 0.1, 0.2 and 0.3, so the result shows which ones became left
    // and right.
    juce::AudioBuffer<float> three (3, 200);
    for (int c = 0; c < 3; ++c)
        juce::FloatVectorOperations::fill (three.getWritePointer (c), 0.1f * (float) (c + 1), 200);

    const auto stereo = kit::loadSample (write ("three.wav", three, 44100.0), 44100.0, 60.0);
    ASSERT_NE (stereo, nullptr);
    EXPECT_NEAR (stereo->buffer.getSample (0, 10), 0.1f, 1.0e-3f);
    EXPECT_NEAR (stereo->buffer.getSample (1, 10), 0.2f, 1.0e-3f);
}

TEST_F (SampleFiles, WhatYieldsNoSample)
{
    const auto good = write ("good.wav", test::constant (0.5f, 100, 1), 44100.0);
    (temp / "folder.wav").createDirectory();
    const auto fifo = (temp / "fifo.wav").getFullPathName();
    // Opening a FIFO for reading waits for a writer, and there is none here: it has to be
    // recognised before it is opened, or the test would hang.
    ASSERT_EQ (::mkfifo (fifo.toRawUTF8(), 0600), 0);

    const auto pcm = test::int16s (std::vector<int> (54, 1000));
    // The broken sound files are mostly right, with one field out of range, so a refusal points at
    // that field. A third value in a chunk is the size its header claims in place of the real one.
    const std::pair<const char*, juce::String> cases[] = {
        { "empty path", {} },
        { "relative path", "good.wav" },
        { "missing file", (temp / "missing.wav").getFullPathName() },
        { "folder", (temp / "folder.wav").getFullPathName() },
        { "FIFO", fifo },
        { "no samples", write ("empty.wav", juce::AudioBuffer<float> (1, 0), 44100.0) },
        { "not a sound", writeBytes ("text.wav", juce::MemoryBlock ("hello there", 11)) },
        // 108 bytes claiming 2 GHz: a plain read would ask for gigabytes.
        { "2 GHz", writeBytes ("fast.wav", test::riffFile ({ { "fmt ", test::wavFormat (1, 1, 2000000000, 16) },
                                                             { "data", pcm, 0x7ffffff0 } })) },
        { "500 Hz", writeBytes ("slow.wav", test::riffFile ({ { "fmt ", test::wavFormat (1, 1, 500, 16) }, { "data", pcm } })) },
        { "4000 channels", writeBytes ("wide.wav", test::riffFile ({ { "fmt ", test::wavFormat (1, 4000, 44100, 16) },
                                                                    { "data", test::zeros (16000) } })) },
        { "12-bit", writeBytes ("odd.wav", test::riffFile ({ { "fmt ", test::wavFormat (1, 1, 44100, 12) }, { "data", pcm } })) },
        { "huge bext", writeBytes ("bext.wav", test::riffFile ({ { "fmt ", test::wavFormat (1, 1, 44100, 16) },
                                                                { "bext", test::zeros (8), 0xfffffff0 } , { "data", pcm } })) },
        { "AIFF at 1 MHz", writeBytes ("fast.aif", test::aiffFile ({ { "COMM", test::aiffCommon (1, 54, 16, 1.0e6) },
                                                                     { "SSND", test::aiffSoundData (test::int16s (std::vector<int> (54, 1000), true)) } })) },
    };

    for (const auto& [what, path] : cases)
        EXPECT_EQ (kit::loadSample (path, 44100.0, 60.0), nullptr) << what;

    // Here the file is fine and the target rate isn't: zero, negative, 10 MHz or not a number.
    for (double target : { 0.0, -44100.0, 1.0e7, std::nan ("") })
        EXPECT_EQ (kit::loadSample (good, target, 60.0), nullptr) << target;

    // The same file loads at a usable rate, so the refusals above were not due to the file.
    EXPECT_NE (kit::loadSample (good, 44100.0, 60.0), nullptr);
}

TEST_F (SampleFiles, HeadersClaimingMoreThanTheFileHoldsReadOnlyWhatIsThere)
{
    // The WAV overstates the size of its data chunk; the AIFF overstates the frame count in its
    // COMM chunk. Both hold 300 samples.
    const auto wav = writeBytes ("claims.wav", test::riffFile ({ { "fmt ", test::wavFormat (1, 1, 48000, 16) },
                                                                 { "data", test::int16s (std::vector<int> (300, 8000)), 0x7ffffff0 } }));
    const auto aiff = writeBytes ("claims.aif", test::aiffFile ({ { "COMM", test::aiffCommon (1, 0x7ffffff0, 16, 48000.0) },
                                                                  { "SSND", test::aiffSoundData (test::int16s (std::vector<int> (300, 8000), true)) } }));

    for (const auto& path : { wav, aiff })
    {
        const auto sample = kit::loadSample (path, 48000.0, 60.0);
        ASSERT_NE (sample, nullptr) << path;
        // The bound is loose on purpose: it rules out a buffer sized by the claim, not a few
        // samples more than 300.
        EXPECT_LT (sample->buffer.getNumSamples(), 400) << path;
        EXPECT_NEAR (sample->buffer.getSample (0, 10), 8000.0f / 32768.0f, 1.0e-4f) << path;
    }
}

TEST_F (SampleFiles, AnExtensibleHeaderNamingUnknownSpeakersStillLoads)
{
    // The channel mask names speakers that don't exist; the sound itself is fine.
    juce::MemoryOutputStream format;
    // The extensible form adds 22 bytes to the plain format: 2 for the valid bits, 4 for the
    // channel mask and 16 for the format id, which is the int, two shorts and eight tail bytes
    // below.
    format << test::wavFormat (0xfffe, 2, 44100, 16);
    format.writeShort (22);
    format.writeShort (16);
    format.writeInt ((int) 0xfffffff3);
    format.writeInt (1);
    format.writeShort (0);
    format.writeShort (0x10);
    const unsigned char tail[] = { 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
    format.write (tail, sizeof (tail));

    const auto path = writeBytes ("mask.wav", test::riffFile ({ { "fmt ", format.getMemoryBlock() },
                                                                { "data", test::int16s (std::vector<int> (200, 4000)) } }));
    const auto sample = kit::loadSample (path, 44100.0, 60.0);
    ASSERT_NE (sample, nullptr);
    // 200 values over two channels are 100 frames. The 88-sample fade starts at frame 12, so frame
    // 10, read next, still has its full level.
    EXPECT_EQ (sample->buffer.getNumSamples(), 100);
    EXPECT_NEAR (sample->buffer.getSample (1, 10), 4000.0f / 32768.0f, 1.0e-4f);
}

TEST_F (SampleFiles, NonFiniteSamplesBecomeSilenceAndAbsurdOnesAreLimited)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Format 3 is floating point, which lets the file hold values that integer samples cannot
    // express.
    const auto path = writeBytes ("nan.wav", test::riffFile ({ { "fmt ", test::wavFormat (3, 1, 44100, 32) },
                                                               { "data", test::floats ({ 0.5f, std::nanf (""), inf, -inf, 3.0e38f, -3.0e38f, 0.25f, 0.25f }) } }));

    const auto sample = kit::loadSample (path, 44100.0, 60.0);
    ASSERT_NE (sample, nullptr);
    ASSERT_EQ (sample->buffer.getNumSamples(), 8);
    EXPECT_EQ (sample->buffer.getSample (0, 1), 0.0f);
    EXPECT_EQ (sample->buffer.getSample (0, 2), 0.0f);
    EXPECT_EQ (sample->buffer.getSample (1, 3), 0.0f);
    // The good sample next to the bad ones keeps its sound: one NaN doesn't silence the whole
    // file.
    EXPECT_GT (sample->buffer.getSample (0, 0), 0.0f);
    // Absurd but finite: limited to +60 dB (then faded: the whole 8-sample sound is the fade).
    EXPECT_FLOAT_EQ (sample->buffer.getSample (0, 4), 1000.0f * 3.0f / 7.0f);
    EXPECT_FLOAT_EQ (sample->buffer.getSample (0, 5), -1000.0f * 2.0f / 7.0f);

    // Resampled and softened too: nothing non-finite anywhere.
    const auto resampled = kit::loadSample (path, 48000.0, 60.0);
    ASSERT_NE (resampled, nullptr);
    // Softening is a separate step after loading. Filters carry their past along, so one bad value
    // let through would spread over the samples behind it.
    kit::soften (resampled->buffer, 48000.0, kit::softModeTable[3]);
    for (int i = 0; i < resampled->buffer.getNumSamples(); ++i)
        ASSERT_TRUE (std::isfinite (resampled->buffer.getSample (0, i)));
}

TEST_F (SampleFiles, LoadingStopsWhenAsked)
{
    const auto path = write ("ten.wav", test::noiseBurst (10.0, 44100.0, 1), 44100.0);
    int asked = 0;
    // Stopping at the twentieth question means that reading and resampling ten seconds must ask at
    // least that often, and a stopped load gives null, not a part of the sound.
    EXPECT_EQ (kit::loadSample (path, 48000.0, 60.0, [&] { return ++asked == 20; }), nullptr);
    EXPECT_EQ (asked, 20);
}

TEST (Soften, OffLeavesTheSoundAloneAndEveryRowKeepsThePeak)
{
    // Single-sample clicks, at different places in the two channels, are the hardest case for
    // keeping the peak.
    auto click = test::constant (0.0f, 4000, 2);
    click.setSample (0, 100, 0.9f);
    click.setSample (1, 2000, -0.7f);

    const juce::AudioBuffer<float> sounds[] = { test::noiseBurst (0.2, 48000.0, 2, 0.9f, 7),
                                                test::sine (3000.0, 0.1, 48000.0, 2, 0.8f),
                                                test::sine (60.0, 0.2, 48000.0, 1, 0.8f), click };

    for (const auto& sound : sounds)
    {
        auto off = sound;
        // Row 0 is the off setting and must return the samples bit for bit.
        kit::soften (off, 48000.0, kit::softModeTable[0]);
        EXPECT_EQ (largestDifference (off, sound), 0.0f);

        for (size_t row = 1; row < kit::softModeTable.size(); ++row)
        {
            auto soft = sound;
            kit::soften (soft, 48000.0, kit::softModeTable[row]);
            // The peak is taken over both channels, and the factor leaves room for float rounding
            // only. The rms check after it keeps a row from passing by muting the sound.
            EXPECT_LE (soft.getMagnitude (0, soft.getNumSamples()), sound.getMagnitude (0, sound.getNumSamples()) * 1.000001f) << row;
            EXPECT_GT (kit::rms (soft), 0.0);
        }
    }

    auto silence = test::constant (0.0f, 1000, 2);
    // Silence has an rms of zero, so there is no level to match the loudness to; the result must
    // stay at zero.
    kit::soften (silence, 48000.0, kit::softModeTable[3]);
    EXPECT_EQ (silence.getMagnitude (0, 1000), 0.0f);
}

TEST (Soften, DarkensAndPullsDownTheAttack)
{
    // Heavy takes most of the 8 kHz energy away; a hit's first milliseconds lose more than its body.
    auto bright = test::sine (8000.0, 0.2, 48000.0, 1, 0.5f);
    const double before = kit::rms (bright);
    auto settings = kit::softModeTable[3];
    // Loudness matching would raise the darkened sound again and hide the loss measured here, so
    // it is turned off in a copy of the row.
    settings.matchLoudness = false;
    kit::soften (bright, 48000.0, settings);
    EXPECT_LT (kit::rms (bright), before * 0.1);

    auto hit = test::sine (200.0, 0.3, 48000.0, 1, 0.8f);
    const auto original = hit;
    kit::softenTransients (hit, 48000.0, 0.95f);
    const auto level = [] (const juce::AudioBuffer<float>& b, int from, int to) { return b.getRMSLevel (0, from, to - from); };
    // Compares the first 96 samples, 2 ms, and later the last 100 ms, each with the same stretch
    // of the original. The shape of the sine then cancels out and just the change in gain is left.
    const float attack = level (hit, 0, 96) / level (original, 0, 96);
    const float body = level (hit, 9600, 14400) / level (original, 9600, 14400);
    EXPECT_LT (attack, 0.5f);
    EXPECT_GT (body, 0.85f);
}

TEST (Soften, HelpersFollowTheirDefinitions)
{
    auto b = test::constant (0.5f, 100, 2);
    b.applyGain (1, 0, 100, 0.0f);
    // The mean runs over both channels together: one at 0.5 and one silent give sqrt (0.125),
    // about 0.354.
    EXPECT_NEAR (kit::rms (b), std::sqrt ((0.25 + 0.0) / 2.0), 1.0e-7);
    // Without samples there is nothing to divide by, and the answer is zero.
    EXPECT_EQ (kit::rms (juce::AudioBuffer<float> (2, 0)), 0.0);
    // The ceiling is 0.45 of the rate: 8000 allows 3600, so 5000 is pulled down. At 48000 it would
    // be 21600, and 5000 passes unchanged.
    EXPECT_EQ (kit::nyquistSafe (8000.0, 5000.0f), 3600.0f);
    EXPECT_EQ (kit::nyquistSafe (48000.0, 5000.0f), 5000.0f);
}
