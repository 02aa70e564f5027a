// The images skins render for themselves: kept only for the skin shown and the scale it is
// shown at, and keyed by what they show.
#include "support/EditorSupport.h"
#include "support/SkinProbe.h"
#include "support/SkinScenes.h"
#include "ui/skins/PackSkins.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace
{
constexpr float large = 2.5f;

test::Canvas paintScene (ui::Skin& skin, test::CanvasScene& scene)
{
    return test::render ({ 0, 0, test::canvasWidth, test::canvasHeight }, large, [&] (juce::Graphics& g) { scene.paint (skin, g); });
}
}

// Every skin, the pixel skin ("vol8") among them: those that cache hold images once a canvas
// is painted, none once another skin is made current, and draw the same when they come back.
TEST (SkinCaches, TheSkinLeftHoldsNoImageAndDrawsTheSameOnItsReturn)
{
    ui::PackSkins skins;
    test::CanvasScene scene;
    const juce::StringArray drawnDirectly { "vol6", "vol8" };

    auto ids = skins.packIds();
    ids.add ("vol8");
    for (int i = 0; i < ids.size(); ++i)
    {
        const auto& id = ids[i];
        skins.selectPack (id);
        auto& skin = skins.currentSkin();
        const auto before = paintScene (skins, scene);
        if (drawnDirectly.contains (id))
            EXPECT_EQ (skin.cachedLayers(), 0u) << id;
        else
            EXPECT_GT (skin.cachedLayers(), 0u) << id;

        ASSERT_TRUE (skins.selectPack (ids[(i + 1) % ids.size()])) << id;
        EXPECT_EQ (skin.cachedLayers(), 0u) << id;

        skins.selectPack (id);
        EXPECT_EQ (paintScene (skins, scene).differenceBounds (before), juce::Rectangle<float>()) << id;
    }
}

// The editor releases the shown skin's images whenever the device pixels per canvas unit
// change (by the size menu, a display of another scale, the host's scale) and when it shows
// another pack's skin.
TEST (SkinCaches, TheEditorKeepsNoImageOfAScaleOrSkinItLeft)
{
    test::EditorRig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (rig.usePackWithId ("vol5"));
    auto& shown = *editor.skins->skinFor ("vol5");
    ASSERT_EQ (&editor.skins->currentSkin(), &shown);

    const std::pair<const char*, std::function<void()>> changes[] {
        { "window size", [&] { editor.onSizeChosen (3); } },
        // LARGE on it keeps the canvas's scale and doubles the pixels.
        { "display scale", [&]
          {
              rig.services.display = ui::DisplayInfo { 2.0, { 0, 0, 6000, 4000 } };
              for (int t = 0; t < 30; ++t)
                  rig.tickAt (rig.now + 33.0);
          } },
        { "host scale", [&] { editor.setScaleFactor (1.25f); } },
        { "pack", [&] { ASSERT_TRUE (rig.usePackWithId ("vol4")); } },
    };
    for (const auto& [change, apply] : changes)
    {
        editor.createComponentSnapshot (editor.getLocalBounds());
        ASSERT_GT (shown.cachedLayers(), 0u) << change;
        apply();
        EXPECT_EQ (shown.cachedLayers(), 0u) << change;
    }
    EXPECT_EQ (&editor.skins->currentSkin(), editor.skins->skinFor ("vol4"));
}

// A whole pad's layer is keyed by what the pad shows: another waveform (a shuffled sound) needs
// a layer of its own where the pad draws it (Vol. 5) and none where it does not (Vol. 4).
TEST (SkinCaches, APadsLayerIsKeyedByWhatThePadShows)
{
    ui::PackSkins skins;
    for (auto [id, drawsWaveform] : { std::pair { "vol4", false }, std::pair { "vol5", true } })
    {
        auto& skin = *skins.skinFor (id);
        auto drawPad = [&] (const ui::PadLook& look)
        {
            test::render ({ 0, 0, 72, 70 }, large, [&] (juce::Graphics& g) { skin.drawPad (g, { 2, 2, 67, 64 }, look); });
            return skin.cachedLayers();
        };

        ui::PadLook look;
        look.number = 3;
        look.noteName = "D1";
        look.waveform = test::samplePeaks (200);
        const auto first = drawPad (look);

        auto shuffled = look;
        shuffled.waveform = test::samplePeaks (150);
        EXPECT_EQ (drawPad (shuffled), first + (drawsWaveform ? 1 : 0)) << id;

        auto selected = shuffled;
        selected.selected = true;
        EXPECT_GT (drawPad (selected), first + (drawsWaveform ? 1 : 0)) << id;
    }
}
