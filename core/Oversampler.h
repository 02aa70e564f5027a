#pragma once

#include <array>
#include <cstddef>
#include <vector>

// Stereo 4x oversampling that gives the same samples as
// juce::dsp::Oversampling<float> (2 channels, two 2x stages, filterHalfBandFIREquiripple,
// maximum quality, integer latency): the same half-band coefficients, the same order of every
// sum and the same fractional-delay compensation. The framework's stages move their whole
// filter state by one step per sample; here each stage keeps its recent input in a linear
// buffer that moves once per block, and computes several output samples side by side.
class Oversampler
{
public:
    static constexpr int numChannels = 2;
    static constexpr int factor = 4;

    Oversampler();

    // Sizes the buffers for blocks of up to maxBlock input samples and clears all state.
    void prepare (int maxBlock);
    void reset() noexcept;

    // In input samples; a whole number, as the framework reports it with integer latency.
    float getLatencyInSamples() const noexcept { return latency; }

    // n (at most the prepared block) samples per channel in; afterwards getUpsampled holds
    // 4n samples per channel, which the caller may change before processDown.
    void processUp (const float* const* input, int n) noexcept;
    float* getUpsampled (int channel) noexcept { return upsampled[(std::size_t) channel].data(); }

    // Filters the 4n up-sampled samples back down into n output samples per channel.
    void processDown (float* const* output, int n) noexcept;

private:
    // One 2x half-band stage. Every second tap but the centre is zero, so only the even taps
    // of one half are kept: taps[m] is coefficient 2m, m = 0 .. terms-1.
    struct HalfBand
    {
        void design (float transitionWidth, float stopbandDb);
        int span() const noexcept { return 2 * terms; } // inputs the even output reads

        std::vector<float> taps;
        float centre = 0.0f;
        int terms = 0;
        int order = 0;
    };

    struct UpStage
    {
        void prepare (int maxInput);
        void reset() noexcept;
        void process (const float* in, float* out, int n, int channel) noexcept;

        HalfBand filter;
        int memory = 0;                                  // past inputs kept: span - 1
        std::array<std::vector<float>, numChannels> history;
    };

    struct DownStage
    {
        void prepare (int maxOutput);
        void reset() noexcept;
        void process (const float* in, float* out, int n, int channel) noexcept;

        HalfBand filter;
        int memory = 0;                                  // past even inputs kept: span - 1
        std::array<std::vector<float>, numChannels> evens, odds;
    };

    UpStage up1, up2;
    DownStage down2, down1;
    std::array<std::vector<float>, numChannels> twice, upsampled;

    // First-order allpass that rounds the latency up to a whole number of samples.
    float fractionalDelay = 0.0f;
    float allpass = 0.0f;
    std::array<float, numChannels> lastIn {}, lastOut {};
    float latency = 0.0f;
    int maxBlock = 0;
};
