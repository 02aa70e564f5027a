// The packs' own skins in the built bundle: a home folder with Vol. 1, Vol. 2 and Vol. 3
// installed beside Vol. 8, and the editor in a real window on a private X server.
#include "HostSupport.h"
#include "standalone/XScreen.h"

#include <gtest/gtest.h>

using namespace host;

namespace
{
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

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
}

TEST (SkinHost, RestoringAKitOfAnInstalledVolumeShowsThatVolumesSkin)
{
    ASSERT_FALSE (displayName().isEmpty()) << "run with --xvfb";
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr) << bundlePath();
    plugin->prepareToPlay (48000.0, 512);
    pump (200);

    const auto pixel = openAndGrab (*plugin, "vol8");
    ASSERT_TRUE (pixel.isValid());

    // The ground of each skin, seen in the bottom left corner of the window.
    struct Case { const char* id; juce::Colour ground; int tolerance; };
    const Case cases[] { { "vol1", juce::Colour (0xff5f7961), 24 }, { "vol2", juce::Colour (0xff0b0b0b), 2 },
                         { "vol3", juce::Colour (0xffe8e8e1), 2 } };
    for (const auto& c : cases)
    {
        auto state = stateXml (*plugin);
        ASSERT_NE (state, nullptr);
        auto* kit = state->getChildByName ("Kit");
        ASSERT_NE (kit, nullptr);
        kit->setAttribute ("pack", c.id);
        setStateXml (*plugin, *state);
        pump (200);
        EXPECT_EQ (stateXml (*plugin)->getChildByName ("Kit")->getStringAttribute ("pack"), c.id) << "switched to the pack";

        const auto shown = openAndGrab (*plugin, c.id);
        ASSERT_TRUE (shown.isValid()) << c.id;
        ASSERT_EQ (shown.getBounds(), pixel.getBounds());
        EXPECT_GT (differingShare (shown, pixel), 0.5) << c.id << " is drawn in a skin of its own";
        const auto ground = shown.getPixelAt (3, shown.getHeight() - 3);
        EXPECT_TRUE (near (ground, c.ground, c.tolerance)) << c.id << ": " << ground.toDisplayString (false);
    }
    plugin->releaseResources();
}
