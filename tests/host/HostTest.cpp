// Loads the built ZTR-1.vst3 through JUCE's VST3 hosting, the way a host does.
#include "HostSupport.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <cmath>

using namespace host;

namespace
{
// Values are normalised, 0 to 1, and kept in the plug-in's own order, so the vectors of two
// instances can be compared index by index.
std::vector<float> parameterValues (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (auto* p : plugin.getParameters())
        values.push_back (p->getValue());
    return values;
}

// The member initialiser loads a fresh instance for each test before SetUp runs. The fatal
// assertion in SetUp keeps the test body from running on a null plugin.
struct Vst3Host : testing::Test
{
    std::unique_ptr<juce::AudioPluginInstance> plugin = loadPlugin();
    void SetUp() override { ASSERT_NE (plugin, nullptr) << bundlePath(); }
};
}

TEST (Vst3Bundle, HoldsOneDrumInstrument)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundlePath());

    // Fatal, because the lines below read types[0].
    ASSERT_EQ (types.size(), 1) << bundlePath();
    EXPECT_EQ (types[0]->name, "ZTR-1");
    EXPECT_EQ (types[0]->manufacturerName, "Norvik");
    EXPECT_TRUE (types[0]->isInstrument);
    EXPECT_EQ (types[0]->version, "1.0.0");
    EXPECT_EQ (types[0]->category, "Instrument|Drum");
    EXPECT_EQ (types[0]->numInputChannels, 0);
    // 33 stereo outputs of two channels each.
    EXPECT_EQ (types[0]->numOutputChannels, 66);
}

TEST_F (Vst3Host, ThirtyThreeNamedStereoOutputs)
{
    ASSERT_EQ (plugin->getBusCount (false), 33);
    EXPECT_EQ (plugin->getBusCount (true), 0);

    for (int bus = 0; bus < 33; ++bus)
    {
        // Bus 0 is the main output, so the pads start at bus 1: bus 1 is pad 0, "A01"; bus 17 is
        // pad 16, "B01"; bus 32 is pad 31, "B16". For bus 0 this is -1, which the conditional
        // below never turns into a label.
        const int pad = bus - 1;
        const auto expected = bus == 0 ? juce::String ("Main")
                                        : juce::String (pad < 16 ? "A" : "B") + juce::String (pad % 16 + 1).paddedLeft ('0', 2);
        EXPECT_EQ (plugin->getBus (false, bus)->getName(), expected);
        EXPECT_EQ (plugin->getBus (false, bus)->getCurrentLayout(), juce::AudioChannelSet::stereo()) << bus;
    }

    EXPECT_TRUE (plugin->acceptsMidi());
}

TEST_F (Vst3Host, NinetyEightParametersInOrderWithTheirTexts)
{
    // JUCE's VST3 wrapper adds parameters of its own after ours: a bypass, and the hidden
    // MIDI-controller parameters through which VST3 hosts deliver controllers 120 and 123.
    auto params = plugin->getParameters();
    // Fatal, because indices up to 97 are read without another check.
    ASSERT_GE (params.size(), 98);

    for (int pad = 0; pad < 32; ++pad)
    {
        const auto label = juce::String (pad < 16 ? "A" : "B") + juce::String (pad % 16 + 1).paddedLeft ('0', 2);
        // Each pad owns three neighbouring parameters: pad 17 is "B02" at 51, 52 and 53. The last
        // pad ends at 95, which puts the two clipper parameters at 96 and 97.
        EXPECT_EQ (params[3 * pad]->getName (100), label + " Level");
        EXPECT_EQ (params[3 * pad + 1]->getName (100), label + " Mute");
        EXPECT_EQ (params[3 * pad + 2]->getName (100), label + " Solo");
    }

    EXPECT_EQ (params[96]->getName (100), "Soft Clip Drive");
    EXPECT_EQ (params[97]->getName (100), "Soft Mode");

    for (int i = 98; i < params.size(); ++i)
        EXPECT_TRUE (params[i]->getName (100).containsIgnoreCase ("bypass") || params[i]->getName (100).startsWith ("MIDI CC"))
            << params[i]->getName (100);

    auto* level = params[0];
    auto* drive = params[96];
    auto* soft = params[97];

    EXPECT_EQ (level->getText (0.0f, 100), "-inf dB");
    EXPECT_EQ (level->getText (1.0f, 100), "6.0 dB");
    EXPECT_EQ (level->getLabel(), "dB");
    EXPECT_EQ (drive->getText (0.0f, 100), "Off");
    EXPECT_EQ (drive->getText (0.123f, 100), "12.3 %");
    EXPECT_EQ (drive->getText (1.0f, 100), "100 %");
    EXPECT_EQ (soft->getText (0.0f, 100), "Off");
    EXPECT_EQ (soft->getText (1.0f, 100), "Heavy");
    // Four steps put the choices at 0, 1/3, 2/3 and 1 on the normalised scale, so 1.0 above is the
    // last one.
    EXPECT_EQ (soft->getNumSteps(), 4);
    EXPECT_NEAR (level->getDefaultValue(), 0.9f, 0.1f);   // 0 dB sits near the top of the skewed range
}

TEST_F (Vst3Host, ReportsTheClipperLatencyAndRuns)
{
    // The host asks for the latency while it sets the plug-in up, before activating it: the
    // answer must already be right then, not only after a later change notice.
    plugin->enableAllBuses();
    plugin->prepareToPlay (48000.0, 512);
    EXPECT_EQ (plugin->getLatencySamples(), 61);

    juce::AudioBuffer<float> buffer (66, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 127), 0);

    // No kit yet: silence in every block, and nothing that is not a number. Each sample is
    // looked at itself: the min and max behind getMagnitude can pass over a NaN.
    for (int block = 0; block < 8; ++block)
    {
        buffer.clear();
        plugin->processBlock (buffer, midi);

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            int notFinite = 0, notSilent = 0;
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto sample = buffer.getSample (ch, i);
                notFinite += std::isfinite (sample) ? 0 : 1;
                notSilent += sample != 0.0f ? 1 : 0;
            }
            EXPECT_EQ (notFinite, 0) << "block " << block << ", channel " << ch;
            EXPECT_EQ (notSilent, 0) << "block " << block << ", channel " << ch;
        }
    }

    plugin->releaseResources();
}

TEST_F (Vst3Host, StateSurvivesSaveAndRestore)
{
    // These are normalised values, not decibels or percent: 0.375 on the drive reads back as "37.5
    // %" below.
    findParameter (*plugin, "A03 Level")->setValueNotifyingHost (0.25f);
    findParameter (*plugin, "B16 Mute")->setValueNotifyingHost (1.0f);
    findParameter (*plugin, "A01 Solo")->setValueNotifyingHost (1.0f);
    findParameter (*plugin, "Soft Clip Drive")->setValueNotifyingHost (0.375f);
    findParameter (*plugin, "Soft Mode")->setValueNotifyingHost (1.0f);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);
    const auto saved = parameterValues (*plugin);

    auto fresh = loadPlugin();
    ASSERT_NE (fresh, nullptr);
    // Shows that the saved values differ from a fresh instance's, so the match after the restore
    // cannot come from defaults.
    EXPECT_NE (parameterValues (*fresh), saved);
    fresh->setStateInformation (state.getData(), (int) state.getSize());

    const auto restored = parameterValues (*fresh);
    ASSERT_EQ (restored.size(), saved.size());
    // Only the plug-in's own 98 parameters, not the wrapper's. Comparing the texts lets a rounding
    // difference smaller than the shown digits pass.
    for (int i = 0; i < 98; ++i)
        EXPECT_EQ (fresh->getParameters()[i]->getCurrentValueAsText(), plugin->getParameters()[i]->getCurrentValueAsText())
            << fresh->getParameters()[i]->getName (100);
    EXPECT_EQ (findParameter (*fresh, "Soft Mode")->getCurrentValueAsText(), "Heavy");
    EXPECT_EQ (findParameter (*fresh, "Soft Clip Drive")->getCurrentValueAsText(), "37.5 %");

    // Garbage changes nothing.
    const char garbage[] = "not a state at all";
    fresh->setStateInformation (garbage, (int) sizeof (garbage));
    // Same instance before and after, so the raw values must match exactly.
    EXPECT_EQ (parameterValues (*fresh), restored);
}


TEST_F (Vst3Host, TheOneProgramHasAName)
{
    // Validators reject a program list whose program has no name. JUCE's host shows no list
    // with a single program, so the plug-in's unit interface is asked directly.
    auto* component = static_cast<Steinberg::FUnknown*> (plugin->getPlatformSpecificData());
    ASSERT_NE (component, nullptr);
    Steinberg::Vst::IUnitInfo* units = nullptr;
    // On success queryInterface adds a reference, which the release at the end of the test gives
    // back.
    ASSERT_EQ (component->queryInterface (Steinberg::Vst::IUnitInfo::iid, (void**) &units), Steinberg::kResultOk);

    ASSERT_EQ (units->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo list {};
    ASSERT_EQ (units->getProgramListInfo (0, list), Steinberg::kResultOk);
    ASSERT_EQ (list.programCount, 1);

    Steinberg::Vst::String128 name {};
    // The program name is looked up by the list's id, taken from the info above, and not by the
    // list's index.
    ASSERT_EQ (units->getProgramName (list.id, 0, name), Steinberg::kResultOk);
    juce::String text;
    // The name is UTF-16 in a fixed array of 128 units. The bound ends the loop even when no
    // terminator is found.
    for (int i = 0; i < 128 && name[i] != 0; ++i)
        text += (juce::juce_wchar) name[i];
    EXPECT_EQ (text, "ZTR-1");
    units->release();
}
