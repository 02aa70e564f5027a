#pragma once

#include "BlockDelay.h"
#include "Oversampler.h"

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
    void replayHistory() noexcept;
    bool wetPathSettled() const noexcept;

    // Gives the framework's 4x equiripple oversampling bit for bit, at a fraction of its cost.
    Oversampler oversampler;
    BlockDelay dryDelay;
    juce::AudioBuffer<float> dryBuffer;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> wetAmount { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> driveGain { 1.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> makeupGain { 1.0f };
    int latency = 0;
    int maxBlock = 0;

    // Once the wet path has been faded out, at a fixed drive, for longer than the filters
    // remember, the oversampler is no longer run. The last input samples are kept, and when the
    // wet path fades in again they are replayed so that the filters hold exactly what
    // continuous running would have left in them.
    static constexpr int historyLength = 256;
    juce::AudioBuffer<float> history { 2, historyLength };
    int historyWrite = 0;
    int settledFor = 0;
    bool skipping = false;
};
