// Loads the built ZTR-1.vst3 through JUCE's VST3 hosting, the way a host does.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
juce::String bundlePath;

std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundlePath);

    if (types.isEmpty())
        return {};

    juce::String error;
    return format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
}
}

TEST (Vst3Host, FindsOneInstrument)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundlePath);

    ASSERT_EQ (types.size(), 1);
    EXPECT_EQ (types[0]->name, "ZTR-1");
    EXPECT_EQ (types[0]->manufacturerName, "Norvik");
    EXPECT_TRUE (types[0]->isInstrument);
    EXPECT_EQ (types[0]->version, "1.0.0");
    EXPECT_TRUE (types[0]->category.contains ("Drum")) << types[0]->category;
}

TEST (Vst3Host, Loads)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    for (int i = 1; i < argc; ++i)
        if (juce::String (argv[i]).startsWith ("--bundle="))
            bundlePath = juce::String (argv[i]).fromFirstOccurrenceOf ("=", false, false);

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
