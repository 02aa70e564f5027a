#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace bench
{
// CPU time of the calling thread where the system offers it, else wall time: figures stay
// honest while other work loads the machine.
inline double threadSeconds()
{
   #if defined (CLOCK_THREAD_CPUTIME_ID)
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
   #else
    return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
   #endif
}

// The test command runs every benchmark once with ZTR_BENCH_SMOKE set, so that none rots
// unseen: one iteration, one repetition, no minimum time. Such a run's figures mean nothing.
// (Benchmarks register before main, so this is read from the environment, not the arguments.)
inline bool smokeRun()
{
    static const bool smoke = std::getenv ("ZTR_BENCH_SMOKE") != nullptr;
    return smoke;
}

inline benchmark::IterationCount iterations (benchmark::IterationCount n) { return smokeRun() ? 1 : n; }
inline int repetitions (int n) { return smokeRun() ? 1 : n; }
inline double minTime (double seconds) { return smokeRun() ? 1.0e-9 : seconds; }

// Runs the registered benchmarks with JUCE initialised.
inline int runAll (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
}
