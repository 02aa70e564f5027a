// Cost of PluginProcessor::processBlock at 48 kHz with all 33 output buses enabled (the VST3
// case), as a share of one core's real-time budget.
//
//   bench_ProcessBlockBench                       every case
//   bench_ProcessBlockBench --benchmark_filter=Full
//
// Counters: "core%" = CPU time of the rendering thread / audio time rendered x 100 (so other
// load on the machine does not count); "core%/voice" divides that by the mean number of voices
// sounding.

#include "core/PluginProcessor.h"
#include "support/TestSupport.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <ctime>

namespace
{
constexpr double rate = 48000.0;

constexpr double soundSeconds = 2.0;
constexpr int firstNote = 36;

enum class Load { idle, onePerPad, threePerPad };

struct Rig
{
    Rig (int block, float drive) : blockSize (block)
    {
        processor.setRateAndBufferSizeDetails (rate, block);
        processor.prepareToPlay (rate, block);
        *processor.getParameterTree().getRawParameterValue (params::clipDriveParamId) = drive;

        for (int pad = 0; pad < numPads; ++pad)
            processor.getHandOff().publish (pad, test::makeSample (test::noiseBurst (soundSeconds, rate, 2, 0.1f, pad + 1), rate));

        buffer.setSize (processor.getTotalNumOutputChannels(), block);
    }

    void run (juce::MidiBuffer& midi)
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[0]);
    }

    int blockSize;
    PluginProcessor processor;
    juce::AudioBuffer<float> buffer;
};

void addNoteOns (juce::MidiBuffer& midi, int position)
{
    for (int pad = 0; pad < numPads; ++pad)
        midi.addEvent (juce::MidiMessage::noteOn (1, firstNote + pad, (juce::uint8) 100), position);
}

int voicesSounding (const DrumEngine& engine)
{
    int n = 0;
    for (int pad = 0; pad < numPads; ++pad)
        for (const auto& v : engine.slot (pad).voices)
            n += v.sample != nullptr ? 1 : 0;
    return n;
}

void processBlock (benchmark::State& state, Load load)
{
    const int block = (int) state.range (0);
    const auto drive = (float) state.range (1);
    Rig rig (block, drive);

    juce::MidiBuffer none, hitAll, keepThree;
    none.ensureSize (4096);
    addNoteOns (hitAll, 0);

    // A hit every 64 samples on every pad keeps all three voices busy: the fresh one and two
    // still inside their 3 ms fade.
    for (int pos = 0; pos < block; pos += 64)
        addNoteOns (keepThree, pos);

    // Re-hit single voices well before their sound ends.
    const int retriggerEvery = std::max (1, (int) (soundSeconds * rate * 0.9) / block);

    auto midiFor = [&] (long index) -> juce::MidiBuffer&
    {
        if (load == Load::threePerPad)
            return keepThree;
        if (load == Load::onePerPad && index % retriggerEvery == 0)
            return hitAll;
        return none;
    };

    // Settle: the clipper's 20 ms fades and the engine's first hits.
    long index = 0;
    for (int i = 0; i < (int) (0.1 * rate) / block + 1; ++i)
        rig.run (midiFor (index++));

    const double started = bench::threadSeconds();

    for (auto _ : state)
        rig.run (midiFor (index++));

    const double spent = bench::threadSeconds() - started;

    // Voices are counted after the timed loop, over more blocks of the same pattern.
    constexpr int countedBlocks = 400;
    long voiceBlocks = 0;

    for (int i = 0; i < countedBlocks; ++i)
    {
        rig.run (midiFor (index++));
        voiceBlocks += voicesSounding (rig.processor.getEngine());
    }

    const double audioSeconds = (double) state.iterations() * block / rate;
    const double meanVoices = (double) voiceBlocks / countedBlocks;

    const double percent = 100.0 * spent / audioSeconds;

    state.counters["voices"] = meanVoices;
    state.counters["core%"] = percent;

    if (meanVoices > 0.5)
        state.counters["core%/voice"] = percent / meanVoices;
}

void cases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "block", "drive" });
    for (int block : { 512, 64 })
        for (int drive : { 0, 100 })
            b->Args ({ block, drive });
    b->MinTime (bench::minTime (0.5));
}

void Idle (benchmark::State& s) { processBlock (s, Load::idle); }
void ThirtyTwoVoices (benchmark::State& s) { processBlock (s, Load::onePerPad); }
void FullLoad96Voices (benchmark::State& s) { processBlock (s, Load::threePerPad); }
}

BENCHMARK (Idle)->Apply (cases);
BENCHMARK (ThirtyTwoVoices)->Apply (cases);
BENCHMARK (FullLoad96Voices)->Apply (cases);

int main (int argc, char** argv)
{
    return bench::runAll (argc, argv);
}
