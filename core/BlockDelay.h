#pragma once

#include <vector>

// A delay by a whole number of samples for a fixed set of channels, processed in place a block
// at a time: each channel keeps its last `delay` samples in a ring and swaps them with the
// block, so a sample costs a copy rather than a push and a pop. The output equals
// juce::dsp::DelayLine without interpolation at the same delay.
class BlockDelay
{
public:
    // Allocates and clears; call while no audio runs.
    void prepare (int numChannels, int delaySamples);
    void reset() noexcept;

    void process (int channel, float* data, int numSamples) noexcept;

    int getDelay() const noexcept { return delay; }

private:
    int delay = 0;
    int channels = 0;
    std::vector<float> rings;
    std::vector<int> positions;
};
