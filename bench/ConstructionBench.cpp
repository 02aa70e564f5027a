// What a host pays to create the plug-in, and what the pack shelf costs to open:
//   - constructing the processor on an empty Vol. 8 folder and on one of 1,000 sounds, and the
//     time until its default kit is playable (every pad's sample published by the loader);
//   - packChoices with 10 packs on disk, the first call (scans) and later calls (cached).
//
//   bench_ConstructionBench
#include "core/PluginProcessor.h"
#include "core/Platform.h"
#include "support/DemoPack.h"
#include "support/PackTrees.h"
#include "support/TestSupport.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>

namespace
{
struct Disk
{
    test::TempFolder temp;
    juce::File empty = temp / "Empty/One Shots";
    juce::File big = temp / "Big/One Shots";

    Disk()
    {
        platform::redirectShellFolders (temp / "Home");
        empty.createDirectory();

        // 1,000 one-shots of 0.2 s over the seven Vol. 8 category folders, named as the maker names them.
        const auto audio = test::noiseBurst (0.2, 44100.0, 1);
        const char* const categories[] { "Kicks", "Snares", "HiHats", "Percussion", "Foley", "FX", "Movie Dialogue" };
        for (int i = 0; i < 1000; ++i)
        {
            const juce::String category = categories[i % 7];
            test::writeSound (big.getChildFile (category).getChildFile ("Norvik V8 - " + category + " " + juce::String (i) + ".wav"),
                              audio, 44100.0);
        }

        // Ten packs for the shelf: the starter kit and nine volumes.
        const auto music = temp / "Home/Music";
        test::writeStarterPack (music);
        for (int n = 1; n <= 9; ++n)
            test::addSounds (music.getChildFile ("Norvik Vol " + juce::String (n)),
                             { "Kicks/Kick A.wav", "Kicks/Kick B.wav", "Snares/Snare A.wav", "Hats/Closed Hat A.wav",
                               "Percussion/Shaker.wav", "Foley/Keys.wav" });
    }
};

Disk& disk()
{
    static Disk d;
    return d;
}

void construct (benchmark::State& state, const juce::File& folder)
{
    for (auto _ : state)
    {
        PluginProcessor processor (folder);
        benchmark::DoNotOptimize (&processor);
    }
}

// Construction, prepareToPlay and the loader's first pass, until every pad can play.
void playable (benchmark::State& state, const juce::File& folder)
{
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        PluginProcessor processor (folder);
        processor.prepareToPlay (48000.0, 512);

        while (! processor.getLoader().isUpToDate())
            juce::Thread::sleep (1);

        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
}

void BM_ConstructEmptyPack (benchmark::State& state) { construct (state, disk().empty); }
void BM_Construct1000Sounds (benchmark::State& state) { construct (state, disk().big); }
void BM_PlayableEmptyPack (benchmark::State& state) { playable (state, disk().empty); }
void BM_Playable1000Sounds (benchmark::State& state) { playable (state, disk().big); }

void BM_PackChoicesFirstCall (benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = std::make_unique<PluginProcessor> (disk().empty);
        state.ResumeTiming();
        benchmark::DoNotOptimize (processor->packChoices());
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}

void BM_PackChoicesCached (benchmark::State& state)
{
    PluginProcessor processor (disk().empty);
    processor.packChoices();

    for (auto _ : state)
        benchmark::DoNotOptimize (processor.packChoices());
}
}

BENCHMARK (BM_ConstructEmptyPack)->Unit (benchmark::kMillisecond)->Iterations (bench::iterations (10));
BENCHMARK (BM_Construct1000Sounds)->Unit (benchmark::kMillisecond)->Iterations (bench::iterations (10));
BENCHMARK (BM_PlayableEmptyPack)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (bench::iterations (10));
BENCHMARK (BM_Playable1000Sounds)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (bench::iterations (10));
BENCHMARK (BM_PackChoicesFirstCall)->Unit (benchmark::kMillisecond)->Iterations (bench::iterations (10));
BENCHMARK (BM_PackChoicesCached)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return bench::runAll (argc, argv);
}
