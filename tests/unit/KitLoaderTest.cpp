#include "kit/KitLoader.h"
#include "kit/LoadBudget.h"
#include "kit/SamplePrep.h"
#include "kit/SoundFile.h"
#include "kit/WorkerPriority.h"
#include "support/KitPacks.h"
#include "support/TestSupport.h"
#include "support/Wait.h"
#include "support/ThreadNice.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <thread>

namespace
{
struct LoaderFixture : testing::Test
{
    test::TempFolder temp;
    library::Pack pack;
    SampleHandOff handOff;
    // A budget of a test's own, made before the loader and so gone only after it.
    std::unique_ptr<kit::LoadBudget> budget;
    std::unique_ptr<kit::KitLoader> loader;
    const juce::StringArray keys = test::numberedKeys ("Percussion", "Perc", 40);

    void SetUp() override
    {
        ASSERT_TRUE (test::fillPack (pack, temp.get(), keys, "vol8", 0.02));
        loader = std::make_unique<kit::KitLoader> (pack, handOff, 2);
    }

    kit::Kit kitFrom (int first)
    {
        kit::Kit k;
        for (int pad = 0; pad < numPads; ++pad)
            k.sounds[(size_t) pad] = keys[first + pad];
        return k;
    }

    bool waitUntilUpToDate() { return test::waitUntil ([this] { return loader->isUpToDate(); }, 30000, 1); }

    // Plays the audio thread's part: takes every published sample and says which pads had one.
    std::set<int> takePublished()
    {
        std::set<int> pads;
        for (int pad = 0; pad < numPads; ++pad)
            if (auto* s = handOff.take (pad))
            {
                pads.insert (pad);
                delete s;
            }
        return pads;
    }

    // Returns once the loader has gone through a whole cycle after the call began: it frees
    // what is handed back once per cycle, so two hand-backs freed one after the other span
    // at least one cycle that started after this call.
    void waitForALoaderCycle()
    {
        const int empty = handOff.freeSpace();
        for (int round = 0; round < 2; ++round)
        {
            ASSERT_TRUE (handOff.retire (test::makeSample (0.5f, 10, 48000.0)));
            ASSERT_TRUE (test::waitUntil ([&] { return handOff.freeSpace() == empty; }, 30000, 1));
        }
    }

    static std::set<int> allPads()
    {
        std::set<int> pads;
        for (int pad = 0; pad < numPads; ++pad)
            pads.insert (pad);
        return pads;
    }
};

}

TEST_F (LoaderFixture, NothingLoadsBeforeARateThenEveryPadDoes)
{
    loader->setKit (kitFrom (0));
    waitForALoaderCycle();
    EXPECT_FALSE (loader->isUpToDate());
    EXPECT_TRUE (takePublished().empty());

    loader->setSampleRate (48000.0);
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_EQ (takePublished(), allPads());

    const auto w = loader->getPadWaveform (5);
    EXPECT_EQ (w.peaks.size(), 200u);
    EXPECT_NEAR (w.seconds, std::ceil (0.02 * 44100.0 * 48000.0 / 44100.0) / 48000.0, 1.0e-4);
    EXPECT_EQ (*std::max_element (w.peaks.begin(), w.peaks.end()), 1.0f);
}

TEST_F (LoaderFixture, WhatAPassReloads)
{
    loader->setKit (kitFrom (0));
    loader->setSampleRate (48000.0);
    ASSERT_TRUE (waitUntilUpToDate());
    takePublished();

    // Changed pads only.
    auto k = kitFrom (0);
    k.sounds[2] = keys[35];
    k.sounds[7] = keys[36];
    k.locked[9] = true;
    loader->setKit (k);
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_EQ (takePublished(), (std::set<int> { 2, 7 }));

    // The same rate again: an empty pass, up to date again.
    loader->setSampleRate (48000.0);
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_TRUE (takePublished().empty());

    // A new rate, a forced reload: everything.
    loader->setSampleRate (44100.0);
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_EQ (takePublished(), allPads());

    loader->forceReload();
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_EQ (takePublished(), allPads());

    // A forced reload asked for while there is no rate waits for one, even the same as before.
    loader->setSampleRate (0.0);
    loader->forceReload();
    waitForALoaderCycle();
    EXPECT_TRUE (takePublished().empty());
    loader->setSampleRate (44100.0);
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_EQ (takePublished(), allPads());
}

TEST_F (LoaderFixture, ARequestDuringAPassLeavesItNotUpToDateAndStartsAnotherAtOnce)
{
    // The loader gets a budget of the test's own, which holds each pass where the test wants it:
    // a load waits while the test's share leaves it no room. The long sound takes the whole
    // budget, so one byte held back stops it and nothing else.
    ASSERT_TRUE (test::writeSound (temp / keys[37], test::noiseBurst (2.0, 44100.0, 2), 44100.0));
    const auto longBytes = kit::loadBytes (2 * 44100, 2, 44100.0, 48000.0);
    loader.reset();
    budget = std::make_unique<kit::LoadBudget> (longBytes);
    loader = std::make_unique<kit::KitLoader> (pack, handOff, 2, *budget);

    auto loaded = kitFrom (0);
    loaded.sounds[9] = keys[37];
    loader->setKit (loaded);
    loader->setSampleRate (48000.0);
    ASSERT_TRUE (waitUntilUpToDate());
    takePublished();

    for (const bool forced : { true, false })
    {
        SCOPED_TRACE (forced ? "forced reload" : "new kit");

        // The first pass loads one short sound; the request that comes while it runs needs the
        // long one (a forced reload reloads pad 9, a new kit puts it on pad 5).
        auto k = loaded;
        k.sounds[forced ? 2 : 3] = keys[forced ? 35 : 36];
        auto next = k;
        next.sounds[5] = keys[37];

        ASSERT_TRUE (budget->reserve (1, {}));
        ASSERT_TRUE (budget->reserve (longBytes - 1, {}));
        const int passes = loader->passesFinished();
        loader->setKit (k);
        ASSERT_TRUE (test::waitUntil ([&] { return budget->waiting() > 0; }, 30000, 1)) << "the pass's load never began";

        if (forced)
            loader->forceReload();
        else
            loader->setKit (next);

        EXPECT_FALSE (loader->isUpToDate());

        // The first pass may end now; the next one waits for its long load.
        budget->release (longBytes - 1);
        ASSERT_TRUE (test::waitUntil ([&] { return loader->passesFinished() > passes; }, 30000, 1));
        EXPECT_FALSE (loader->isUpToDate()) << "a pass that missed a request counted as up to date";
        EXPECT_EQ (loader->passesFinished(), passes + 1);

        budget->release (1);
        ASSERT_TRUE (waitUntilUpToDate());
        EXPECT_EQ (takePublished(), forced ? allPads() : (std::set<int> { 3, 5 }));
        loaded = forced ? k : next;
    }
}

TEST_F (LoaderFixture, SoftModeChangesArePolledAndReloadEverything)
{
    std::atomic<float> level { 0.0f };
    loader->setSoftModeSource (&level);
    loader->setKit (kitFrom (0));
    loader->setSampleRate (48000.0);
    ASSERT_TRUE (waitUntilUpToDate());
    takePublished();

    level = 3.0f; // no call: the loader finds it by itself
    const auto end = juce::Time::getMillisecondCounter() + 20000;
    std::set<int> pads;
    while (pads.size() < numPads && juce::Time::getMillisecondCounter() < end)
    {
        const auto more = takePublished();
        pads.insert (more.begin(), more.end());
        juce::Thread::sleep (5);
    }
    EXPECT_EQ (pads, allPads());
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_EQ (loader->currentSoftSettings(), kit::softModeTable[3]);
}

TEST_F (LoaderFixture, SoftModeRowsFromRawValues)
{
    std::atomic<float> level { 0.0f };
    EXPECT_EQ (loader->currentSoftSettings(), kit::softModeTable[0]);
    loader->setSoftModeSource (&level);

    const std::pair<float, size_t> rows[] = { { 0.0f, 0 }, { 4.0f, 0 }, { -1.0f, 0 }, { 0.4f, 0 }, { 2.6f, 3 },
                                              { 1.0f, 1 }, { 1.5f, 2 }, { 2.5f, 2 }, { std::nanf (""), 0 } };
    for (const auto& [value, row] : rows)
    {
        level = value;
        EXPECT_EQ (loader->currentSoftSettings(), kit::softModeTable[row]) << value;
        EXPECT_EQ (kit::softSettingsForLevel (value), kit::softModeTable[row]) << value;
    }
}

TEST_F (LoaderFixture, MissingFilesAndEmptyPads)
{
    auto k = kitFrom (0);
    k.sounds[4] = {};
    k.sounds[6] = "Percussion/Not in the pack.wav";
    ASSERT_TRUE (temp.get().getChildFile (keys[8]).deleteFile());

    // A FIFO named like a sound must not hold up the loader.
    const auto fifo = temp.get().getChildFile (keys[9]);
    ASSERT_TRUE (fifo.deleteFile());
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    loader->setKit (k);
    loader->setSampleRate (48000.0);
    ASSERT_TRUE (waitUntilUpToDate());

    for (int pad = 0; pad < numPads; ++pad)
    {
        auto* s = handOff.take (pad);
        ASSERT_NE (s, nullptr) << pad;
        const bool missing = pad == 6 || pad == 8 || pad == 9;
        const bool empty = missing || pad == 4;

        EXPECT_EQ (loader->isFileMissing (pad), missing) << pad;
        EXPECT_EQ (s->buffer.getNumSamples() == 0, empty) << pad;
        EXPECT_EQ (s->buffer.getNumChannels(), 2);
        EXPECT_EQ (s->sampleRate, 48000.0);
        EXPECT_EQ (loader->getPadWaveform (pad).peaks.empty(), empty) << pad;
        delete s;
    }

    // A failed file is not retried until something asks for it.
    loader->setKit (k);
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_TRUE (takePublished().empty());
}

TEST_F (LoaderFixture, FreesWhatTheAudioThreadHandsBack)
{
    // Every cycle drains the FIFO, even before there is a rate.
    const int empty = handOff.freeSpace();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE (handOff.retire (test::makeSample (0.5f, 100, 48000.0)));

    for (int i = 0; i < 1000 && handOff.freeSpace() != empty; ++i)
        juce::Thread::sleep (5);
    EXPECT_EQ (handOff.freeSpace(), empty);
}

TEST_F (LoaderFixture, WorkerThreadsRunTenBelowTheThreadThatMadeThem)
{
    // The loader and its helpers start at the niceness of the thread that constructs them, as a
    // host's own threads may already be niced; they go ten further down, to 19 at most.
    const auto ownNice = kit::thisThreadsNiceness();
    loader.reset();

    const struct { int start, worker; } rows[] { { 0, 10 }, { 3, 13 }, { 9, 19 }, { 10, 19 }, { 12, 19 }, { 19, 19 } };
    std::vector<int> notStarted;

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("starting at " + std::to_string (row.start));
        int direct = -100;

        const bool ran = test::runOnThreadAtNiceness (row.start, [&]
        {
            loader = std::make_unique<kit::KitLoader> (pack, handOff, 2);
            kit::lowerThisThreadsPriority();
            direct = kit::thisThreadsNiceness();
        });

        // Lowering a thread's niceness takes privilege: a suite run under nice can't start
        // the rows below its own. The others still run; the test then skips.
        if (! ran)
        {
            notStarted.push_back (row.start);
            continue;
        }

        EXPECT_EQ (direct, row.worker);

        // The loader lowers itself before its first pass; each helper as it starts, which a
        // pass of work makes sure of for one of them, not for both.
        loader->setKit (kitFrom (0));
        loader->setSampleRate (48000.0);
        ASSERT_TRUE (waitUntilUpToDate());
        takePublished();
        const std::vector<int> helpers { row.worker, row.worker };
        for (int i = 0; i < 10000 && test::niceOfThreadsNamed ("ZTR-1 helper") != helpers; ++i)
            juce::Thread::sleep (1);

        EXPECT_EQ (test::niceOfThreadsNamed ("ZTR-1 loader"), std::vector<int> { row.worker });
        EXPECT_EQ (test::niceOfThreadsNamed ("ZTR-1 helper"), helpers);
        loader.reset();
    }

    EXPECT_EQ (kit::thisThreadsNiceness(), ownNice); // the test's own thread is left alone
    if (! notStarted.empty())
        GTEST_SKIP() << test::rowsNotStarted (notStarted);
}

TEST_F (LoaderFixture, IdleHelpersSleepUntilThereIsWork)
{
    loader->setKit (kitFrom (0));
    loader->setSampleRate (48000.0);
    ASSERT_TRUE (waitUntilUpToDate());

    // The idle loader runs a cycle every 100 ms: helpers that polled as often would wake about
    // once in each of the (at least five) cycles that these calls span.
    const auto before = test::wakeUpsOfThreadsNamed ("ZTR-1 helper");
    for (int i = 0; i < 3; ++i)
        waitForALoaderCycle();
    EXPECT_LE (test::wakeUpsOfThreadsNamed ("ZTR-1 helper") - before, 1);

    // And they still wake for work.
    loader->setKit (kitFrom (4));
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_EQ (takePublished().size(), (size_t) numPads);
}

TEST_F (LoaderFixture, LoadsInFlightStayWithinTheirSharedBudget)
{
    // Each sound needs about 0.75 MB while it loads: the budget lets two through at a time.
    for (int i = 0; i < numPads; ++i)
        ASSERT_TRUE (test::writeSound (temp / keys[i], test::noiseBurst (1.0, 44100.0, 2, 0.5f, i + 1), 44100.0));

    const auto each = kit::loadBytes (44100, 2, 44100.0, 48000.0);
    loader.reset();
    budget = std::make_unique<kit::LoadBudget> (2 * each + each / 2);
    loader = std::make_unique<kit::KitLoader> (pack, handOff, 6, *budget);
    loader->setKit (kitFrom (0));
    loader->setSampleRate (48000.0);
    ASSERT_TRUE (waitUntilUpToDate());

    EXPECT_EQ (takePublished(), allPads());
    for (int pad = 0; pad < numPads; ++pad)
        EXPECT_FALSE (loader->isFileMissing (pad)) << pad;
    EXPECT_EQ (budget->inFlight(), 0);
    EXPECT_GE (budget->peak(), each);
    EXPECT_LE (budget->peak(), 2 * each);
}

TEST (LoadBudget, ALoadWaitsForItsShareAndOneLargerThanAllRunsAlone)
{
    kit::LoadBudget budget (100);
    EXPECT_TRUE (budget.reserve (60, {}));

    // 60 more don't fit beside the first 60: the reservation waits for the release.
    std::atomic<bool> granted { false };
    std::thread second ([&] { granted = budget.reserve (60, {}); });
    for (int i = 0; i < 30000 && budget.waiting() == 0 && ! granted; ++i)
        juce::Thread::sleep (1);
    EXPECT_EQ (budget.waiting(), 1);
    EXPECT_FALSE (granted.load());
    budget.release (60);
    second.join();
    EXPECT_TRUE (granted.load());
    EXPECT_EQ (budget.waiting(), 0);

    // A stop ends the wait with nothing held; alone, even more than the whole budget is granted.
    EXPECT_FALSE (budget.reserve (60, [] { return true; }));
    budget.release (60);
    EXPECT_TRUE (budget.reserve (500, {}));
    EXPECT_EQ (budget.inFlight(), 500);
    budget.release (500);
    EXPECT_EQ (budget.peak(), 500);
}

// Sanitizers reserve far more address space than a limit can leave room for.
#if defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define ZTR_SANITIZED 1
 #endif
#endif
#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define ZTR_SANITIZED 1
#endif

#if ! defined (ZTR_SANITIZED)
TEST_F (LoaderFixture, MemoryThatRunsOutMakesThePadsFileMissingAndNothingElse)
{
    // 20 s of sound taken up to the highest rate needs about 250 MB while it loads.
    ASSERT_TRUE (test::writeSound (temp / keys[35], test::noiseBurst (20.0, 44100.0, 2), 44100.0));
    auto k = kitFrom (0);
    k.sounds[7] = keys[35];
    loader->setKit (k);

    // Address space for what is mapped now and a little more: the large load can't have it.
    juce::StringArray statm;
    statm.addTokens (juce::File ("/proc/self/statm").loadFileAsString(), " ", "");
    const auto mapped = (rlim_t) statm[0].getLargeIntValue() * (rlim_t) sysconf (_SC_PAGESIZE);
    rlimit previous {};
    ASSERT_EQ (getrlimit (RLIMIT_AS, &previous), 0);
    rlimit lowered = previous;
    lowered.rlim_cur = mapped + (rlim_t) (96 << 20);
    ASSERT_EQ (setrlimit (RLIMIT_AS, &lowered), 0);

    loader->setSampleRate (kit::highestFileRate);
    const bool finished = waitUntilUpToDate();
    setrlimit (RLIMIT_AS, &previous);

    ASSERT_TRUE (finished);
    EXPECT_TRUE (loader->isFileMissing (7));
    for (int pad = 0; pad < numPads; ++pad)
        if (pad != 7)
            EXPECT_FALSE (loader->isFileMissing (pad)) << pad;
}
#endif

TEST (KitLoader, StopsByItselfDuringALongPass)
{
    // How long stopping takes is measured in bench/LoaderBench.cpp.
    test::TempFolder temp;
    library::Pack pack;
    SampleHandOff handOff;
    ASSERT_TRUE (test::writeSound (temp / "Kicks/Long.wav", test::noiseBurst (30.0, 44100.0, 1), 44100.0));

    juce::StringArray keys;
    kit::Kit k;
    for (int pad = 0; pad < numPads; ++pad)
    {
        keys.add ("Kicks/Long " + juce::String (pad) + ".wav");
        ASSERT_TRUE (temp.get().getChildFile ("Kicks/Long.wav").createSymbolicLink (temp.get().getChildFile (keys[pad]), true));
        k.sounds[(size_t) pad] = keys[pad];
    }
    test::setPackSounds (pack, temp.get(), keys);

    kit::LoadBudget budget ((juce::int64) 1 << 30);
    auto loader = std::make_unique<kit::KitLoader> (pack, handOff, 2, budget);
    loader->setKit (k);
    loader->setSampleRate (48000.0);

    // A load in flight: the pass is under way.
    for (int i = 0; i < 30000 && budget.inFlight() == 0; ++i)
        juce::Thread::sleep (1);
    ASSERT_GT (budget.inFlight(), 0);

    // Within the time its destructor allows, or the thread would be killed.
    EXPECT_TRUE (loader->stopThread (5000));
    loader.reset();
    EXPECT_EQ (budget.inFlight(), 0) << "a load went on after the stop";

    int published = 0;
    for (int pad = 0; pad < numPads; ++pad)
        if (auto* s = handOff.take (pad))
        {
            ++published;
            delete s;
        }
    EXPECT_LT (published, numPads) << "the pass ran to its end";
}

TEST (Waveform, PeaksOfShortSilentAndEmptySounds)
{
    std::unique_ptr<Sample> ten (test::makeSample (0.0f, 10, 1000.0));
    for (int i = 0; i < 10; ++i)
        ten->buffer.setSample (0, i, 0.1f * (float) (i + 1));

    const auto w = kit::computeWaveform (ten.get());
    ASSERT_EQ (w.peaks.size(), 200u);
    EXPECT_DOUBLE_EQ (w.seconds, 0.01);
    for (int i = 0; i < 200; ++i)
        ASSERT_FLOAT_EQ (w.peaks[(size_t) i], (float) (i / 20 + 1) / 10.0f) << i;

    std::unique_ptr<Sample> silent (test::makeSample (0.0f, 5000, 48000.0));
    const auto quiet = kit::computeWaveform (silent.get());
    ASSERT_EQ (quiet.peaks.size(), 200u);
    EXPECT_EQ (*std::max_element (quiet.peaks.begin(), quiet.peaks.end()), 0.0f);

    std::unique_ptr<Sample> none (test::makeSample (0.0f, 0, 48000.0));
    EXPECT_TRUE (kit::computeWaveform (none.get()).peaks.empty());
    EXPECT_EQ (kit::computeWaveform (nullptr).seconds, 0.0);
}
