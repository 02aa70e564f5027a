// A project restored in the built bundle brings its pack's own look: a state whose kit names
// "vol4" or "vol5" opens the editor in that skin. The Vol. 4 and Vol. 5 packs are copies of
// the scenario's Vol. 8 sounds under their own folder names.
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

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

struct SkinHost : testing::Test
{
    std::unique_ptr<juce::AudioPluginInstance> plugin;

    void SetUp() override
    {
        ASSERT_FALSE (displayName().isEmpty()) << "run with --xvfb";
        const auto music = juce::File ("~/Music");
        const auto vol8 = music.getChildFile ("Norvik - Drum Kit Vol. 8");
        ASSERT_TRUE (vol8.isDirectory());
        for (auto name : { "Norvik - Drum Kit Vol. 4", "Norvik - Drum Kit Vol. 5" })
            if (! music.getChildFile (name).isDirectory())
                ASSERT_TRUE (vol8.copyDirectoryTo (music.getChildFile (name)));

        plugin = loadPlugin();
        ASSERT_NE (plugin, nullptr) << bundlePath();
        plugin->prepareToPlay (48000.0, 512);
        pump (200);
    }

    // The window as the host shows it, SMALL (1.5 screen pixels per canvas unit).
    juce::Image editorSnapshot()
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        if (editor == nullptr)
            return {};
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        pump (1500);
        auto snapshot = test::grabScreen (displayName(), editor->getScreenBounds());
        editor.reset();
        pump (100);
        return snapshot;
    }

    void restoreKitOf (const juce::String& packId)
    {
        auto state = stateXml (*plugin);
        ASSERT_NE (state, nullptr);
        auto* kit = state->getChildByName ("Kit");
        ASSERT_NE (kit, nullptr);
        kit->setAttribute ("pack", packId);
        setStateXml (*plugin, *state);
        pump (300);
        auto restored = stateXml (*plugin);
        ASSERT_NE (restored, nullptr);
        ASSERT_NE (restored->getChildByName ("Kit"), nullptr);
        EXPECT_EQ (restored->getChildByName ("Kit")->getStringAttribute ("pack"), packId);
    }
};

// Canvas points, in screen pixels at SMALL: inside the PADS panel left of the pads, and the
// background at the far left.
const juce::Point<int> padsPanel (384, 300), background (6, 300);
}

TEST_F (SkinHost, RestoringAVol4KitShowsTheVol4Skin)
{
    const auto before = editorSnapshot();
    ASSERT_TRUE (before.isValid());
    const juce::Colour green (0xff5d8a52);
    EXPECT_FALSE (near (before.getPixelAt (padsPanel.x, padsPanel.y), green, 16)) << "Vol. 8 starts in its own look";

    restoreKitOf ("vol4");
    const auto after = editorSnapshot();
    ASSERT_TRUE (after.isValid());
    EXPECT_TRUE (near (after.getPixelAt (padsPanel.x, padsPanel.y), green, 10))
        << after.getPixelAt (padsPanel.x, padsPanel.y).toString();
    // The sunset sky: warm, red above blue.
    const auto sky = after.getPixelAt (background.x, background.y);
    EXPECT_GT (sky.getRed(), sky.getBlue() + 80) << sky.toString();
}

TEST_F (SkinHost, RestoringAVol5KitShowsTheVol5Skin)
{
    restoreKitOf ("vol5");
    const auto after = editorSnapshot();
    ASSERT_TRUE (after.isValid());
    // A pale cream panel on pale sand.
    const auto panel = after.getPixelAt (padsPanel.x, padsPanel.y), sand = after.getPixelAt (background.x, background.y);
    EXPECT_TRUE (near (panel, juce::Colour (0xffefe5d5), 8)) << panel.toString();
    EXPECT_TRUE (near (sand, juce::Colour (0xfff0e4cc), 8)) << sand.toString();
}
