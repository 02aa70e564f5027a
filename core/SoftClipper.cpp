#include "SoftClipper.h"

#include <cmath>

namespace
{
constexpr std::array<float, 5> compensationTable { 0.0f, 2.44f, 4.87f, 6.5f, 7.72f };
}

SoftClipper::SoftClipper()
    : oversampler (2, 2, juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, true, true)
{
}

float SoftClipper::levelCompensationDb (float g) noexcept
{
    const float x = 4.0f * juce::jlimit (0.0f, 1.0f, g);
    const int k = std::min ((int) std::floor (x), 3);
    return compensationTable[(size_t) k] + (compensationTable[(size_t) k + 1] - compensationTable[(size_t) k]) * (x - (float) k);
}

void SoftClipper::prepare (double sampleRate, int blockLength)
{
    maxBlock = std::max (1, blockLength);
    oversampler.initProcessing ((size_t) maxBlock);
    latency = (int) std::round (oversampler.getLatencyInSamples());

    dryDelay.prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
    dryDelay.setMaximumDelayInSamples (std::max (1, latency));
    dryDelay.setDelay ((float) latency);
    dryDelay.reset();

    dryBuffer.setSize (2, maxBlock);

    wetAmount.reset ((int) std::floor (sampleRate * 0.02));
    makeupGain.reset ((int) std::floor (sampleRate * 0.02));
    driveGain.reset ((int) std::floor (sampleRate * 4.0 * 0.02));
    wetAmount.setCurrentAndTargetValue (wetAmount.getTargetValue());
    makeupGain.setCurrentAndTargetValue (makeupGain.getTargetValue());
    driveGain.setCurrentAndTargetValue (driveGain.getTargetValue());

    history.clear();
    historyWrite = 0;
    idle = wetPathIdle();
}

bool SoftClipper::wetPathIdle() const noexcept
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
    driveGain.setTargetValue (std::pow (10.0f, 18.0f * g / 20.0f));
    makeupGain.setTargetValue (std::pow (10.0f, -levelCompensationDb (g) / 20.0f));

    const int length = mix.getNumSamples();

    for (int start = 0; start < length; start += maxBlock)
        processChunk (mix, start, std::min (length - start, maxBlock));
}

void SoftClipper::processChunk (juce::AudioBuffer<float>& mix, int start, int n) noexcept
{
    const bool nowIdle = wetPathIdle();

    if (idle && ! nowIdle)
        primeOversampler();

    idle = nowIdle;

    if (idle)
    {
        // Wet is faded out: the output is exactly the delayed dry signal.
        rememberInput (mix, start, n);
        delayDry (mix, start, n);

        for (int c = 0; c < 2; ++c)
            mix.copyFrom (c, start, dryBuffer, c, 0, n);

        return;
    }

    rememberInput (mix, start, n);
    delayDry (mix, start, n);

    juce::dsp::AudioBlock<float> block (mix.getArrayOfWritePointers(), 2, (size_t) start, (size_t) n);
    auto up = oversampler.processSamplesUp (block);

    auto* upL = up.getChannelPointer (0);
    auto* upR = up.getChannelPointer (1);

    for (size_t i = 0; i < up.getNumSamples(); ++i)
    {
        const float d = driveGain.getNextValue();
        upL[i] = std::tanh (d * upL[i]);
        upR[i] = std::tanh (d * upR[i]);
    }

    oversampler.processSamplesDown (block);

    auto* outL = mix.getWritePointer (0, start);
    auto* outR = mix.getWritePointer (1, start);
    const auto* dryL = dryBuffer.getReadPointer (0);
    const auto* dryR = dryBuffer.getReadPointer (1);

    for (int k = 0; k < n; ++k)
    {
        const float t = wetAmount.getNextValue();
        const float m = makeupGain.getNextValue();
        outL[k] = (m * outL[k] - dryL[k]) * t + dryL[k];
        outR[k] = (m * outR[k] - dryR[k]) * t + dryR[k];
    }
}

void SoftClipper::delayDry (juce::AudioBuffer<float>& mix, int start, int n) noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        const auto* in = mix.getReadPointer (c, start);
        auto* out = dryBuffer.getWritePointer (c);

        for (int i = 0; i < n; ++i)
        {
            dryDelay.pushSample (c, in[i]);
            out[i] = dryDelay.popSample (c);
        }
    }
}

void SoftClipper::rememberInput (const juce::AudioBuffer<float>& mix, int start, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        history.setSample (0, historyWrite, mix.getSample (0, start + i));
        history.setSample (1, historyWrite, mix.getSample (1, start + i));
        historyWrite = (historyWrite + 1) % historyLength;
    }
}

void SoftClipper::primeOversampler() noexcept
{
    // Replays the remembered input, oldest first, through the whole wet path at the drive it
    // had while idle; the FIR filters only remember a few hundred samples, so afterwards their
    // state is what it would have been had they never stopped. The replayed output is dropped.
    oversampler.reset();

    const float d = driveGain.getCurrentValue();
    float* chans[2] {};
    int done = 0;

    while (done < historyLength)
    {
        const int n = std::min (maxBlock, std::min (historyLength - done, dryBuffer.getNumSamples()));

        for (int c = 0; c < 2; ++c)
        {
            auto* dst = dryBuffer.getWritePointer (c);
            for (int i = 0; i < n; ++i)
                dst[i] = history.getSample (c, (historyWrite + done + i) % historyLength);
            chans[c] = dst;
        }

        juce::dsp::AudioBlock<float> block (chans, 2, (size_t) n);
        auto up = oversampler.processSamplesUp (block);

        for (size_t ch = 0; ch < 2; ++ch)
        {
            auto* s = up.getChannelPointer (ch);
            for (size_t i = 0; i < up.getNumSamples(); ++i)
                s[i] = std::tanh (d * s[i]);
        }

        oversampler.processSamplesDown (block);
        done += n;
    }

}
