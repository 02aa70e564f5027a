#pragma once

#include <juce_dsp/juce_dsp.h>

// 4x oversampled tanh on the main mix. The latency is the same at every drive, so moving
// the drive never shifts the kit in time.
class SoftClipper
{
public:
    SoftClipper();

    void prepare (double sampleRate, int blockLength);
    void process (juce::AudioBuffer<float>& mix, float drivePercent) noexcept;

    int getLatency() const noexcept { return latency; }
    int getMaxBlock() const noexcept { return maxBlock; }

    // dB of cut on the wet signal, interpolated over drive 0, 25, 50, 75 and 100 %.
    static float levelCompensationDb (float driveFraction) noexcept;

private:
    void processChunk (juce::AudioBuffer<float>& mix, int start, int n) noexcept;
    void delayDry (juce::AudioBuffer<float>& mix, int start, int n) noexcept;
    void rememberInput (const juce::AudioBuffer<float>& mix, int start, int n) noexcept;
    void primeOversampler() noexcept;
    bool wetPathIdle() const noexcept;

    juce::dsp::Oversampling<float> oversampler;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> dryDelay;
    juce::AudioBuffer<float> dryBuffer;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> wetAmount { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> driveGain { 1.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> makeupGain { 1.0f };
    int latency = 0;
    int maxBlock = 0;

    // While the wet path is faded out the oversampler is not run. The last input samples are
    // kept so that its filters can be brought back to exactly the state continuous running
    // would have left, before the wet path fades in again.
    static constexpr int historyLength = 1024;
    juce::AudioBuffer<float> history { 2, historyLength };
    int historyWrite = 0;
    bool idle = true;
};
