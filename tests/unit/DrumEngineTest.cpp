/*
 * Drives a DrumEngine block by block and checks both the audio it mixes and the state of its pads.
 * The fixture plays the engine's partners: load hands a sample over as a loader would, and render
 * makes the calls of one audio block in the order they depend on. Samples travel from the hand-off
 * into a pad's slot and, once replaced, through the retired cells back to the hand-off, where
 * freeRetired frees them and returns their number.
 */
#include "core/DrumEngine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;

struct EngineFixture : testing::Test
{
    // The engine is given pointers to these two, so they are declared before it: members are built
    // in this order and destroyed in reverse.
    SampleHandOff handOff;
    PadActivity activity;
    DrumEngine engine { &handOff, &activity };
    juce::AudioBuffer<float> mix { 2, 4096 };
    DrumEngine::PadViews views {};

    EngineFixture() { engine.prepare (rate); }
    ~EngineFixture() override
    {
        engine.freeSamples();
        handOff.freeRetired();
    }

    // Puts a sample in the pad's slot the way the loader does, and lets the engine take it.
    Sample* load (int pad, float value = 1.0f, int length = 48000, double sampleRate = rate)
    {
        auto* s = test::makeSample (value, length, sampleRate);
        handOff.publish (pad, s);
        // Without this the sample would wait in the hand-off until the next block, and a hit
        // straight after load would find the pad empty.
        engine.takeNewSamples();
        return s;
    }

    // One block as processBlock drives it, with no MIDI.
    void render (int n)
    {
        mix.setSize (2, n, false, false, true);
        mix.clear();
        engine.takeNewSamples();
        engine.startGainRamps (n);
        engine.mixVoices (mix, views, 0, n);
        // Comes after mixing because a voice may end in this block, and its replaced sample can
        // then leave in the same block.
        engine.retireUnusedSamples();
        engine.finishGainRamps();
    }

    int playingVoices (int pad) const
    {
        int n = 0;
        for (const auto& v : engine.slot (pad).voices)
            n += v.sample != nullptr ? 1 : 0;
        return n;
    }

    void midi (std::initializer_list<juce::uint8> bytes)
    {
        std::vector<juce::uint8> data (bytes);
        engine.handleMidiMessage (data.data(), (int) data.size());
    }
};
}

TEST_F (EngineFixture, PrepareSetsFadeAndRampLengths)
{
    // These are 3 ms and 10 ms: 48000 * 0.003 = 144 and 48000 * 0.01 = 480. At 44100 the fade is
    // 132.3, cut to 132.
    EXPECT_EQ (engine.getFadeSamples(), 144);
    EXPECT_EQ (engine.getRampSamples(), 480);
    engine.prepare (44100.0);
    EXPECT_EQ (engine.getFadeSamples(), 132);
    EXPECT_EQ (engine.getRampSamples(), 441);
}

TEST_F (EngineFixture, HitPlaysSampleAtVelocityAndCountsIt)
{
    load (3, 0.5f);
    engine.triggerPad (3, 0.25f);
    render (64);

    EXPECT_FLOAT_EQ (mix.getSample (0, 0), 0.125f);
    EXPECT_FLOAT_EQ (mix.getSample (1, 63), 0.125f);
    EXPECT_EQ (activity.hits[3].load(), 1);
}

TEST_F (EngineFixture, PadWithoutSoundIgnoresHits)
{
    engine.triggerPad (0, 1.0f);
    load (1, 1.0f, 0);
    engine.triggerPad (1, 1.0f);
    render (32);

    EXPECT_EQ (activity.hits[0].load(), 0);
    EXPECT_EQ (activity.hits[1].load(), 0);
    EXPECT_EQ (mix.getMagnitude (0, 32), 0.0f);
}

TEST_F (EngineFixture, RehitFadesPreviousVoiceOverThreeMilliseconds)
{
    load (0);
    engine.triggerPad (0, 1.0f);
    render (16);
    engine.triggerPad (0, 1.0f);

    const auto& voices = engine.slot (0).voices;
    EXPECT_TRUE (voices[0].fading);
    EXPECT_EQ (voices[0].fadeLeft, engine.getFadeSamples());
    EXPECT_FALSE (voices[1].fading);
    EXPECT_EQ (voices[1].position, 0);

    // The block is exactly as long as the fade, so the old voice ends with it. The last fade step
    // is about 1/144 = 0.007, which the tolerance of 0.01 below covers.
    render (engine.getFadeSamples());
    EXPECT_EQ (playingVoices (0), 1);
    // Fading voice plus the new one: starts just under 2, ends at 1.
    EXPECT_NEAR (mix.getSample (0, 0), 2.0f, 0.01f);
    EXPECT_NEAR (mix.getSample (0, engine.getFadeSamples() - 1), 1.0f, 0.01f);
}

TEST_F (EngineFixture, FourQuickHitsReuseTheVoiceWithLeastFadeLeft)
{
    load (0);
    // Each new hit sends the voice before it into its fade. After the loop voice 0 has 144 - 20 =
    // 124 fade samples left, voice 1 has 134, and voice 2 is not fading yet.
    for (int hit = 0; hit < 3; ++hit)
    {
        engine.triggerPad (0, 1.0f);
        render (10);
    }

    // Voice 0 has faded longest, so it has the least fade left and is taken.
    engine.triggerPad (0, 0.5f);
    const auto& voices = engine.slot (0).voices;
    EXPECT_EQ (playingVoices (0), 3);
    EXPECT_FALSE (voices[0].fading);
    EXPECT_FLOAT_EQ (voices[0].velocity, 0.5f);
    EXPECT_TRUE (voices[1].fading && voices[2].fading);
    EXPECT_EQ (activity.hits[0].load(), 4);
}

TEST_F (EngineFixture, ChokeGroups)
{
    struct Case { int groupA, groupB; bool choked; };
    // Pads choke each other when they share a group other than 0. Group 0 means no group, so two
    // pads in it leave each other alone.
    const Case cases[] { { 1, 1, true }, { 2, 2, true }, { 1, 2, false }, { 0, 0, false }, { 0, 1, false } };

    for (const auto& c : cases)
    {
        engine.prepare (rate);
        load (4);
        load (9);
        engine.setChokeGroup (4, c.groupA);
        engine.setChokeGroup (9, c.groupB);

        engine.triggerPad (9, 1.0f);
        render (8);
        engine.triggerPad (4, 1.0f);

        EXPECT_EQ (engine.slot (9).voices[0].fading, c.choked) << c.groupA << "/" << c.groupB;
    }
}

TEST_F (EngineFixture, MidiMessages)
{
    struct Case { std::vector<juce::uint8> bytes; int pad; float velocity; };
    // The pad is the note minus 36: 67 gives pad 31, while 35 and 68 fall just outside the range.
    // Pad -1 marks a message that must start nothing.
    const std::vector<Case> cases {
        { { 0x90, 36, 127 }, 0, 1.0f },
        { { 0x9f, 36, 100 }, 0, 100.0f / 127.0f },   // any channel
        { { 0x93, 67, 64 }, 31, 64.0f / 127.0f },
        { { 0x90, 52, 1 }, 16, 1.0f / 127.0f },
        { { 0x90, 35, 127 }, -1, 0.0f },
        { { 0x90, 68, 127 }, -1, 0.0f },
        { { 0x90, 40, 0 }, -1, 0.0f },               // a note-on with velocity 0 is a note-off
        { { 0x80, 40, 100 }, -1, 0.0f },
        { { 0x90, 40 }, -1, 0.0f },                  // too short
        { { 0xa0, 40, 100 }, -1, 0.0f },
    };

    for (const auto& c : cases)
    {
        engine.prepare (rate);
        for (int p = 0; p < numPads; ++p)
            load (p);

        engine.handleMidiMessage (c.bytes.data(), (int) c.bytes.size());

        for (int p = 0; p < numPads; ++p)
        {
            const auto& v = engine.slot (p).voices[0];
            if (p == c.pad)
            {
                EXPECT_NE (v.sample, nullptr) << p;
                EXPECT_FLOAT_EQ (v.velocity, c.velocity);
            }
            else
            {
                EXPECT_EQ (v.sample, nullptr) << "pad " << p << " for message " << (int) c.bytes[0];
            }
        }
    }
}

TEST_F (EngineFixture, AllSoundOffAndResetControllersFadeEveryVoice)
{
    // Controllers 120 (All Sound Off) and 123 (All Notes Off) fade the voices, while 121 (Reset
    // All Controllers) leaves them playing.
    for (const juce::uint8 controller : { 120, 121, 123 })
    {
        engine.prepare (rate);
        load (0);
        load (31);
        engine.triggerPad (0, 1.0f);
        engine.triggerPad (31, 1.0f);
        midi ({ 0xb5, controller, 0 });

        const bool fades = controller != 121;
        EXPECT_EQ (engine.slot (0).voices[0].fading, fades) << (int) controller;
        EXPECT_EQ (engine.slot (31).voices[0].fading, fades);

        render (engine.getFadeSamples());
        EXPECT_EQ (playingVoices (0) + playingVoices (31), fades ? 0 : 2);
    }
}

TEST_F (EngineFixture, GainChangesAreSlewed)
{
    load (0, 1.0f, 48000);
    engine.triggerPad (0, 1.0f);
    render (64);
    engine.setTargetGain (0, 0.0f);

    float previous = 1.0f;

    // The ramp takes 480 samples, or 7.5 blocks of 64. The gain is 1 - 64/480 = 0.867 after the
    // first block, 0.067 after the seventh and 0 after the eighth.
    for (int block = 1; block <= 8; ++block)
    {
        render (64);
        const float expected = std::max (0.0f, 1.0f - (float) block * 64.0f / 480.0f);
        EXPECT_NEAR (engine.slot (0).gain, expected, 1e-5f) << block;
        // Within the block the gain ramps linearly from the previous block's end.
        EXPECT_NEAR (mix.getSample (0, 0), previous, 1e-5f);
        // Sample 63 is one step short of the block's end value, so 1/64 of the block's change is
        // still to come.
        EXPECT_NEAR (mix.getSample (0, 63), expected + (previous - expected) / 64.0f, 1e-5f);
        previous = expected;
    }

    render (64);
    EXPECT_EQ (mix.getMagnitude (0, 64), 0.0f);

    engine.setTargetGain (0, -1.0f);
    EXPECT_EQ (engine.slot (0).targetGain, 0.0f);
    engine.setTargetGain (0, std::nanf (""));
    EXPECT_EQ (engine.slot (0).targetGain, 0.0f);
}

TEST_F (EngineFixture, ReplacedSampleRetiresOnceItsLastVoiceEnds)
{
    auto* old = load (0, 1.0f, 1000);
    engine.triggerPad (0, 1.0f);
    render (16);

    auto* fresh = test::makeSample (0.5f, 1000, rate);
    handOff.publish (0, fresh);
    // The voice on the old sample starts its 144-sample fade here and has 128 left after the
    // block, so that sample waits in a retired cell.
    render (16);
    EXPECT_EQ (engine.slot (0).current, fresh);
    EXPECT_EQ (engine.slot (0).retired[0], old);   // still fading
    EXPECT_EQ (handOff.freeRetired(), 0);

    render (engine.getFadeSamples());
    EXPECT_EQ (engine.slot (0).retired[0], nullptr);
    EXPECT_EQ (handOff.freeRetired(), 1);
}

TEST_F (EngineFixture, SampleOfAnotherRateIsReturnedUnplayed)
{
    auto* good = load (2);
    handOff.publish (2, test::makeSample (1.0f, 100, 44100.0));
    render (16);

    EXPECT_EQ (engine.slot (2).current, good);
    EXPECT_EQ (handOff.freeRetired(), 1);
}

TEST_F (EngineFixture, FullRetiredCellsLeaveNewSamplesWaitingAndNothingIsLost)
{
    // Fill the FIFO so that nothing can leave the pads.
    std::vector<Sample*> fillers;
    while (handOff.freeSpace() > 0)
        handOff.retire (fillers.emplace_back (test::makeSample (0.0f, 1, rate)));

    load (5);
    for (int i = 0; i < DrumEngine::retiredPerPad; ++i)
    {
        // No voice plays in this test, so it is the full FIFO alone that keeps the replaced
        // samples in their cells.
        handOff.publish (5, test::makeSample (1.0f, 10, rate));
        render (8);
    }

    // Four samples wait in the cells; a fifth stays in the hand-off slot.
    auto* waiting = test::makeSample (1.0f, 10, rate);
    handOff.publish (5, waiting);
    render (8);
    EXPECT_NE (engine.slot (5).current, waiting);

    // The loader drains the FIFO; the cells empty and the waiting sample is taken.
    EXPECT_EQ (handOff.freeRetired(), (int) fillers.size());
    // Two blocks are needed: a block takes new samples before it empties the cells, so the first
    // makes room and the second takes the waiting sample.
    render (8);
    render (8);
    EXPECT_EQ (engine.slot (5).current, waiting);
    // The four from the cells and the sample the waiting one replaced.
    EXPECT_EQ (handOff.freeRetired(), DrumEngine::retiredPerPad + 1);
}

TEST_F (EngineFixture, PrepareAtNewRateDropsSamplesOfTheOldRate)
{
    load (0);
    engine.triggerPad (0, 1.0f);
    // A new rate stops the voices and drops the sample, so the next hit finds an empty pad.
    // Preparing again at an unchanged rate, as below, keeps the sample.
    engine.prepare (96000.0);

    EXPECT_EQ (engine.slot (0).current, nullptr);
    EXPECT_EQ (playingVoices (0), 0);
    engine.triggerPad (0, 1.0f);
    EXPECT_EQ (activity.hits[0].load(), 1);   // only the hit before the change counted

    load (0, 1.0f, 100, 96000.0);
    engine.prepare (96000.0);
    EXPECT_NE (engine.slot (0).current, nullptr);
}

TEST_F (EngineFixture, VoicesRenderIntoTheirPadView)
{
    juce::AudioBuffer<float> padOut (2, 64);
    padOut.clear();
    views[7] = &padOut;

    load (7, 0.5f);
    load (8, 0.25f);
    engine.triggerPad (7, 1.0f);
    engine.triggerPad (8, 1.0f);
    render (64);

    EXPECT_FLOAT_EQ (padOut.getSample (0, 10), 0.5f);
    // Pad 7 is in the mix as well as in its own view: 0.5 + 0.25 = 0.75. Pad 8 has no view and
    // goes to the mix alone.
    EXPECT_FLOAT_EQ (mix.getSample (1, 10), 0.75f);
}
