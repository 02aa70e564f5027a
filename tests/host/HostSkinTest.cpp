// The packs' own skins through the built bundle: a state whose kit names an installed pack
// shows that pack's look in a real window on a private X server. Vol. 1 to 3 are installed
// by the scenario; the test writes the others itself.
#include "HostSupport.h"
#include "standalone/XScreen.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

using namespace host;

namespace
{
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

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

// The editor shown in a window and grabbed from the X server; ZTR_SNAPSHOT_DIR keeps a PNG.
juce::Image openAndGrab (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return {};
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);
    pump (1500);
    auto image = test::grabScreen (displayName(), editor->getScreenBounds());

    const auto folder = juce::SystemStats::getEnvironmentVariable ("ZTR_SNAPSHOT_DIR", {});
    if (folder.isNotEmpty() && image.isValid())
    {
        const auto file = juce::File (folder).getChildFile ("host-skin-" + name + ".png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
    editor.reset();
    pump (100);
    return image;
}

double differingShare (const juce::Image& a, const juce::Image& b)
{
    int differing = 0, total = 0;
    for (int y = 0; y < a.getHeight(); y += 2)
        for (int x = 0; x < a.getWidth(); x += 2, ++total)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return total > 0 ? (double) differing / total : 0.0;
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// What the window shows at a canvas point.
juce::Colour shownAt (const juce::Image& window, juce::Point<float> canvasPoint)
{
    const float scale = (float) window.getWidth() / 580.0f;
    return window.getPixelAt ((int) (canvasPoint.x * scale), (int) (canvasPoint.y * scale));
}

// Places where each skin shows a colour of its own.
const juce::Point<float> groundPoint { 2.0f, 358.0f }; // the bottom left corner of the ground
const juce::Point<float> glassPoint { 30.0f, 150.0f }; // the screen's glass left of the waveform
const juce::Point<float> padsPanelPoint { 256.0f, 200.0f }; // inside the PADS panel, left of the pads
}

TEST (SkinHost, RestoringAKitOfAnInstalledPackShowsThatPacksSkin)
{
    ASSERT_FALSE (displayName().isEmpty()) << "run with --xvfb";
    for (auto volume : { 4, 5, 6, 7 })
        writePack ("Norvik - Drum Kit Vol. " + juce::String (volume));

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr) << bundlePath();
    plugin->prepareToPlay (48000.0, 512);
    pump (200);

    const auto pixel = openAndGrab (*plugin, "vol8");
    ASSERT_TRUE (pixel.isValid());

    struct Case { const char* id; juce::Point<float> at; juce::Colour colour; int tolerance; };
    const Case cases[] { { "vol1", groundPoint, juce::Colour (0xff5f7961), 24 },
                         { "vol2", groundPoint, juce::Colour (0xff0b0b0b), 2 },
                         { "vol3", groundPoint, juce::Colour (0xffe8e8e1), 2 },
                         { "vol4", padsPanelPoint, juce::Colour (0xff5d8a52), 10 },
                         { "vol5", padsPanelPoint, juce::Colour (0xffefe5d5), 8 },
                         { "vol6", glassPoint, juce::Colour (0xff2c302d), 10 },
                         { "vol7", glassPoint, juce::Colour (0xff3c4a27), 10 } };
    for (const auto& c : cases)
    {
        auto state = stateXml (*plugin);
        ASSERT_NE (state, nullptr);
        auto* kit = state->getChildByName ("Kit");
        ASSERT_NE (kit, nullptr);
        kit->setAttribute ("pack", c.id);
        setStateXml (*plugin, *state);
        pump (300);
        EXPECT_EQ (stateXml (*plugin)->getChildByName ("Kit")->getStringAttribute ("pack"), c.id) << "switched to the pack";

        const auto shown = openAndGrab (*plugin, c.id);
        ASSERT_TRUE (shown.isValid()) << c.id;
        ASSERT_EQ (shown.getBounds(), pixel.getBounds());
        EXPECT_GT (differingShare (shown, pixel), 0.5) << c.id << " is drawn in a skin of its own";
        const auto colour = shownAt (shown, c.at);
        EXPECT_TRUE (near (colour, c.colour, c.tolerance)) << c.id << ": " << colour.toDisplayString (false);
    }
    plugin->releaseResources();
}

TEST (StarterSkinHost, StarterFallbackOpensInTheStarterSkin)
{
    ASSERT_FALSE (displayName().isEmpty()) << "run with --xvfb";
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (stateXml (*plugin)->getChildByName ("Kit")->getStringAttribute ("pack"), "starter");
    const auto shown = openAndGrab (*plugin, "starter");
    ASSERT_TRUE (shown.isValid());
    const auto colour = shownAt (shown, glassPoint);
    EXPECT_TRUE (near (colour, juce::Colour (0xff0d0b0b), 10)) << colour.toDisplayString (false);
}
