/*
 * Plays one stereo noise sound on pad 0 and compares the engine's output with buffers built by
 * JUCE's own mixing calls. The fixture prepares the engine and hands it the sample; each test then
 * triggers, renders a block, adds the expected voices and counts differing samples. Rendering
 * clears the expected buffers too, so the expectations must be added after it.
 */
#include "core/DrumEngine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// The engine's gain-ramped mixing must add exactly what juce::AudioBuffer::addFromWithRamp
// adds, bit for bit, into the mix and into the pad's own output.
namespace
{
constexpr double rate = 48000.0;

struct RampFixture : testing::Test
{
    SampleHandOff handOff;
    PadActivity activity;
    // Declared after the two objects whose addresses it takes, so it is built after them and
    // destroyed before them.
    DrumEngine engine { &handOff, &activity };
    juce::AudioBuffer<float> sound = test::noiseBurst (0.1, rate, 2, 0.8f, 4);
    juce::AudioBuffer<float> mix, pad, expectedMix, expectedPad;
    DrumEngine::PadViews views {};

    RampFixture()
    {
        engine.prepare (rate);
        handOff.publish (0, test::makeSample (sound, rate));
        // The published sample has to be taken over before a test triggers the pad.
        engine.takeNewSamples();
        // The view points at the buffer object, so it stays valid when render resizes the buffer.
        views[0] = &pad;
    }

    ~RampFixture() override
    {
        engine.freeSamples();
        handOff.freeRetired();
    }

    void render (int n)
    {
        for (auto* b : { &mix, &pad, &expectedMix, &expectedPad })
        {
            b->setSize (2, n);
            b->clear();
        }

        engine.startGainRamps (n);
        engine.mixVoices (mix, views, 0, n);
        engine.finishGainRamps();
    }

    // Adds to what is there, so overlapping voices sum up. Two voices on a cleared buffer give the
    // same bits in either order.
    void expectRamp (int from, int n, float g0, float g1)
    {
        for (auto* b : { &expectedMix, &expectedPad })
            for (int c = 0; c < 2; ++c)
                b->addFromWithRamp (c, 0, sound.getReadPointer (c, from), n, g0, g1);
    }

    void expectConstant (int from, int n, float g)
    {
        for (auto* b : { &expectedMix, &expectedPad })
            for (int c = 0; c < 2; ++c)
                b->addFrom (c, 0, sound, c, from, n, g);
    }

    int differing() const
    {
        int d = 0;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < mix.getNumSamples(); ++i)
                d += (mix.getSample (c, i) != expectedMix.getSample (c, i) ? 1 : 0)
                   + (pad.getSample (c, i) != expectedPad.getSample (c, i) ? 1 : 0);
        return d;
    }
};
}

TEST_F (RampFixture, FadesAddExactlyWhatAddFromWithRampAdds)
{
    // The fade must last at least 128 samples, or the second ramp below would end under zero.
    const auto fade = (float) engine.getFadeSamples();

    engine.triggerPad (0, 1.0f);
    render (64);

    // A re-hit fades the first voice over the next blocks while the new one plays.
    engine.triggerPad (0, 1.0f);
    render (64);
    // The first voice has already played 64 samples, so it goes on from there while losing 64 /
    // fade of its gain; the new voice starts at sample 0.
    expectRamp (64, 64, 1.0f, (fade - 64.0f) / fade);
    expectConstant (0, 64, 1.0f);
    EXPECT_EQ (differing(), 0);

    render (64);
    expectRamp (128, 64, (fade - 64.0f) / fade, (fade - 128.0f) / fade);
    expectConstant (64, 64, 1.0f);
    EXPECT_EQ (differing(), 0);
}

TEST_F (RampFixture, LongGainSlewsAddExactlyWhatAddFromWithRampAdds)
{
    engine.triggerPad (0, 1.0f);

    // Half the gain within one long block: the ramp spans many of the engine's gain chunks.
    engine.setTargetGain (0, 0.5f);
    render (1000);
    // The whole change is spread over the block, whatever its length: here 0.5 over 1000 samples,
    // or 0.0005 per sample.
    expectRamp (0, 1000, 1.0f, 0.5f);
    EXPECT_EQ (differing(), 0);

    engine.setTargetGain (0, 0.0f);
    render (777);
    expectRamp (1000, 777, 0.5f, 0.0f);
    EXPECT_EQ (differing(), 0);
}
