// The built bundle with packs on disk: the test program's home folder holds a synthesized
// Vol. 8 pack (or only a starter kit), made before the plug-in is loaded.
#include "HostSupport.h"

#include <gtest/gtest.h>

using namespace host;

namespace
{
struct Vol8Host : testing::Test
{
    std::unique_ptr<juce::AudioPluginInstance> plugin = loadPlugin();

    void SetUp() override
    {
        ASSERT_NE (plugin, nullptr);
        plugin->enableAllBuses();
        plugin->prepareToPlay (48000.0, 512);
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
    }
};

juce::XmlElement* kitOf (juce::XmlElement& state)
{
    auto* kit = state.getChildByName ("Kit");
    EXPECT_NE (kit, nullptr) << state.toString();
    return kit;
}
}

TEST_F (Vol8Host, StartsOnTheVol8PackAndPlaysItsDefaultKit)
{
    auto state = stateXml (*plugin);
    ASSERT_NE (state, nullptr);
    auto* kit = kitOf (*state);
    ASSERT_NE (kit, nullptr);
    EXPECT_EQ (kit->getStringAttribute ("pack"), "vol8");
    EXPECT_EQ (kit->getNumChildElements(), 32);
    EXPECT_EQ (kit->getChildElement (0)->getStringAttribute ("sound"), "Kicks/Norvik V8 - Kick 1.wav");

    for (const int note : { 36, 37, 51, 52, 67 })
        EXPECT_TRUE (noteSounds (*plugin, note)) << note;

    // Pad 17 also reaches its own output bus, B01.
    juce::AudioBuffer<float> buffer (plugin->getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 52, (juce::uint8) 127), 0);
    float padBus = 0.0f;
    for (int block = 0; block < 4; ++block)
    {
        buffer.clear();
        plugin->processBlock (buffer, midi);
        midi.clear();
        padBus = std::max (padBus, buffer.getMagnitude (2 * 17, 0, 512));
    }
    EXPECT_GT (padBus, 0.001f);
}

TEST_F (Vol8Host, StateWithKitLocksAndPresetRestoresIntoAFreshInstance)
{
    auto state = stateXml (*plugin);
    ASSERT_NE (state, nullptr);

    // Another kit than the default: pads swapped, some locked, a preset name, a parameter.
    auto* kit = kitOf (*state);
    const auto first = kit->getChildElement (0)->getStringAttribute ("sound");
    kit->getChildElement (0)->setAttribute ("sound", kit->getChildElement (4)->getStringAttribute ("sound"));
    kit->getChildElement (4)->setAttribute ("sound", first);
    kit->getChildElement (4)->setAttribute ("locked", 1);
    kit->getChildElement (31)->setAttribute ("locked", 1);
    state->setAttribute ("presetName", "Late Night");

    auto fresh = loadPlugin();
    ASSERT_NE (fresh, nullptr);
    setStateXml (*fresh, *state);
    auto restored = stateXml (*fresh);
    ASSERT_NE (restored, nullptr);

    EXPECT_EQ (restored->getStringAttribute ("presetName"), "Late Night");
    EXPECT_EQ (restored->getIntAttribute ("stateVersion"), 2);
    EXPECT_TRUE (kitOf (*restored)->isEquivalentTo (kit, false))
        << kitOf (*restored)->toString() << "\n" << kit->toString();
}

TEST_F (Vol8Host, KitOfAMissingPackIsHeldAndWrittenBackUnchanged)
{
    auto state = stateXml (*plugin);
    auto* kit = kitOf (*state);
    kit->setAttribute ("pack", "vol3");
    kit->getChildElement (2)->setAttribute ("sound", "Snares/Vol3 Snare.wav");
    kit->getChildElement (2)->setAttribute ("locked", 1);

    auto fresh = loadPlugin();
    setStateXml (*fresh, *state);
    auto saved = stateXml (*fresh);
    EXPECT_TRUE (kitOf (*saved)->isEquivalentTo (kit, false));

    // Meanwhile the current pack's default kit plays.
    fresh->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (noteSounds (*fresh, 36));
    fresh->releaseResources();
}

TEST_F (Vol8Host, VersionOneStateWithSoftModeOnRestoresAsMedium)
{
    for (const auto& [legacy, expected] : { std::pair<const char*, const char*> { "1", "Medium" }, { "0", "Off" } })
    {
        juce::XmlElement old ("BrindleState");
        auto* soft = old.createNewChildElement ("PARAM");
        soft->setAttribute ("id", "soft_mode");
        soft->setAttribute ("value", legacy);
        auto* level = old.createNewChildElement ("PARAM");
        level->setAttribute ("id", "pad01_level");
        level->setAttribute ("value", -6.0);
        old.createNewChildElement ("Kit")->setAttribute ("pack", "vol8");

        auto fresh = loadPlugin();
        setStateXml (*fresh, old);
        EXPECT_EQ (findParameter (*fresh, "Soft Mode")->getCurrentValueAsText(), expected) << legacy;
        EXPECT_EQ (findParameter (*fresh, "A01 Level")->getCurrentValueAsText(), "-6.0 dB");
        EXPECT_EQ (kitOf (*stateXml (*fresh))->getChildElement (0)->getStringAttribute ("sound"),
                   "Kicks/Norvik V8 - Kick 1.wav");
    }
}

TEST_F (Vol8Host, ForeignOrBrokenStatesChangeNothing)
{
    const auto before = stateXml (*plugin)->toString();

    juce::XmlElement other ("SomeoneElsesState");
    other.setAttribute ("stateVersion", 2);
    setStateXml (*plugin, other);

    for (const auto& bytes : { juce::String ("VC2!\x10<BrindleState"), juce::String ("garbage"), juce::String() })
    {
        juce::MemoryBlock block (bytes.toRawUTF8(), bytes.getNumBytesAsUTF8());
        setStateBytes (*plugin, block);
    }

    EXPECT_EQ (stateXml (*plugin)->toString(), before);
}

TEST (StarterHost, FallsBackToTheStarterKitWithoutVol8Sounds)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    auto state = stateXml (*plugin);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (kitOf (*state)->getStringAttribute ("pack"), "starter");

    plugin->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (noteSounds (*plugin, 36));
    plugin->releaseResources();
}
