/*
 * Blends a delayed dry signal with an oversampled tanh of the same input, so that zero drive fades
 * to a pure delay. process turns the drive into targets for three smoothers and cuts the mix into
 * chunks no longer than maxBlock, the size prepare gave the work buffers. Each chunk is recorded
 * in a ring of recent input, then either just delayed or run through both paths. Until prepare has
 * set maxBlock, process leaves the mix untouched.
 */
#include "SoftClipper.h"

#include <cmath>

namespace
{
constexpr std::array<float, 5> compensationTable { 0.0f, 2.44f, 4.87f, 6.5f, 7.72f };
}

// The latency is a property of the filters alone, so hosts can be told before the first prepare.
SoftClipper::SoftClipper() : latency ((int) std::round (oversampler.getLatencyInSamples())) {}

// Drive 0.3 gives x = 1.2 and k = 1, so 2.44 + 2.43 * 0.2 = 2.926 dB. Capping k at 3 lets full
// drive reach 7.72 with a fraction of 1 instead of reading past the table.
float SoftClipper::levelCompensationDb (float g) noexcept
{
    const float x = 4.0f * juce::jlimit (0.0f, 1.0f, g);
    const int k = std::min ((int) std::floor (x), 3);
    return compensationTable[(size_t) k] + (compensationTable[(size_t) k + 1] - compensationTable[(size_t) k]) * (x - (float) k);
}

void SoftClipper::prepare (double sampleRate, int blockLength)
{
    maxBlock = std::max (1, blockLength);
    oversampler.prepare (maxBlock);
    latency = (int) std::round (oversampler.getLatencyInSamples());

    dryDelay.prepare (2, latency);

    dryBuffer.setSize (2, maxBlock);

    wetAmount.reset ((int) std::floor (sampleRate * 0.02));
    makeupGain.reset ((int) std::floor (sampleRate * 0.02));
    // The drive advances once per oversampled sample, so it needs four times the steps for the
    // same 20 ms: at 48 kHz, 3840 against 960.
    driveGain.reset ((int) std::floor (sampleRate * 4.0 * 0.02));
    wetAmount.setCurrentAndTargetValue (wetAmount.getTargetValue());
    makeupGain.setCurrentAndTargetValue (makeupGain.getTargetValue());
    driveGain.setCurrentAndTargetValue (driveGain.getTargetValue());

    // Filters and history are all silence: as if silence had run through for ever.
    history.clear();
    historyWrite = 0;
    settledFor = historyLength;
    skipping = false;
}

// All three ramps must have ended, since they advance only in the full path and replayHistory uses
// a single drive value for the whole history.
bool SoftClipper::wetPathSettled() const noexcept
{
    return wetAmount.getCurrentValue() == 0.0f && ! wetAmount.isSmoothing()
        && ! driveGain.isSmoothing() && ! makeupGain.isSmoothing();
}

void SoftClipper::process (juce::AudioBuffer<float>& mix, float drivePercent) noexcept
{
    if (maxBlock <= 0 || mix.getNumChannels() < 2)
        return;

    // NaN fails the comparison and counts as 0.
    const float g = drivePercent > 0.0f ? std::min (drivePercent / 100.0f, 1.0f) : 0.0f;

    wetAmount.setTargetValue (g > 0.0f ? 1.0f : 0.0f);
    // Full drive is 18 dB, a gain of about 7.94. Both gains stay above zero, as multiplicative
    // smoothing requires.
    driveGain.setTargetValue (std::pow (10.0f, 18.0f * g / 20.0f));
    makeupGain.setTargetValue (std::pow (10.0f, -levelCompensationDb (g) / 20.0f));

    const int length = mix.getNumSamples();

    for (int start = 0; start < length; start += maxBlock)
        processChunk (mix, start, std::min (length - start, maxBlock));
}

void SoftClipper::processChunk (juce::AudioBuffer<float>& mix, int start, int n) noexcept
{
    const bool settled = wetPathSettled();

    if (! settled)
        settledFor = 0;

    const bool skip = settled && settledFor >= historyLength;

    // Must come before rememberInput, or this chunk would pass through the filters twice, and
    // before delayDry, because the replay uses dryBuffer as scratch space.
    if (skipping && ! skip)
        replayHistory();

    skipping = skip;

    rememberInput (mix, start, n);

    if (skip)
    {
        // The wet path is faded out: the output is exactly the delayed dry signal.
        for (int c = 0; c < 2; ++c)
            dryDelay.process (c, mix.getWritePointer (c, start), n);

        return;
    }

    // The dry copy has to be taken now, because processDown overwrites the chunk in place.
    delayDry (mix, start, n);

    float* chunk[2] { mix.getWritePointer (0, start), mix.getWritePointer (1, start) };
    oversampler.processUp (chunk, n);

    auto* upL = oversampler.getUpsampled (0);
    auto* upR = oversampler.getUpsampled (1);

    for (int i = 0; i < 4 * n; ++i)
    {
        const float d = driveGain.getNextValue();
        upL[i] = std::tanh (d * upL[i]);
        upR[i] = std::tanh (d * upR[i]);
    }

    oversampler.processDown (chunk, n);

    auto* outL = chunk[0];
    auto* outR = chunk[1];
    const auto* dryL = dryBuffer.getReadPointer (0);
    const auto* dryR = dryBuffer.getReadPointer (1);

    for (int k = 0; k < n; ++k)
    {
        const float t = wetAmount.getNextValue();
        const float m = makeupGain.getNextValue();
        // With t at 0 this yields the dry sample itself, so moving to the skipped path makes no
        // step in the output.
        outL[k] = (m * outL[k] - dryL[k]) * t + dryL[k];
        outR[k] = (m * outR[k] - dryR[k]) * t + dryR[k];
    }

    // Counts input samples from chunks that began settled. With chunks of 100 the count goes 100,
    // 200, 256, and the fourth chunk is skipped.
    if (settled)
        settledFor = std::min (settledFor + n, historyLength);
}

void SoftClipper::delayDry (juce::AudioBuffer<float>& mix, int start, int n) noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        dryBuffer.copyFrom (c, 0, mix, c, start, n);
        dryDelay.process (c, dryBuffer.getWritePointer (c), n);
    }
}

void SoftClipper::rememberInput (const juce::AudioBuffer<float>& mix, int start, int n) noexcept
{
    // Only the newest historyLength samples matter.
    if (n > historyLength)
    {
        start += n - historyLength;
        n = historyLength;
    }

    while (n > 0)
    {
        // Splits the copy at the ring's end: 100 samples at position 200 go in as 56, then 44 from
        // position 0.
        const int part = std::min (n, historyLength - historyWrite);

        for (int c = 0; c < 2; ++c)
            history.copyFrom (c, historyWrite, mix, c, start, part);

        historyWrite = (historyWrite + part) % historyLength;
        start += part;
        n -= part;
    }
}

void SoftClipper::replayHistory() noexcept
{
    // The remembered input, oldest first, goes through the wet path at the drive it had all
    // along; the filters remember far fewer samples than are replayed, so afterwards they hold
    // what they would have held had they never stopped. The replayed output is dropped.
    oversampler.reset();

    const float d = driveGain.getCurrentValue();
    int done = 0;

    while (done < historyLength)
    {
        const int n = std::min (maxBlock, historyLength - done);
        float* chans[2] { dryBuffer.getWritePointer (0), dryBuffer.getWritePointer (1) };

        // historyWrite is the next place to be overwritten, hence the oldest sample in the ring.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                chans[c][i] = history.getSample (c, (historyWrite + done + i) % historyLength);

        oversampler.processUp (chans, n);

        for (int c = 0; c < 2; ++c)
        {
            auto* s = oversampler.getUpsampled (c);
            for (int i = 0; i < 4 * n; ++i)
                s[i] = std::tanh (d * s[i]);
        }

        oversampler.processDown (chans, n);
        done += n;
    }
}
