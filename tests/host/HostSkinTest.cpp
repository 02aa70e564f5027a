// The pack's own skin through the built bundle: a state whose kit names a pack shows that
// pack's look in a real window on a private X server.
#include "HostSupport.h"
#include "standalone/XScreen.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

using namespace host;

namespace
{
void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

// A small pack of the maker's, one kick, below the Music folder where packs are looked for.
void writePack (const juce::String& folderName)
{
    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                          .getChildFile ("Music").getChildFile (folderName).getChildFile ("Kicks").getChildFile ("Kick 1.wav");
    file.getParentDirectory().createDirectory();
    juce::AudioBuffer<float> kick (2, 4410);
    for (int i = 0; i < kick.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            kick.setSample (c, i, 0.6f * std::sin ((float) i * 0.02f) * std::exp (-(float) i / 800.0f));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 2, 16, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (kick, 0, kick.getNumSamples());
}

// What the window shows at a canvas point (the window opens at SMALL, 1.5 pixels a unit).
juce::Colour shownAt (juce::AudioPluginInstance& plugin, juce::Point<float> canvasPoint)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return {};
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);
    pump (1500);
    const auto image = test::grabScreen (displayName(), editor->getScreenBounds());
    const float scale = (float) editor->getWidth() / 580.0f;
    editor.reset();
    pump (100);
    return image.isValid() ? image.getPixelAt ((int) (canvasPoint.x * scale), (int) (canvasPoint.y * scale)) : juce::Colour();
}

bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) <= 10 && std::abs (a.getGreen() - b.getGreen()) <= 10
        && std::abs (a.getBlue() - b.getBlue()) <= 10;
}

// The screen's glass left of the waveform: a colour of each skin's own.
const juce::Point<float> glassPoint { 30.0f, 150.0f };
}

TEST (SkinHost, StateNamingAPackShowsThatPacksSkin)
{
    ASSERT_FALSE (displayName().isEmpty()) << "run with --xvfb";
    writePack ("Norvik - Drum Kit Vol. 6");
    writePack ("Norvik - Drum Kit Vol. 7");

    const std::pair<const char*, juce::Colour> cases[] { { "vol6", juce::Colour (0xff2c302d) }, { "vol7", juce::Colour (0xff3c4a27) } };
    for (const auto& [pack, glass] : cases)
    {
        auto plugin = loadPlugin();
        ASSERT_NE (plugin, nullptr);
        auto state = stateXml (*plugin);
        ASSERT_NE (state, nullptr);
        auto* kit = state->getChildByName ("Kit");
        ASSERT_NE (kit, nullptr);
        kit->setAttribute ("pack", pack);
        setStateXml (*plugin, *state);
        pump (300);
        ASSERT_EQ (stateXml (*plugin)->getChildByName ("Kit")->getStringAttribute ("pack"), pack);

        const auto shown = shownAt (*plugin, glassPoint);
        EXPECT_TRUE (near (shown, glass)) << pack << ": " << shown.toString();
    }
}

TEST (StarterSkinHost, StarterFallbackOpensInTheStarterSkin)
{
    ASSERT_FALSE (displayName().isEmpty()) << "run with --xvfb";
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (stateXml (*plugin)->getChildByName ("Kit")->getStringAttribute ("pack"), "starter");
    const auto shown = shownAt (*plugin, glassPoint);
    EXPECT_TRUE (near (shown, juce::Colour (0xff0d0b0b))) << shown.toString();
}
