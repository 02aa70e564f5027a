/*
 * Runs the whole plug-in processor without a host: it prepares it, hands constant-valued samples
 * to the pads, sends MIDI notes and examines the blocks that processBlock returns. A background
 * loader also publishes sounds after a prepare, so a test has to wait until it is up to date
 * before publishing its own, or they could be replaced. Constant samples make timing and level
 * easy to read: the first non-zero output sample is the note's offset plus the 61 samples of
 * latency. Pad p answers to note 36 + p and, with all outputs on, is heard on channels 2p + 2 and
 * 2p + 3 as well as on the main pair.
 */
#include "core/PluginProcessor.h"
#include "support/DemoPack.h"
#include "support/ShellSandbox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The main pair and one pair for each of the 32 pads, 66 channels in all.
constexpr int allChannels = 2 * (numPads + 1);

// Each test gets a new processor. Events are added to midi and used up by the next run(), so their
// offsets count from the start of that block.
struct ProcessorFixture : testing::Test
{
    PluginProcessor processor;
    juce::MidiBuffer midi;

    // Tests put their own samples in the pad slots: first let the loader finish its pass for
    // the new rate, so that it publishes nothing over them.
    void prepare (double rate = 48000.0, int block = 512)
    {
        processor.prepareToPlay (rate, block);

        // Polls for up to five seconds, as the loader works on a thread of its own.
        for (int wait = 0; wait < 500 && ! processor.getLoader().isUpToDate(); ++wait)
            juce::Thread::sleep (10);

        // A failed ASSERT in a helper returns from the helper alone; the test is marked as failed
        // but carries on.
        ASSERT_TRUE (processor.getLoader().isUpToDate());
    }

    void setParam (const juce::String& id, float value)
    {
        auto* p = processor.getParameterTree().getParameter (id);
        // The value is given in the parameter's own units, such as decibels, and converted here
        // because hosts deal in 0 to 1.
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // Call it after prepare(). The sample is fixed at 48 kHz, so a test at another rate publishes
    // one of its own to avoid resampling.
    void load (int pad, float value = 1.0f, int length = 48000)
    {
        processor.getHandOff().publish (pad, test::makeSample (value, length, 48000.0));
    }

    juce::AudioBuffer<float> run (int length, int channels = allChannels)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        // A new AudioBuffer holds whatever was in memory, so it is cleared before the processor
        // sees it.
        buffer.clear();
        processor.processBlock (buffer, midi);
        // Without this the same notes would sound again in the next block.
        midi.clear();
        return buffer;
    }

    // Index of the first non-zero sample of a channel, or -1.
    static int onset (const juce::AudioBuffer<float>& b, int channel)
    {
        // Tests for exactly zero, so even the faintest sample before the expected start would
        // count as the onset.
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (b.getSample (channel, i) != 0.0f)
                return i;
        return -1;
    }
};

struct PlayingHead : juce::AudioPlayHead
{
    bool playing = true;
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        return info;
    }
};

struct SilentHead : juce::AudioPlayHead
{
    // Stands for a host that has a play head but cannot give a position, which must count as not
    // playing.
    juce::Optional<PositionInfo> getPosition() const override { return {}; }
};
}

TEST (ProcessorBuses, MainAndThirtyTwoNamedPadOutputs)
{
    PluginProcessor processor;
    ASSERT_EQ (processor.getBusCount (false), 33);
    EXPECT_EQ (processor.getBusCount (true), 0);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Main");
    // Pad p sits on bus p + 1 in banks of 16, so bus 16 is the last of bank A and bus 17, pad 16,
    // the first of bank B.
    EXPECT_EQ (processor.getBus (false, 1)->getName(), "A01");
    EXPECT_EQ (processor.getBus (false, 16)->getName(), "A16");
    EXPECT_EQ (processor.getBus (false, 17)->getName(), "B01");
    EXPECT_EQ (processor.getBus (false, 32)->getName(), "B16");

    for (int bus = 0; bus < 33; ++bus)
    {
        EXPECT_TRUE (processor.getBus (false, bus)->isEnabled());
        EXPECT_EQ (processor.getBus (false, bus)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    }

    EXPECT_EQ (processor.getName(), "ZTR-1");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getNumPrograms(), 1);
}

TEST (ProcessorBuses, LayoutRule)
{
    PluginProcessor processor;
    const auto stereo = juce::AudioChannelSet::stereo();

    auto layoutWith = [&] (juce::AudioChannelSet main, juce::AudioChannelSet aux, bool withInput)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (main);
        for (int i = 0; i < numPads; ++i)
            layout.outputBuses.add (aux);
        if (withInput)
            layout.inputBuses.add (stereo);
        return layout;
    };

    // The main bus has to be stereo, a pad bus may be stereo or off, and an input bus rules the
    // layout out even when the rest fits.
    struct Case { juce::AudioChannelSet main, aux; bool input; bool supported; };
    const Case cases[] {
        { stereo, stereo, false, true },
        { stereo, juce::AudioChannelSet::disabled(), false, true },
        { juce::AudioChannelSet::mono(), stereo, false, false },
        { juce::AudioChannelSet::disabled(), stereo, false, false },
        { stereo, juce::AudioChannelSet::mono(), false, false },
        { stereo, juce::AudioChannelSet::create5point1(), false, false },
        { stereo, stereo, true, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (layoutWith (c.main, c.aux, c.input)), c.supported)
            << c.main.getDescription() << " / " << c.aux.getDescription();

    // A layout without buses has no main output and must be refused too.
    EXPECT_FALSE (processor.checkBusesLayoutSupported ({}));
}

TEST (ProcessorBuses, StandaloneFormKeepsOnlyMain)
{
    // The processor picks its buses while it is being constructed, so the wrapper type is set just
    // before that. Both settings outlive this test and are put back at once, or later processors
    // would also come up in the standalone form.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    PluginProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;

    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
    for (int bus = 1; bus < 33; ++bus)
        EXPECT_FALSE (processor.getBus (false, bus)->isEnabled()) << bus;

    // Every pad plays into the main pair only.
    processor.prepareToPlay (48000.0, 256);
    for (int wait = 0; wait < 500 && ! processor.getLoader().isUpToDate(); ++wait)
        juce::Thread::sleep (10);
    ASSERT_TRUE (processor.getLoader().isUpToDate()) << "the loader could publish over the test's sample";
    // Pad 20 belongs to bank B, and with its own output off it can be heard in the main pair
    // alone.
    processor.getHandOff().publish (20, test::makeSample (1.0f, 48000, 48000.0));
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 20, (juce::uint8) 127), 0);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    processor.processBlock (buffer, midi);
    // With 61 samples of latency, 195 of the block's 256 samples are left to carry the sound.
    EXPECT_GT (buffer.getMagnitude (0, 0, 256), 0.0f);
}

TEST_F (ProcessorFixture, ReportsTheClipperLatencyAtEveryRate)
{
    EXPECT_EQ (processor.getLatencySamples(), 61);   // before the first prepare too

    for (const double rate : { 8000.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
    {
        prepare (rate, 256);
        EXPECT_GT (processor.getLatencySamples(), 0) << rate;
        EXPECT_EQ (processor.getLatencySamples(), 61) << rate;

        // Plays a sound of its own rate.
        processor.getHandOff().publish (0, test::makeSample (0.5f, 4000, rate));
        midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 127), 0);
        const auto out = run (256);
        EXPECT_EQ (onset (out, 0), processor.getLatencySamples()) << rate;
    }
}

TEST_F (ProcessorFixture, NoteAtItsOffsetReachesMainAndItsPadBusWithTheSameLatency)
{
    prepare();
    const int latency = processor.getLatencySamples();
    // The sample is 48000 long and the block 512, so the sound does not end within the test.
    load (16, 0.5f);   // B01
    midi.addEvent (juce::MidiMessage::noteOn (3, 52, (juce::uint8) 127), 100);
    midi.addEvent (juce::MidiMessage::noteOff (3, 52), 200);   // ignored

    const auto out = run (512);
    // Pad 16 is on bus 17, whose left channel is 2 * 17 = 34.
    const int padChannel = 2 * 17;

    EXPECT_EQ (onset (out, 0), 100 + latency);
    EXPECT_EQ (onset (out, 1), 100 + latency);
    EXPECT_EQ (onset (out, padChannel), 100 + latency);
    EXPECT_EQ (onset (out, padChannel + 1), 100 + latency);
    // 200 samples after the onset and 100 after the note off, so the full level here also shows
    // that the note off did not shorten the sound.
    EXPECT_FLOAT_EQ (out.getSample (padChannel, 300 + latency), 0.5f);
    EXPECT_NEAR (out.getSample (0, 300 + latency), 0.5f, 1e-6f);

    // No other pad bus hears it.
    for (int ch = 2; ch < allChannels; ++ch)
    {
        if (ch != padChannel && ch != padChannel + 1)
            EXPECT_EQ (out.getMagnitude (ch, 0, 512), 0.0f) << ch;
    }
}

TEST (ProcessorRouting, EachEnabledPadOutputCarriesItsOwnPadAndTheMixStaysTheSame)
{
    // Every pad plays a level of its own, pad p at (p + 1) / 64 from sample 8p on; with only
    // some pad outputs enabled, the buffer holds just those buses, in pad order after "Main".
    constexpr int length = 1024, latency = 61;
    // Each entry lists the enabled pads. The empty one must stay first, because its main output is
    // what the others are compared with.
    const std::vector<std::vector<int>> layouts { {}, { 1, 4, 16, 31 }, { 0 }, { 31 }, { 2, 3 },
                                                  { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31 } };
    juce::AudioBuffer<float> mainWithoutPadOutputs;

    for (const auto& enabled : layouts)
    {
        SCOPED_TRACE (testing::PrintToString (enabled));
        PluginProcessor processor;

        // Starts from the processor's own layout and changes the pad buses alone, so the main bus
        // stays as it was.
        auto layout = processor.getBusesLayout();
        for (int pad = 0; pad < numPads; ++pad)
            layout.outputBuses.getReference (pad + 1) = std::count (enabled.begin(), enabled.end(), pad) > 0
                                                             ? juce::AudioChannelSet::stereo()
                                                             : juce::AudioChannelSet::disabled();
        ASSERT_TRUE (processor.setBusesLayout (layout));
        // A disabled bus takes no channels: four enabled pads give 2 + 2 * 4 = 10.
        ASSERT_EQ (processor.getTotalNumOutputChannels(), 2 + 2 * (int) enabled.size());

        processor.prepareToPlay (48000.0, length);
        for (int wait = 0; wait < 3000 && ! processor.getLoader().isUpToDate(); ++wait)
            juce::Thread::sleep (10);
        ASSERT_TRUE (processor.getLoader().isUpToDate()) << "the loader could publish over the test's samples";

        juce::MidiBuffer midi;
        for (int pad = 0; pad < numPads; ++pad)
        {
            // Fractions of 64 are exact in a float, so the pads can be compared without a
            // tolerance. The sample is four blocks long and does not end early. Together the 32
            // levels add up to 8.25, so the main mix is compared well above full scale too.
            processor.getHandOff().publish (pad, test::makeSample ((float) (pad + 1) / 64.0f, 4 * length, 48000.0));
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + pad, (juce::uint8) 127), 8 * pad);
        }

        juce::AudioBuffer<float> out (processor.getTotalNumOutputChannels(), length);
        out.clear();
        processor.processBlock (out, midi);

        for (size_t bus = 0; bus < enabled.size(); ++bus)
        {
            // Pad 31 starts at 8 * 31 + 61 = 309.
            const int pad = enabled[bus], start = 8 * pad + latency;
            for (int c = 0; c < 2; ++c)
            {
                // The channel follows from the bus's place in the list and not from the pad
                // number. With { 1, 4, 16, 31 } enabled, pad 16 is third and has channels 6 and 7.
                const int ch = 2 + 2 * (int) bus + c;
                // If the lowest and the highest sample both equal the level, each sample between
                // them does as well.
                const auto sounding = juce::FloatVectorOperations::findMinAndMax (out.getReadPointer (ch, start), length - start);
                EXPECT_EQ (out.getMagnitude (ch, 0, start), 0.0f) << "pad " << pad << " channel " << ch;
                EXPECT_EQ (sounding.getStart(), (float) (pad + 1) / 64.0f) << "pad " << pad << " channel " << ch;
                EXPECT_EQ (sounding.getEnd(), (float) (pad + 1) / 64.0f) << "pad " << pad << " channel " << ch;
            }
        }

        if (enabled.empty())
        {
            mainWithoutPadOutputs.makeCopyOf (out);
            ASSERT_GT (mainWithoutPadOutputs.getMagnitude (0, 0, length), 0.0f);
            continue;
        }

        // Sample for sample and without tolerance: switching a pad output on must not change the
        // main mix at all.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (out.getSample (c, i), mainWithoutPadOutputs.getSample (c, i)) << "main " << c << " at " << i;
    }
}

TEST_F (ProcessorFixture, APadOutputKeepsItsTailAndTheNextHitWholeAndOnTimeAfterSilence)
{
    // A sound of 300 samples at 0.5 ends; after a gap of silence the pad is hit again. The pad's
    // own output is the pad's sound delayed by the clipper's fixed 61 samples, whatever the
    // block size: the tail's last samples come out however long the silence after them, and
    // the next hit lands whole where it belongs.
    constexpr int latency = 61, soundLength = 300, firstHit = 7;

    // The block sizes and the gaps lie on both sides of the 61 samples of latency, since an
    // off-by-one in a delay of that length would show there.
    for (const int block : { 1, 16, 60, 61, 62, 64, 512 })
        for (const int gap : { 1, 30, 61, 62, 200, 1500 })
        {
            SCOPED_TRACE ("block " + std::to_string (block) + ", gap " + std::to_string (gap));
            prepare (48000.0, block);
            ASSERT_EQ (processor.getLatencySamples(), latency);
            load (0, 0.5f, soundLength);

            // With a gap of 30 the second hit falls at 7 + 300 + 30 = 337, while the first sound's
            // delayed tail is still coming out.
            const int secondHit = firstHit + soundLength + gap;
            // Leaves room after the second sound for the latency and some blocks of silence, so a
            // tail that is cut or too long is noticed.
            const int total = secondHit + soundLength + latency + 2 * block + 100;
            std::vector<float> heard[2];

            for (int start = 0; start < total; start += block)
            {
                for (const int hit : { firstHit, secondHit })
                    if (hit >= start && hit < start + block)
                        midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 127), hit - start);

                const auto out = run (block);
                // Pad 0 has channels 2 and 3. Joining the blocks lets the check below ignore where
                // one ended.
                for (int c = 0; c < 2; ++c)
                    heard[c].insert (heard[c].end(), out.getReadPointer (2 + c), out.getReadPointer (2 + c) + block);
            }

            for (int c = 0; c < 2; ++c)
            {
                int wrong = 0, firstWrong = -1;
                // The last block may reach past total; what lies beyond is not checked.
                for (int i = 0; i < total; ++i)
                {
                    const int t = i - latency;
                    const bool sounding = (t >= firstHit && t < firstHit + soundLength) || (t >= secondHit && t < secondHit + soundLength);
                    if (heard[c][(size_t) i] != (sounding ? 0.5f : 0.0f))
                    {
                        // Keeps the first position and counts the rest, so a shift gives one
                        // message and not hundreds.
                        firstWrong = firstWrong < 0 ? i : firstWrong;
                        ++wrong;
                    }
                }
                EXPECT_EQ (wrong, 0) << "channel " << c << ", first wrong sample at " << firstWrong;
            }

        }
}

TEST_F (ProcessorFixture, PadClickStartsAtTheFirstSampleOfTheNextBlock)
{
    prepare();
    load (5);
    run (512);
    // Stands for a click on the pad: a velocity is left in the slot, and the next block picks it
    // up.
    processor.getPadActivity().triggers[5].store (1.0f);

    const auto out = run (512);
    EXPECT_EQ (onset (out, 2 * 6), processor.getLatencySamples());
    EXPECT_FLOAT_EQ (out.getSample (2 * 6, 511), 1.0f);
    // The block must take the trigger out of its slot, or the pad would sound again in each block;
    // the hit count goes up by one in exchange.
    EXPECT_EQ (processor.getPadActivity().triggers[5].load(), 0.0f);
    EXPECT_EQ (processor.getPadActivity().hits[5].load(), 1);
}

TEST_F (ProcessorFixture, MuteSoloAndLevelThroughParameters)
{
    // The level range ends at -60 dB, which means silence, while -59.9 still lets a little
    // through. Solo on one pad silences the pads without it, and mute wins over solo on the same
    // pad.
    struct Case { float levelA; bool muteA, soloA, soloB; bool aHeard, bHeard; };
    const Case cases[] {
        { 0.0f, false, false, false, true, true },
        { 0.0f, false, true, false, true, false },    // solo A silences B
        { 0.0f, true, true, false, false, false },    // muted and soloed: silent, still silences B
        { -60.0f, false, false, false, false, true },
        { -59.9f, false, false, false, true, true },
        { 0.0f, false, true, true, true, true },
    };

    for (const auto& c : cases)
    {
        // All cases share one processor. Releasing it before the parameters change keeps the gains
        // of the case before from fading into this one.
        processor.releaseResources();
        setParam ("pad01_level", c.levelA);
        setParam ("pad01_mute", c.muteA ? 1.0f : 0.0f);
        setParam ("pad01_solo", c.soloA ? 1.0f : 0.0f);
        setParam ("pad02_solo", c.soloB ? 1.0f : 0.0f);
        prepare();   // the gains jump to their targets
        load (0);
        load (1);
        midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 127), 0);
        midi.addEvent (juce::MidiMessage::noteOn (1, 37, (juce::uint8) 127), 0);
        run (512);   // gains move by at most one block's step per block
        for (int i = 0; i < 10; ++i)
            run (512);

        // The twelfth block since the notes. That is 6144 of the sample's 48000, so silence here
        // comes from the gains and not from a sound that has ended.
        const auto out = run (512);
        EXPECT_EQ (out.getMagnitude (2, 0, 512) > 0.0f, c.aHeard) << c.levelA << c.muteA << c.soloA << c.soloB;
        EXPECT_EQ (out.getMagnitude (4, 0, 512) > 0.0f, c.bHeard) << c.levelA << c.muteA << c.soloA << c.soloB;
    }
}

TEST_F (ProcessorFixture, HostPlayingFlag)
{
    prepare();
    // No play head has been set at this point, which also has to read as not playing.
    run (64);
    EXPECT_FALSE (processor.isHostPlaying());

    PlayingHead playing;
    processor.setPlayHead (&playing);
    run (64);
    EXPECT_TRUE (processor.isHostPlaying());

    SilentHead silent;
    processor.setPlayHead (&silent);
    run (64);
    EXPECT_FALSE (processor.isHostPlaying());
    // The play heads are locals of this test and the processor outlives them, so it must not keep
    // the pointer.
    processor.setPlayHead (nullptr);
}

TEST_F (ProcessorFixture, BufferWithFewerThanTwoChannelsIsSilencedAndNothingElseHappens)
{
    prepare();
    load (0);
    processor.getPadActivity().triggers[0].store (1.0f);
    PlayingHead playing;
    processor.setPlayHead (&playing);

    juce::AudioBuffer<float> mono (1, 128);
    // Filled with 0.3 so that silence in the result proves the block was cleared and not just left
    // alone.
    juce::FloatVectorOperations::fill (mono.getWritePointer (0), 0.3f, 128);
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 127), 0);
    processor.processBlock (mono, midi);

    EXPECT_EQ (mono.getMagnitude (0, 0, 128), 0.0f);
    EXPECT_FALSE (processor.isHostPlaying());
    // The click is still waiting and no hit was counted, so it can sound in the next block with
    // enough channels.
    EXPECT_EQ (processor.getPadActivity().triggers[0].load(), 1.0f);
    EXPECT_EQ (processor.getPadActivity().hits[0].load(), 0);
    processor.setPlayHead (nullptr);
}

TEST_F (ProcessorFixture, OddBlocksAndHostBuffers)
{
    prepare (48000.0, 256);
    load (0);
    const int latency = processor.getLatencySamples();

    // Hosts may send blocks without samples; this one must leave the processor fit for the blocks
    // that follow.
    run (0);

    // Longer than prepared: chunked by the clipper, still one continuous sound.
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 127), 10);
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 127), 5000);   // beyond the block: clamped to its end
    auto out = run (1024);
    EXPECT_EQ (onset (out, 0), 10 + latency);
    // Here the second note has not started to sound, as it was moved to the end of the block, so
    // the level is that of the first alone.
    EXPECT_NEAR (out.getSample (0, 900), 1.0f, 1e-5f);
    EXPECT_NEAR (out.getSample (2, 900), 1.0f, 1e-5f);

    // A host buffer with only the main pair and part of the first pad's bus.
    out = run (128, 3);
    EXPECT_GT (out.getMagnitude (0, 0, 128), 0.0f);
    EXPECT_EQ (out.getMagnitude (2, 0, 128), 0.0f);

    for (auto ch = 0; ch < out.getNumChannels(); ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (out.getSample (ch, i)));
}

TEST_F (ProcessorFixture, ParameterValuesOutOfRangeOrNotFinite)
{
    prepare();
    load (0);

    for (const float bad : { std::nanf (""), INFINITY, -INFINITY, 1e9f, -1e9f })
    {
        // Writes the stored value directly. setParam would convert it through the parameter's
        // range first, and the bad number might not reach the audio code.
        for (const auto& id : { "pad01_level", "pad01_mute", "pad01_solo", "clip_drive" })
            *processor.getParameterTree().getRawParameterValue (id) = bad;

        midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 127), 0);
        // The gains move step by step from block to block, so a bad target may take more than one
        // block to show.
        for (int i = 0; i < 20; ++i)
        {
            const auto out = run (512);
            // The main pair and the pair of pad 0, the pad whose parameters were changed. The
            // bound of 2 catches values that are finite but have run away.
            for (int ch = 0; ch < 4; ++ch)
                for (int s = 0; s < 512; ++s)
                    ASSERT_TRUE (std::isfinite (out.getSample (ch, s)) && std::abs (out.getSample (ch, s)) <= 2.0f)
                        << bad << " " << out.getSample (ch, s);
        }
    }
}

namespace
{
bool waitForLoader (PluginProcessor& processor)
{
    // Waits up to ten seconds, twice as long as the fixture does, and returns the outcome so that
    // the caller can assert on it.
    for (int wait = 0; wait < 2000 && ! processor.getLoader().isUpToDate(); ++wait)
        juce::Thread::sleep (5);
    return processor.getLoader().isUpToDate();
}

// Pads of the kit whose sound the engine holds at the rate, after one block has taken what
// the loader published.
int padsPlayingAt (PluginProcessor& processor, double rate)
{
    juce::AudioBuffer<float> buffer (2 * (numPads + 1), 256);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    int playing = 0;
    // A pad without a sound has no current sample and is not counted, nor is a pad still holding a
    // sample of another rate.
    for (int pad = 0; pad < numPads; ++pad)
        if (const auto* s = processor.getEngine().slot (pad).current; s != nullptr && s->sampleRate == rate)
            ++playing;
    return playing;
}
}

TEST (ProcessorRates, ARateChangedAndBackBeforeTheLoaderWokeStillReloadsEveryPad)
{
    // Has to come before the processor: locals go in reverse order, so the folders stay until the
    // processor and its loader are gone.
    test::ScopedShellFolders shell;
    PluginProcessor processor (test::writeDemoPack (shell.music()));
    const auto kit = processor.getKitModel().currentKit();
    const auto sounding = (int) std::count_if (kit.sounds.begin(), kit.sounds.end(),
                                               [] (const juce::String& key) { return key.isNotEmpty(); });
    // With no sounds in the kit the comparisons below would hold as 0 == 0 and prove nothing.
    ASSERT_GT (sounding, 0);

    processor.prepareToPlay (48000.0, 256);
    ASSERT_TRUE (waitForLoader (processor));
    ASSERT_EQ (padsPlayingAt (processor, 48000.0), sounding);

    // As a host probing devices does it: to another rate and back at once, repeatedly, with
    // and without a kit change keeping the loader busy.
    for (int round = 0; round < 10; ++round)
    {
        // Odd rounds change one pad, from pad 1 to pad 9, just before the rates do. The number of
        // pads with a sound must stay the same through it.
        if (round % 2 == 1)
            processor.getKitModel().shufflePad (round);

        // The loader may not have woken before the next line sets 48000 again. It then finds the
        // rate it last worked for, yet must still leave every sounding pad with a sample of that
        // rate.
        processor.prepareToPlay (44100.0, 256);
        processor.prepareToPlay (48000.0, 256);
        ASSERT_TRUE (waitForLoader (processor));
        ASSERT_EQ (padsPlayingAt (processor, 48000.0), sounding) << "round " << round;
    }
}

TEST (ProcessorPrograms, TheOneProgramIsNamed)
{
    PluginProcessor processor;
    ASSERT_EQ (processor.getNumPrograms(), 1);
    // The same text as the plug-in's own name, so a host that shows the program's name has
    // something to display.
    EXPECT_EQ (processor.getProgramName (0), "ZTR-1");
}
