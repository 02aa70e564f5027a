#include "kit/WorkerPriority.h"
#include "library/PackCharacter.h"
#include "library/Pack.h"
#include "support/KitPacks.h"
#include "support/SoundBytes.h"
#include "support/TestSupport.h"
#include "support/ThreadNice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace
{
// A tone of the given pitch (brightness grows with it), its first 10 ms lifted by `spike`
// (punch grows with it).
juce::AudioBuffer<float> tone (double frequency, float spike, int channels = 1)
{
    // At 48000 samples a second the lifted 10 ms are the first 480 samples; a spike of 1 leaves
    // the tone plain.
    auto b = test::sine (frequency, 0.4, 48000.0, channels, 0.2f);
    for (int c = 0; c < channels; ++c)
        b.applyGain (c, 0, 480, spike);
    return b;
}

struct CharacterFixture : testing::Test
{
    test::TempFolder temp;
    library::Pack pack;
    juce::StringArray keys;

    // The key is listed only once its file is written. A failed write ends this helper, not the
    // test that called it.
    void add (const juce::String& key, const juce::AudioBuffer<float>& audio)
    {
        ASSERT_TRUE (test::writeSound (temp / key, audio, 48000.0));
        keys.add (key);
    }

    // Has to be called again whenever keys has changed, or the pack keeps its former list.
    void finishPack() { test::setPackSounds (pack, temp.get(), keys); }

    // Polls every 5 ms, up to 2000 times, so a stuck analysis fails after about ten seconds
    // instead of hanging the tests.
    static bool waitForFinish (const library::PackCharacter& c)
    {
        for (int i = 0; i < 2000 && ! c.hasFinished(); ++i)
            juce::Thread::sleep (5);
        return c.hasFinished();
    }
};
}

TEST_F (CharacterFixture, RanksEachSoundWithinItsCategory)
{
    // Kicks: brightness up and punch down together, so every sound is half-way.
    add ("Kicks/A.wav", tone (200.0, 4.0f));
    // B is second of three in both brightness and punch. A is lowest in one and highest in the
    // other, C the reverse, so all three average out to the middle.
    add ("Kicks/B.wav", tone (1000.0, 2.0f));
    add ("Kicks/C.wav", tone (4000.0, 1.0f));
    // Snares: from the mellowest to the harshest.
    add ("Snares/Soft.wav", tone (150.0, 1.0f));
    // Values follow position, not distance: four sounds sit at 1, 2/3, 1/3 and 0, however unevenly
    // their pitches are spaced.
    add ("Snares/Mid.wav", tone (900.0, 2.0f));
    add ("Snares/Hard.wav", tone (3000.0, 3.0f));
    add ("Snares/Harsh.wav", tone (7000.0, 5.0f));
    // One sound alone, and a sound that stays silent for its first 0.3 s.
    add ("Foley/Only.wav", tone (5000.0, 6.0f));
    auto late = tone (3000.0, 1.0f);
    // Clears 14400 samples, 0.3 s at 48000, out of 0.4 s. Late is the brighter tone of the two,
    // yet it must rank as the mellowest because its opening holds nothing to measure.
    late.clear (0, 14400);
    add ("FX/Late.wav", late);
    add ("FX/Loud.wav", tone (300.0, 3.0f));
    finishPack();

    library::PackCharacter character (pack);
    // Creating the object starts nothing, so there is no value before ensureStarted.
    EXPECT_TRUE (std::isnan (character.lookup ("Kicks/A.wav")));
    character.ensureStarted();
    ASSERT_TRUE (waitForFinish (character));

    for (auto key : { "Kicks/A.wav", "Kicks/B.wav", "Kicks/C.wav" })
        EXPECT_FLOAT_EQ (character.lookup (key), 0.5f) << key;

    EXPECT_FLOAT_EQ (character.lookup ("Snares/Soft.wav"), 1.0f);
    EXPECT_NEAR (character.lookup ("Snares/Mid.wav"), 2.0f / 3.0f, 1.0e-6f);
    EXPECT_NEAR (character.lookup ("Snares/Hard.wav"), 1.0f / 3.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (character.lookup ("Snares/Harsh.wav"), 0.0f);
    EXPECT_FLOAT_EQ (character.lookup ("Foley/Only.wav"), 1.0f);
    EXPECT_FLOAT_EQ (character.lookup ("FX/Late.wav"), 1.0f);
    EXPECT_FLOAT_EQ (character.lookup ("FX/Loud.wav"), 0.0f);
    EXPECT_TRUE (std::isnan (character.lookup ("Kicks/Unknown.wav")));
}

TEST_F (CharacterFixture, ReadsOnlyTheLeftChannel)
{
    // Left is a dull plain tone; right is bright. Read from the left, Stereo is the mellower one.
    auto stereo = tone (200.0, 1.0f, 2);
    // The right channel is 9000 Hz against Mono's 1000 Hz. If it were read or mixed in, Stereo
    // would no longer be the duller sound and could not score a clear 1.
    auto bright = test::sine (9000.0, 0.4, 48000.0, 1, 0.2f);
    stereo.copyFrom (1, 0, bright, 0, 0, bright.getNumSamples());
    add ("Percussion/Stereo.wav", stereo);
    add ("Percussion/Mono.wav", tone (1000.0, 4.0f));
    finishPack();

    library::PackCharacter character (pack);
    character.ensureStarted();
    ASSERT_TRUE (waitForFinish (character));
    EXPECT_FLOAT_EQ (character.lookup ("Percussion/Stereo.wav"), 1.0f);
    EXPECT_FLOAT_EQ (character.lookup ("Percussion/Mono.wav"), 0.0f);
}

TEST_F (CharacterFixture, SkipsFilesThatCannotBeSoundsWithoutBlocking)
{
    add ("Kicks/Good.wav", tone (200.0, 1.0f));
    add ("Kicks/Other.wav", tone (2000.0, 3.0f));
    finishPack();

    const auto fifo = temp / "Kicks/Pipe.wav";
    // Opening a named pipe for reading normally waits for a writer, and none ever comes, so a
    // plain open would hold up the analysis for good.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    // A WAV header that claims two billion samples a second and a data chunk of 0x7ffffff0 bytes,
    // with only 54 bytes behind it.
    ASSERT_TRUE (test::writeBytes (temp / "Kicks/Fast.wav",
                                   test::riffFile ({ { "fmt ", test::wavFormat (1, 1, 2000000000, 16) },
                                                     { "data", test::zeros (54), 0x7ffffff0 } })));
    // These keys go in directly, since add would write an ordinary sound under each name. The last
    // one has no file at all.
    keys.addArray ({ "Kicks/Pipe.wav", "Kicks/Fast.wav", "Kicks/Missing.wav" });
    finishPack();

    library::PackCharacter character (pack);
    character.ensureStarted();
    ASSERT_TRUE (waitForFinish (character));

    // Left out of the ranking: the two readable kicks spread from 1 to 0 on their own.
    EXPECT_FLOAT_EQ (character.lookup ("Kicks/Good.wav"), 1.0f);
    EXPECT_FLOAT_EQ (character.lookup ("Kicks/Other.wav"), 0.0f);
    for (auto key : { "Kicks/Pipe.wav", "Kicks/Fast.wav", "Kicks/Missing.wav" })
        EXPECT_TRUE (std::isnan (character.lookup (key))) << key;
}

TEST_F (CharacterFixture, RestartForgetsAndEnsureStartedRunsOnce)
{
    add ("Kicks/One.wav", tone (200.0, 1.0f));
    finishPack();

    library::PackCharacter character (pack);
    character.ensureStarted();
    ASSERT_TRUE (waitForFinish (character));
    EXPECT_FLOAT_EQ (character.lookup ("Kicks/One.wav"), 1.0f);

    add ("Kicks/Two.wav", tone (3000.0, 2.0f));
    finishPack();
    // The analysis has already run once, so this call must do nothing, even though the pack now
    // holds a second sound.
    character.ensureStarted();
    EXPECT_FALSE (character.isThreadRunning()) << "no second analysis";
    EXPECT_TRUE (std::isnan (character.lookup ("Kicks/Two.wav")));

    character.restart();
    // The new analysis may finish before this line runs, so a value is accepted if it has. The
    // lookup comes first: a value it returns was published before hasFinished is asked.
    EXPECT_TRUE (std::isnan (character.lookup ("Kicks/One.wav")) || character.hasFinished());
    ASSERT_TRUE (waitForFinish (character));
    EXPECT_FLOAT_EQ (character.lookup ("Kicks/One.wav"), 1.0f);
    EXPECT_FLOAT_EQ (character.lookup ("Kicks/Two.wav"), 0.0f);
}

// The analysis thread as the tests watch it: from inside, it notes the niceness it ran at; when
// gated it waits for notify() before the analysis begins, so a test can first tell it to stop.
struct WatchedCharacter : library::PackCharacter
{
    WatchedCharacter (const library::Pack& p, bool gate) : PackCharacter (p), gated (gate) {}
    ~WatchedCharacter() override { stopThread (5000); }

    void run() override
    {
        if (gated)
            wait (-1);

        PackCharacter::run();
        ranAt = kit::thisThreadsNiceness();
    }

    const bool gated;
    std::atomic<int> ranAt { -100 };
};

TEST_F (CharacterFixture, RunsTenBelowTheThreadThatStartedIt)
{
    add ("Kicks/One.wav", tone (200.0, 1.0f));
    finishPack();

    // A new thread starts at the niceness of the one that starts it, which a host may already
    // have niced; the analysis goes ten further down, to 19 at most.
    const struct { int start, worker; } rows[] { { 0, 10 }, { 3, 13 }, { 9, 19 }, { 10, 19 }, { 12, 19 }, { 19, 19 } };
    std::vector<int> notStarted;

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("starting at " + std::to_string (row.start));
        WatchedCharacter character (pack, false);

        // Lowering a thread's niceness takes privilege: a suite run under nice can't start the
        // rows below its own. The others still run; the test then skips.
        if (! test::runOnThreadAtNiceness (row.start, [&] { character.ensureStarted(); }))
        {
            notStarted.push_back (row.start);
            continue;
        }

        ASSERT_TRUE (character.waitForThreadToExit (30000));
        EXPECT_TRUE (character.hasFinished());
        EXPECT_EQ (character.ranAt.load(), row.worker);
    }

    if (! notStarted.empty())
        GTEST_SKIP() << test::rowsNotStarted (notStarted);
}

TEST_F (CharacterFixture, ToldToStopItPublishesNothing)
{
    for (auto key : { "Kicks/A.wav", "Kicks/B.wav", "Kicks/C.wav", "Snares/A.wav", "Snares/B.wav" })
        add (key, tone (300.0 + 100.0 * keys.size(), 1.0f + (float) keys.size()));
    finishPack();

    // Told to stop before it reads a sound: it neither publishes what it has nor counts as done.
    WatchedCharacter character (pack, true);
    character.ensureStarted();
    character.signalThreadShouldExit();
    character.notify();
    ASSERT_TRUE (character.waitForThreadToExit (30000));

    EXPECT_FALSE (character.hasFinished());
    for (const auto& key : keys)
        EXPECT_TRUE (std::isnan (character.lookup (key))) << key;
}
