// The soft clipper's wet path on its own: stereo 4x up-sampling, tanh, down-sampling, at
// 48 kHz, through the framework's oversampler and through ours (which gives the same samples).
// "core%" = CPU time of the thread / audio time x 100.

#include "core/Oversampler.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <chrono>
#include <ctime>
#include <cmath>

namespace
{
// Runs two oversamplers through the same steps, so that their figures differ only by the
// oversampler. Both get the same seeded noise, share shape for the tanh and are timed by measure.
// The cases without tanh leave the cost of the filters and of copying the input.
constexpr double rate = 48000.0;

juce::AudioBuffer<float> noise (int n)
{
    juce::Random random (1);
    juce::AudioBuffer<float> b (2, n);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            b.setSample (c, i, 0.6f * (2.0f * random.nextFloat() - 1.0f));
    return b;
}

void shape (float* const* up, int n, float drive)
{
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            up[c][i] = std::tanh (drive * up[c][i]);
}

// Reads the clock only around the whole loop, so the reads do not weigh on small blocks. 1000
// blocks of 512 samples are 10.67 s of audio; 0.1067 s of CPU time for them gives 1 percent.
template <typename Body>
void measure (benchmark::State& state, int block, Body&& body)
{
    const double started = bench::threadSeconds();
    for (auto _ : state)
        body();
    const double spent = bench::threadSeconds() - started;
    state.counters["core%"] = 100.0 * spent / ((double) state.iterations() * block / rate);
}

void Framework (benchmark::State& state)
{
    const int block = (int) state.range (0);
    const bool withTanh = state.range (1) != 0;
    // The second argument is an exponent: 2 stages of doubling make 4x.
    juce::dsp::Oversampling<float> os (2, 2, juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, true, true);
    os.initProcessing ((size_t) block);
    auto input = noise (block);
    juce::AudioBuffer<float> work (2, block);

    measure (state, block, [&]
    {
        // The down-sampler writes its result into work, so the input is restored each time;
        // otherwise every block would process the previous output.
        work.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> b (work);
        auto up = os.processSamplesUp (b);
        if (withTanh)
        {
            float* chans[2] { up.getChannelPointer (0), up.getChannelPointer (1) };
            shape (chans, (int) up.getNumSamples(), 7.94f);
        }
        os.processSamplesDown (b);
        benchmark::DoNotOptimize (work.getReadPointer (0)[0]);
    });
}

void Ours (benchmark::State& state)
{
    const int block = (int) state.range (0);
    const bool withTanh = state.range (1) != 0;
    Oversampler os;
    os.prepare (block);
    auto input = noise (block);
    juce::AudioBuffer<float> work (2, block);

    measure (state, block, [&]
    {
        work.makeCopyOf (input, true);
        os.processUp (work.getArrayOfReadPointers(), block);
        if (withTanh)
        {
            float* chans[2] { os.getUpsampled (0), os.getUpsampled (1) };
            // Shapes the oversampler's own buffer in place, between processUp and processDown: a
            // block of 512 has 2048 samples per channel here.
            shape (chans, 4 * block, 7.94f);
        }
        os.processDown (work.getArrayOfWritePointers(), block);
        benchmark::DoNotOptimize (work.getReadPointer (0)[0]);
    });
}

void cases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "block", "tanh" });
    for (int block : { 512, 64 })
        for (int t : { 0, 1 })
            b->Args ({ block, t });
}
}

BENCHMARK (Framework)->Apply (cases);
BENCHMARK (Ours)->Apply (cases);

BENCHMARK_MAIN();
