#include "support/EditorSupport.h"
#include "ui/skins/StarterSkin.h"
#include "ui/skins/Vol6Skin.h"
#include "ui/skins/Vol7Skin.h"

#include <gtest/gtest.h>

namespace
{
void keep (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("ZTR_SNAPSHOT_DIR", {});
    if (folder.isEmpty())
        return;
    juce::File (folder).createDirectory();
    juce::FileOutputStream out (juce::File (folder).getChildFile (name + ".png"));
    out.setPosition (0);
    out.truncate();
    juce::PNGImageFormat().writeImageToStream (image, out);
}
}

// The whole editor in each of these skins (set ZTR_SNAPSHOT_DIR to keep the pictures).
TEST (PackSkinsInEditor, WholeWindowInEachSkin)
{
    test::EditorRig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (rig.waitForLoader());
    editor.refresh();

    const std::pair<const char*, juce::Colour> skins[] { { "vol6", ui::vol6Wall }, { "vol7", ui::vol7Paper }, { "starter", ui::starterNight } };
    for (const auto& [id, ground] : skins)
    {
        editor.skins->selectPack (id);
        editor.setLookAndFeel (&editor.skins->getLookAndFeel());
        editor.selectPad (5);
        for (int size : { 0, 2 })
        {
            editor.setWindowSize (size);
            const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
            const auto corner = image.getPixelAt (image.getWidth() - 3, image.getHeight() / 2);
            EXPECT_LE (std::abs (corner.getRed() - ground.getRed()) + std::abs (corner.getGreen() - ground.getGreen())
                           + std::abs (corner.getBlue() - ground.getBlue()), 30) << id << " " << corner.toString();
            keep (image, juce::String ("skin-") + id + "-" + juce::String (ui::Editor::windowSizes[(size_t) size].key).toLowerCase());
        }
        editor.togglePackShelf();
        keep (editor.createComponentSnapshot (editor.getLocalBounds()), juce::String ("skin-") + id + "-shelf");
        editor.togglePackShelf();
    }
    editor.setLookAndFeel (nullptr);
}
