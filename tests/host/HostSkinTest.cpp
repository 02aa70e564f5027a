// The packs' own skins through the built bundle: a state whose kit names an installed pack
// shows that pack's look in a real window on a private X server, and plays that kit. Vol. 1
// to 3 are installed by the scenario; the test writes the others itself, and two tones into each.
#include "HostSupport.h"

#include <gtest/gtest.h>

using namespace host;

namespace
{
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Two tones in each volume's pack, below the Music folder where packs are looked for: a small
// pack of the maker's, or beside the sounds of one the scenario copied. Their pitches differ
// from volume to volume, so a pad playing one tells which pack's sound it is.
const juce::String toneKick = "Kicks/Sine Kick.wav", toneSnare = "Snares/Sine Snare.wav";
double kickHz (int volume) { return 200.0 + 50.0 * volume; }
double snareHz (int volume) { return 1000.0 + 200.0 * volume; }

void writeTones (int volume)
{
    const auto pack = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                          .getChildFile ("Music/Norvik - Drum Kit Vol. " + juce::String (volume));
    ASSERT_TRUE (writeTone (pack.getChildFile (toneKick), kickHz (volume)));
    ASSERT_TRUE (writeTone (pack.getChildFile (toneSnare), snareHz (volume)));
}

// The editor shown in a window and grabbed from the X server; ZTR_SNAPSHOT_DIR keeps a PNG.
juce::Image openAndGrab (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return {};
    auto image = showAndGrab (*editor);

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

TEST (SkinHost, RestoringAKitOfAnInstalledPackShowsThatPacksSkinAndPlaysTheKit)
{
    ASSERT_FALSE (displayName().isEmpty()) << "run with --xvfb";
    for (int volume = 1; volume <= 7; ++volume)
        writeTones (volume);

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr) << bundlePath();
    plugin->enableAllBuses();
    plugin->prepareToPlay (48000.0, 512);
    ASSERT_TRUE (noteSounds (*plugin, 36));

    const auto pixel = openAndGrab (*plugin, "vol8");
    ASSERT_TRUE (pixel.isValid());

    struct Case { int volume; juce::Point<float> at; juce::Colour colour; int tolerance; };
    const Case cases[] { { 1, groundPoint, juce::Colour (0xff5f7961), 24 },
                         { 2, groundPoint, juce::Colour (0xff0b0b0b), 2 },
                         { 3, groundPoint, juce::Colour (0xffe8e8e1), 2 },
                         { 4, padsPanelPoint, juce::Colour (0xff5d8a52), 10 },
                         { 5, padsPanelPoint, juce::Colour (0xffefe5d5), 8 },
                         { 6, glassPoint, juce::Colour (0xff2c302d), 10 },
                         { 7, glassPoint, juce::Colour (0xff3c4a27), 10 } };
    for (const auto& c : cases)
    {
        const auto id = "vol" + juce::String (c.volume);
        const auto kick = kickHz (c.volume), snare = snareHz (c.volume);
        SCOPED_TRACE (id);

        // Switched to the pack: its kit plays, a snare on A01, where no default kit puts one.
        ASSERT_TRUE (restoreKit (*plugin, id, { { 0, toneSnare }, { 1, toneKick } }));
        ASSERT_NEAR (padPitch (*plugin, 36, snare), snare, 0.05 * snare) << "pad A01 after the switch";
        ASSERT_NEAR (padPitch (*plugin, 37, kick), kick, 0.05 * kick) << "pad A02 after the switch";

        const auto shown = openAndGrab (*plugin, id);
        ASSERT_TRUE (shown.isValid());
        ASSERT_EQ (shown.getBounds(), pixel.getBounds());
        EXPECT_GT (differingShare (shown, pixel), 0.5) << id << " is drawn in a skin of its own";
        const auto colour = shownAt (shown, c.at);
        EXPECT_TRUE (near (colour, c.colour, c.tolerance)) << id << ": " << colour.toDisplayString (false);

        // Another kit of the pack that now plays.
        ASSERT_TRUE (restoreKit (*plugin, id, { { 0, toneSnare }, { 1, toneSnare } }));
        ASSERT_NEAR (padPitch (*plugin, 36, snare), snare, 0.05 * snare) << "pad A01 after the reload";
        ASSERT_NEAR (padPitch (*plugin, 37, snare), snare, 0.05 * snare) << "pad A02 after the reload";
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
