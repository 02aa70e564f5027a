/*
 * Holds the state of a pad-based sample player: each pad slot keeps its current sample and the
 * replaced ones, while its voices only point to them. prepare sets the rate and the fade and ramp
 * lengths; the audio calls then work on these slots block by block.
 */
#pragma once

#include "Sample.h"

// The voice engine. Everything but the constructor, prepare and freeSamples runs on the
// audio thread: fixed sizes, atomics only, no allocation, no locks.
class DrumEngine
{
public:
    static constexpr int voicesPerPad = 3;
    static constexpr int retiredPerPad = 4;

    struct Voice
    {
        Sample* sample = nullptr;
        int position = 0;
        float velocity = 0.0f;
        // Samples left of the fade-out; it has a meaning only while fading is true.
        int fadeLeft = 0;
        bool fading = false;
    };

    struct PadSlot
    {
        Sample* current = nullptr;
        std::array<Voice, voicesPerPad> voices {};
        // Samples replaced or turned down for their rate, kept until no voice plays them and the
        // hand-off accepts them; null marks a free place.
        std::array<Sample*, retiredPerPad> retired {};
        int chokeGroup = 0;
        float gain = 1.0f;
        float targetGain = 1.0f;
        // The line the gain follows over one block, from rampStart at its first sample to rampEnd
        // after rampLength samples.
        float rampStart = 1.0f;
        float rampEnd = 1.0f;
        int rampLength = 1;
    };

    using PadViews = std::array<juce::AudioBuffer<float>*, numPads>;

    DrumEngine (SampleHandOff* handOff, PadActivity* activity);

    // True when it dropped a pad's sample of another rate: the pad stays silent until the
    // loader publishes it anew.
    bool prepare (double rate);

    // pad must lie in 0 to numPads - 1. The gain glides to the target over the following blocks,
    // while prepare jumps to it.
    void setTargetGain (int pad, float gain) noexcept;
    void setChokeGroup (int pad, int group) noexcept;
    void takeNewSamples() noexcept;
    void startGainRamps (int blockLength) noexcept;
    void triggerPad (int pad, float velocity) noexcept;
    void handleMidiMessage (const juce::uint8* data, int numBytes) noexcept;
    void mixVoices (juce::AudioBuffer<float>& mix, const PadViews& views, int start, int count) noexcept;
    void retireUnusedSamples() noexcept;
    void finishGainRamps() noexcept;
    void freeSamples();

    const PadSlot& slot (int pad) const noexcept { return slots[(size_t) pad]; }
    double getSampleRate() const noexcept { return sampleRate; }
    int getFadeSamples() const noexcept { return fadeSamples; }
    int getRampSamples() const noexcept { return rampSamples; }

private:
    void startFade (Voice& voice) const noexcept;
    void fadePad (PadSlot& slot) const noexcept;
    static bool putRetired (PadSlot& slot, Sample* sample) noexcept;
    static float gainAt (const PadSlot& slot, int position) noexcept;
    void mixVoice (PadSlot& slot, Voice& voice, juce::AudioBuffer<float>& mix,
                   juce::AudioBuffer<float>* view, int start, int count) noexcept;

    SampleHandOff* handOff;
    PadActivity* activity;
    std::array<PadSlot, numPads> slots {};
    double sampleRate = 0.0;
    int fadeSamples = 1;
    int rampSamples = 1;

    JUCE_DECLARE_NON_COPYABLE (DrumEngine)
};
