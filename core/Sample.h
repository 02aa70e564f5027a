#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

constexpr int numPads = 32;

// One loaded sound, ready to play: always two channels at the rate it was resampled to.
struct Sample
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 0.0;
};

// Lock-free road of samples between the loader thread and the audio thread.
// Slots carry new samples in; the FIFO carries samples the engine no longer needs back out,
// so the audio thread never frees memory.
class SampleHandOff
{
public:
    static constexpr int fifoSize = 64;

    SampleHandOff();
    ~SampleHandOff();

    // Loader side: publish a pad's new sample; a sample the engine never took is deleted.
    void publish (int pad, Sample* sample);
    // Loader side: delete everything the engine has retired. Returns how many were freed.
    int freeRetired();

    // Audio side.
    Sample* take (int pad) noexcept { return slots[(size_t) pad].exchange (nullptr); }
    bool retire (Sample* sample) noexcept;
    int freeSpace() const noexcept { return retireFifo.getFreeSpace(); }

private:
    std::array<std::atomic<Sample*>, numPads> slots;
    juce::AbstractFifo retireFifo { fifoSize };
    std::array<Sample*, fifoSize> cells {};

    JUCE_DECLARE_NON_COPYABLE (SampleHandOff)
};

// Shared between the editor and the audio thread, atomics only.
struct PadActivity
{
    PadActivity()
    {
        for (auto& t : triggers) t.store (0.0f);
        for (auto& h : hits) h.store (0);
    }

    std::array<std::atomic<float>, numPads> triggers;
    std::array<std::atomic<int>, numPads> hits;
};
