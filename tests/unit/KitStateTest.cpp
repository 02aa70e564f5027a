/*
 * Tests how a whole preset state moves between three places: the kit model, the host's parameters
 * and XML. Applying a state sends sounds, locks and name to the model, and levels, mutes, drive
 * and Soft Mode to the parameters; capturing gathers them again from both. The fixture supplies a
 * model on a pack of keys and a bare processor that owns the parameters. Most tests apply a
 * deliberately mixed state and compare what is captured or parsed afterwards, field by field.
 */
#include "core/Parameters.h"
#include "kit/DefaultKit.h"
#include "kit/KitLoader.h"
#include "kit/KitModel.h"
#include "kit/KitState.h"
#include "library/Pack.h"
#include "support/KitPacks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Just enough of a processor to own the instrument's parameters.
struct ParameterHost : juce::AudioProcessor
{
    ParameterHost() : juce::AudioProcessor (BusesProperties()) {}

    const juce::String getName() const override { return "host"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    // Building the tree registers the parameters with this processor, which makes them reachable
    // through getParameters() and fixes their index order.
    juce::AudioProcessorValueTreeState state { *this, nullptr, "BrindleState", params::createLayout() };
};

// What the host sees of parameter changes, in order.
struct HostLog : juce::AudioProcessorParameter::Listener
{
    juce::StringArray events;

    void parameterValueChanged (int index, float) override { events.add ("set " + juce::String (index)); }
    void parameterGestureChanged (int index, bool starting) override
    {
        events.add ((starting ? "begin " : "end ") + juce::String (index));
    }
};

// The counts cover the keys that mixed() uses, Kick 7 and Perc 11.
juce::StringArray packKeys()
{
    juce::StringArray keys;
    keys.addArray (test::numberedKeys ("Kicks", "Kick", 8));
    keys.addArray (test::numberedKeys ("Snares", "Snare", 6));
    keys.addArray (test::numberedKeys ("HiHats", "Closed Hat", 5));
    keys.addArray (test::numberedKeys ("HiHats", "Open Hat", 5));
    keys.addArray (test::numberedKeys ("Percussion", "Perc", 12));
    keys.addArray (test::numberedKeys ("Foley", "Foley", 10));
    return keys;
}

struct StateFixture : testing::Test
{
    test::TempFolder temp;
    library::Pack pack;
    SampleHandOff handOff;
    kit::KitLoader loader { pack, handOff, 1 };
    std::unique_ptr<kit::KitModel> model;
    ParameterHost host;

    void SetUp() override
    {
        test::setPackSounds (pack, temp.get(), packKeys());
        model = std::make_unique<kit::KitModel> (pack, loader);
    }

    // Gives the value in the parameter's own units. The id must exist, because the tree returns a
    // null pointer for an unknown one.
    float raw (const juce::String& id) { return host.state.getRawParameterValue (id)->load(); }

    // A state unlike the default one in every field.
    kit::KitState mixed()
    {
        kit::KitState s;
        s.name = "Mixed";
        s.kit = model->currentKit();
        s.kit.sounds[0] = "Kicks/Kick 7.wav";
        s.kit.sounds[20] = "Percussion/Perc 11.wav";
        for (int pad = 0; pad < numPads; ++pad)
        {
            // Locks fall on pads 0, 5, 10 and so on, mutes on 1, 4, 7 and so on, and levels run
            // from 0 dB down to -15.5 dB on pad 31. The differing patterns expose a mix-up of pads
            // or fields.
            s.kit.locked[(size_t) pad] = pad % 5 == 0;
            s.levelDb[(size_t) pad] = -0.5f * (float) pad;
            s.muted[(size_t) pad] = pad % 3 == 1;
        }
        s.drive = 42.5f;
        s.softLevel = 3;
        return s;
    }
};

// Levels and drive pass through a parameter's 0 to 1 range or through text, so they are compared
// with a small tolerance; the other fields must match exactly.
void expectSameFields (const kit::KitState& a, const kit::KitState& b)
{
    EXPECT_EQ (a.name, b.name);
    EXPECT_EQ (a.kit.sounds, b.kit.sounds);
    EXPECT_EQ (a.kit.locked, b.kit.locked);
    EXPECT_EQ (a.kit.pack, b.kit.pack);
    EXPECT_EQ (a.muted, b.muted);
    EXPECT_FLOAT_EQ (a.drive, b.drive);
    EXPECT_EQ (a.softLevel, b.softLevel);
    for (int pad = 0; pad < numPads; ++pad)
        EXPECT_FLOAT_EQ (a.levelDb[(size_t) pad], b.levelDb[(size_t) pad]) << "pad " << pad;
}
}

TEST_F (StateFixture, ApplyThenCaptureGivesTheStateBack)
{
    const auto state = mixed();
    state.applyTo (*model, host.state);

    // The name is checked on the model here, because capture() takes it as an argument and would
    // return "Mixed" regardless.
    EXPECT_EQ (model->presetName(), "Mixed");
    const auto back = kit::KitState::capture ("Mixed", *model, host.state);
    expectSameFields (back, state);
    EXPECT_EQ (back.kit.pack, "vol8");
}

TEST_F (StateFixture, EveryParameterChangeIsOneGestureInOrder)
{
    HostLog log;
    for (auto* p : host.getParameters())
        p->addListener (&log);

    mixed().applyTo (*model, host.state);

    // Pad levels and mutes pad by pad, then drive and Soft Mode; solos untouched.
    juce::StringArray expected;
    auto gesture = [&expected] (int index)
    {
        expected.add ("begin " + juce::String (index));
        expected.add ("set " + juce::String (index));
        expected.add ("end " + juce::String (index));
    };
    // Each pad has three parameters in a row: level, mute and solo. Pad 4 therefore uses 12 and 13
    // and skips 14, and the 32 pads fill 0 to 95. Values equal to the current one are written too,
    // such as pad 0's level of 0 dB.
    for (int pad = 0; pad < numPads; ++pad)
    {
        gesture (3 * pad);
        gesture (3 * pad + 1);
    }
    gesture (96);
    gesture (97);

    EXPECT_EQ (log.events, expected);

    // The log is local to this test while the host lives on in the fixture, so the parameters must
    // not keep a pointer to it.
    for (auto* p : host.getParameters())
        p->removeListener (&log);
}

TEST_F (StateFixture, SameSoundsAddNoUndoStepButTakeEverythingElse)
{
    ASSERT_FALSE (model->canUndo());
    auto state = mixed();
    // Leaves locks, levels, mutes, drive and Soft Mode as the differences. The locks must reach
    // the model even though equal sounds add no step.
    state.kit.sounds = model->currentKit().sounds;

    state.applyTo (*model, host.state);

    EXPECT_FALSE (model->canUndo());
    EXPECT_EQ (model->currentKit().locked, state.kit.locked);
    expectSameFields (kit::KitState::capture ("Mixed", *model, host.state), state);
}

TEST_F (StateFixture, ALoadedStateIsOneUndoStep)
{
    const auto before = model->currentKit().sounds;
    mixed().applyTo (*model, host.state);
    ASSERT_TRUE (model->canUndo());
    // A single undo has to bring back all the sounds, although the state changed more than one
    // pad.
    model->undo();
    EXPECT_EQ (model->currentKit().sounds, before);
}

TEST_F (StateFixture, ValuesOffTheStepsAreSnappedOnce)
{
    auto state = mixed();
    // Both values lie between steps of 0.1, so -12.34 becomes -12.3 and 33.333 becomes 33.3.
    state.levelDb[4] = -12.34f;
    state.drive = 33.333f;
    state.applyTo (*model, host.state);

    const auto first = kit::KitState::capture ("Mixed", *model, host.state);
    EXPECT_NEAR (first.levelDb[4], -12.3f, 1.0e-4f);
    EXPECT_NEAR (first.drive, 33.3f, 1.0e-4f);

    // Snapped values are on the steps: applying them again changes nothing.
    first.applyTo (*model, host.state);
    expectSameFields (kit::KitState::capture ("Mixed", *model, host.state), first);
}

TEST_F (StateFixture, CaptureRoundsSoftModeAndReadsMuteAboveHalf)
{
    // Values are given in the parameter's own units, so 2 means the Soft Mode level 2 and not a
    // position between 0 and 1.
    kit::setParameterValue (host.state, params::softLevelParamId, 2.0f);
    kit::setParameterValue (host.state, params::padMuteId (7), 1.0f);
    // Locks are not parameters; capture() has to fetch this one from the model and the mutes from
    // the tree.
    model->setLocked (9, true);

    const auto state = kit::KitState::capture ("Live", *model, host.state);
    EXPECT_EQ (state.name, "Live");
    EXPECT_EQ (state.softLevel, 2);
    EXPECT_TRUE (state.muted[7]);
    EXPECT_FALSE (state.muted[6]);
    EXPECT_TRUE (state.kit.locked[9]);
}

TEST_F (StateFixture, DefaultStateResetsKitLocksAndMix)
{
    // Moves the kit, locks and mix away from their defaults first, since a reset of an untouched
    // model would prove nothing.
    mixed().applyTo (*model, host.state);

    const auto defaults = kit::KitState::makeDefault (pack);
    EXPECT_EQ (defaults.name, "Default Kit");
    EXPECT_EQ (defaults.kit.sounds, kit::defaultKit (pack).sounds);

    defaults.applyTo (*model, host.state);
    const auto live = kit::KitState::capture ("Default Kit", *model, host.state);
    expectSameFields (live, defaults);
    for (int pad = 0; pad < numPads; ++pad)
    {
        EXPECT_FALSE (live.kit.locked[(size_t) pad]);
        EXPECT_EQ (live.levelDb[(size_t) pad], 0.0f);
    }
    EXPECT_EQ (live.drive, 0.0f);
    EXPECT_EQ (live.softLevel, 0);
}

TEST_F (StateFixture, ValuesThatAreNotFiniteNeverReachAParameter)
{
    // Sets a value other than the default, so the check can tell "kept the old value" from "reset
    // to default".
    kit::setParameterValue (host.state, params::clipDriveParamId, 20.0f);
    kit::setParameterValue (host.state, params::clipDriveParamId, std::numeric_limits<float>::quiet_NaN());
    kit::setParameterValue (host.state, params::padLevelId (0), std::numeric_limits<float>::infinity());
    // An unknown id must be ignored without an error.
    kit::setParameterValue (host.state, "no_such_parameter", 1.0f);

    EXPECT_EQ (raw (params::clipDriveParamId), 20.0f);
    EXPECT_EQ (raw (params::padLevelId (0)), 0.0f);
}

TEST_F (StateFixture, WritesTheFileForm)
{
    const auto xml = mixed().toXml();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "BrindlePreset");

    juce::StringArray attributes;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        attributes.add (xml->getAttributeName (i));
    // Comparing the full list pins the attribute order as well, and fails if an attribute is
    // added.
    EXPECT_EQ (attributes, juce::StringArray ({ "version", "name", "drive", "softLevel" }));
    EXPECT_EQ (xml->getStringAttribute ("version"), "1");
    EXPECT_EQ (xml->getStringAttribute ("softLevel"), "3");
    EXPECT_EQ (xml->getDoubleAttribute ("drive"), 42.5);

    ASSERT_EQ (xml->getNumChildElements(), 1);
    const auto* kitElement = xml->getFirstChildElement();
    EXPECT_EQ (kitElement->getTagName(), "Kit");
    EXPECT_EQ (kitElement->getStringAttribute ("pack"), "vol8");
    ASSERT_EQ (kitElement->getNumChildElements(), numPads);

    // The fifth child is pad 4, so the children follow pad order. Its level in mixed() is -0.5
    // times 4, which is -2.
    const auto* pad4 = kitElement->getChildElement (4);
    juce::StringArray padAttributes;
    for (int i = 0; i < pad4->getNumAttributes(); ++i)
        padAttributes.add (pad4->getAttributeName (i));
    EXPECT_EQ (padAttributes, juce::StringArray ({ "index", "sound", "locked", "level", "muted" }));
    EXPECT_EQ (pad4->getStringAttribute ("index"), "4");
    EXPECT_EQ (pad4->getDoubleAttribute ("level"), -2.0);
    // Pad 1 is muted because 1 % 3 is 1, and pad 2 is not. Flags are written as 1 and 0, not as
    // words.
    EXPECT_EQ (kitElement->getChildElement (1)->getStringAttribute ("muted"), "1");
    EXPECT_EQ (kitElement->getChildElement (2)->getStringAttribute ("muted"), "0");
}

TEST_F (StateFixture, XmlRoundTripKeepsEveryField)
{
    auto state = mixed();
    // These characters have a meaning in XML, so they must be escaped on writing and restored on
    // parsing.
    state.name = "Kick & \"Snare\" <1>";
    // Values such as -59.9 and 0.1 have no exact binary form, so the text must carry enough digits
    // to give nearly the same float back.
    state.levelDb[3] = -59.9f;
    state.levelDb[5] = 6.0f;
    state.drive = 0.1f;

    // Going through text rather than handing over the element directly brings the escaping and
    // number formatting into the test.
    const auto text = state.toXml()->toString();
    const auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    const auto back = kit::KitState::fromXml (*root, pack);
    ASSERT_TRUE (back.has_value());
    expectSameFields (*back, state);
}
