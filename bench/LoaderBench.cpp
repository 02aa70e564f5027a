// How long a freshly committed kit takes to become playable: from setKit (or a new device
// rate) until all 32 pads are published in the hand-off, which the benchmark drains the way the
// audio thread does. Stereo 44.1 kHz sounds loaded for a 48 kHz device.
#include "kit/KitLoader.h"
#include "kit/SamplePrep.h"
#include "support/KitPacks.h"
#include "support/TestSupport.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <thread>

namespace
{
// The two rates differ, so a sound has to be resampled on its way to the device: 0.91875 file
// samples for each device sample.
constexpr double fileRate = 44100.0;
constexpr double deviceRate = 48000.0;

// 64 different stereo sounds of each length, written once.
struct Sounds
{
    test::TempFolder temp;
    // Filled by keys() on demand. A std::map leaves its elements in place when others are added,
    // so a reference handed out for one length stays valid while further lengths are written.
    std::map<int, juce::StringArray> keysByMs;

    const juce::StringArray& keys (int ms)
    {
        auto& keys = keysByMs[ms];
        if (keys.isEmpty())
        {
            // Two kits' worth, so that two kits can be formed that share no sound. The seed i + 1
            // makes the contents differ too, not just the names.
            for (int i = 0; i < 2 * numPads; ++i)
            {
                const auto key = "Percussion/" + juce::String (ms) + " ms " + juce::String (i) + ".wav";
                test::writeSound (temp / key, test::noiseBurst (ms / 1000.0, fileRate, 2, 0.7f, i + 1), fileRate);
                keys.add (key);
            }
        }
        return keys;
    }
};

Sounds& sounds()
{
    static Sounds s;
    return s;
}

// half picks one of two disjoint kits: with 32 pads, 0 takes keys 0 to 31 and 1 takes keys 32 to
// 63. The list must hold at least 2 * numPads keys.
kit::Kit kitOf (const juce::StringArray& keys, int half)
{
    kit::Kit k;
    for (int pad = 0; pad < numPads; ++pad)
        k.sounds[(size_t) pad] = keys[half * numPads + pad];
    return k;
}

// Drains the hand-off until every pad has delivered a sample; true when all 32 came.
bool takeAll (SampleHandOff& handOff)
{
    // A pad may deliver more than once while others are still loading, so got counts each pad a
    // single time. The 60 s limit turns a stalled loader into a false result instead of an endless
    // wait.
    std::array<bool, numPads> got {};
    int count = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (60);

    while (count < numPads && std::chrono::steady_clock::now() < end)
    {
        for (int pad = 0; pad < numPads; ++pad)
        {
            if (auto* s = handOff.take (pad))
            {
                // take hands over ownership, so repeated deliveries are deleted as well.
                delete s;
                if (! got[(size_t) pad])
                {
                    got[(size_t) pad] = true;
                    ++count;
                }
            }
        }
        std::this_thread::yield();
    }
    return count == numPads;
}

// Normalises the total by pads and by channel-seconds, so different sound lengths can be compared.
// For 1000 ms stereo sounds a kit holds 32 x 2 x 1 = 64 channel-seconds; at 320 ms a kit that
// gives 10 ms per pad and 5 ms per channel-second.
void report (benchmark::State& state, int ms, double totalSeconds)
{
    const double kits = std::max (1.0, (double) state.iterations());
    const double channelSeconds = numPads * 2.0 * ms / 1000.0;
    state.counters["ms_per_pad"] = 1000.0 * totalSeconds / (kits * numPads);
    state.counters["ms_per_chan_s"] = 1000.0 * totalSeconds / (kits * channelSeconds);
}

// Arguments: sound length in ms, Soft Mode level, helper threads (0: the loader's default).
void newKit (benchmark::State& state)
{
    const int ms = (int) state.range (0);
    const auto& keys = sounds().keys (ms);
    library::Pack pack;
    test::setPackSounds (pack, sounds().temp.get(), keys);

    // The hand-off and the soft level are declared before the loader so that they outlive it:
    // locals are destroyed in reverse order, and the loader is given both by reference or address.
    SampleHandOff handOff;
    std::atomic<float> soft { (float) state.range (1) };
    const int helpers = state.range (2) > 0 ? (int) state.range (2) : kit::KitLoader::defaultHelperThreads();
    kit::KitLoader loader (pack, handOff, helpers);
    loader.setSoftModeSource (&soft);
    loader.setKit (kitOf (keys, 0));
    loader.setSampleRate (deviceRate);
    // The first kit is drained untimed, so the loop starts with every pad delivered and does not
    // count leftovers from this load.
    takeAll (handOff);

    // Starts at 1 because kit 0 is already loaded, then alternates, so each timed setKit changes
    // the sound of every pad.
    int half = 1;
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        loader.setKit (kitOf (keys, half));
        if (! takeAll (handOff))
            state.SkipWithError ("not every pad arrived");
        const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime (seconds);
        total += seconds;
        half = 1 - half;
    }

    report (state, ms, total);
    state.counters["helpers"] = helpers;
}

// A new device rate: every pad again, at 96 kHz and back.
void rateChange (benchmark::State& state)
{
    const int ms = (int) state.range (0);
    const auto& keys = sounds().keys (ms);
    library::Pack pack;
    test::setPackSounds (pack, sounds().temp.get(), keys);

    SampleHandOff handOff;
    kit::KitLoader loader (pack, handOff);
    loader.setKit (kitOf (keys, 0));
    loader.setSampleRate (deviceRate);
    takeAll (handOff);

    // The loader already runs at 48 kHz, so the first timed change goes to 96 kHz. Flipping each
    // time means that the rate really changes in every iteration while the kit stays the same.
    bool high = true;
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        loader.setSampleRate (high ? 2.0 * deviceRate : deviceRate);
        if (! takeAll (handOff))
            state.SkipWithError ("not every pad arrived");
        const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime (seconds);
        total += seconds;
        high = ! high;
    }

    report (state, ms, total);
}

// How long a loader takes to stop (its destructor, a processor closing) while a pass is loading
// long sounds: 32 pads of a 30 s file, stopped once the first loads are in flight. The loader's
// own limit is 5000 ms, after which the thread is killed; a prompt stop is well under a second.
void stopDuringALongPass (benchmark::State& state)
{
    // Built once and kept for later calls. The 30 s file is written a single time and reached
    // through one symbolic link per pad, which gives 32 different keys without 32 long files on
    // disk.
    static const auto keys = []
    {
        juce::StringArray k;
        const auto folder = sounds().temp.get();
        test::writeSound (folder.getChildFile ("Kicks/Long.wav"), test::noiseBurst (30.0, fileRate, 1), fileRate);
        for (int pad = 0; pad < numPads; ++pad)
        {
            k.add ("Kicks/Long " + juce::String (pad) + ".wav");
            folder.getChildFile ("Kicks/Long.wav").createSymbolicLink (folder.getChildFile (k[pad]), true);
        }
        return k;
    }();

    library::Pack pack;
    test::setPackSounds (pack, sounds().temp.get(), keys);
    kit::Kit kit;
    for (int pad = 0; pad < numPads; ++pad)
        kit.sounds[(size_t) pad] = keys[pad];

    double worst = 0.0;
    for (auto _ : state)
    {
        // The hand-off and budget are new for each iteration, so inFlight() reflects this loader
        // alone. Both are declared before the loader and therefore outlive it.
        SampleHandOff handOff;
        kit::LoadBudget budget ((juce::int64) 1 << 30);
        auto loader = std::make_unique<kit::KitLoader> (pack, handOff, kit::KitLoader::defaultHelperThreads(), budget);
        loader->setKit (kit);
        loader->setSampleRate (deviceRate);

        // Stopping at once could catch the loader before it had begun; waiting for a load in
        // flight makes sure the destructor has work to interrupt. Neither this wait nor the set-up
        // is timed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (60);
        while (budget.inFlight() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        if (budget.inFlight() == 0)
            state.SkipWithError ("no load began");

        const auto start = std::chrono::steady_clock::now();
        loader.reset();
        const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime (seconds);
        worst = std::max (worst, seconds);
    }

    // The reported time is a mean, in which one slow stop could hide, so the longest is shown as
    // well.
    state.counters["worst_ms"] = 1000.0 * worst;
}

// One channel-second of 44.1 to 48 kHz: JUCE's interpolator against ours.
void interpolatorPerChannelSecond (benchmark::State& state)
{
    const auto input = test::noiseBurst (1.0, fileRate, 1);
    const double ratio = fileRate / deviceRate;
    // 200 samples longer than the resampled second. 48,200 outputs need about 44,284 inputs but
    // only 44,100 exist; with a wrap-around of 0 the interpolator reads silence past the end.
    std::vector<float> out ((size_t) (deviceRate + 200));

    for (auto _ : state)
    {
        juce::WindowedSincInterpolator interpolator;
        interpolator.process (ratio, input.getReadPointer (0), out.data(), (int) out.size(), input.getNumSamples(), 0);
        benchmark::DoNotOptimize (out.data());
    }
}

// Same input call and rates as interpolatorPerChannelSecond, so the two figures can be set side by
// side.
void resamplePerChannelSecond (benchmark::State& state)
{
    const auto input = test::noiseBurst (1.0, fileRate, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize (kit::resample (input, fileRate, deviceRate));
}

void heavyPerChannelSecond (benchmark::State& state)
{
    const auto input = test::noiseBurst (1.0, deviceRate, 1);
    for (auto _ : state)
    {
        // soften works in place, so each iteration starts from an unsoftened copy; the copying is
        // part of the measured time.
        auto b = input;
        kit::soften (b, deviceRate, kit::softModeTable[3]);
        benchmark::DoNotOptimize (b.getReadPointer (0));
    }
}
}

// Manual wall time, because the loading happens on the loader's threads and the benchmark thread's
// CPU time would miss it. The 1000 ms cases run with both the default helpers and a single one,
// which shows what the helpers gain.
BENCHMARK (newKit)->ArgNames ({ "ms", "soft", "helpers" })
    ->Args ({ 500, 0, 0 })->Args ({ 500, 3, 0 })
    ->Args ({ 1000, 0, 0 })->Args ({ 1000, 3, 0 })->Args ({ 1000, 0, 1 })->Args ({ 1000, 3, 1 })
    ->Args ({ 2000, 0, 0 })->Args ({ 2000, 3, 0 })
    ->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (bench::minTime (2.0));
BENCHMARK (rateChange)->ArgName ("ms")->Arg (1000)->Arg (2000)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (bench::minTime (2.0));
// A fixed count: the timed stop is short beside its untimed set-up, so a minimum time could demand
// a great many set-ups.
BENCHMARK (stopDuringALongPass)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (bench::iterations (10));
BENCHMARK (interpolatorPerChannelSecond)->Unit (benchmark::kMillisecond);
BENCHMARK (resamplePerChannelSecond)->Unit (benchmark::kMillisecond);
BENCHMARK (heavyPerChannelSecond)->Unit (benchmark::kMillisecond);

// This plain main creates no ScopedJuceInitialiser_GUI, unlike bench::runAll, so a benchmark added
// here that needs JUCE's message manager would have to set it up.
BENCHMARK_MAIN();
