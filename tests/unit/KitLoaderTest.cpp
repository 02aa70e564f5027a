#include "kit/KitLoader.h"
#include "kit/SamplePrep.h"
#include "kit/WorkerPriority.h"
#include "support/KitPacks.h"
#include "support/TestSupport.h"
#include "support/ThreadNice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

namespace
{
struct LoaderFixture : testing::Test
{
    test::TempFolder temp;
    library::Pack pack;
    SampleHandOff handOff;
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

    bool waitUntilUpToDate (int ms = 20000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        while (! loader->isUpToDate())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (2);
        }
        return true;
    }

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
    juce::Thread::sleep (150);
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
    juce::Thread::sleep (150);
    EXPECT_TRUE (takePublished().empty());
    loader->setSampleRate (44100.0);
    ASSERT_TRUE (waitUntilUpToDate());
    EXPECT_EQ (takePublished(), allPads());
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

TEST_F (LoaderFixture, WorkerThreadsRunBelowNormalPriority)
{
    loader->setKit (kitFrom (0));
    loader->setSampleRate (48000.0);
    ASSERT_TRUE (waitUntilUpToDate());
    takePublished();

    const auto loaderNice = test::niceOfThreadsNamed ("ZTR-1 loader");
    ASSERT_EQ (loaderNice.size(), 1u);
    EXPECT_GT (loaderNice[0], 0);

    const auto helperNice = test::niceOfThreadsNamed ("ZTR-1 helper");
    ASSERT_EQ (helperNice.size(), 2u);
    for (auto nice : helperNice)
        EXPECT_GT (nice, 0);

    EXPECT_EQ (kit::thisThreadsNiceness(), 0); // the test's own thread is left alone
}

TEST (KitLoader, StopsPromptlyDuringALongPass)
{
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

    auto loader = std::make_unique<kit::KitLoader> (pack, handOff, 2);
    loader->setKit (k);
    loader->setSampleRate (48000.0);
    juce::Thread::sleep (100);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    loader.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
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
