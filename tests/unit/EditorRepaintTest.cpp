#include "core/Parameters.h"
#include "support/DemoPack.h"
#include "support/EditorSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
int colourDistance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
         + std::abs (a.getBlue() - b.getBlue()) + std::abs (a.getAlpha() - b.getAlpha());
}

// Window pixels of a repaint of only this part of the window that show nothing like the same
// place of a whole-window repaint. The renderer may place an edge or a picture copied at a
// half pixel one pixel further when it starts at another pixel, so a pixel counts as the same
// when it matches one of its neighbours.
int pixelsUnlikeTheWholeRepaint (test::EditorAccess& editor, const juce::Image& whole, juce::Rectangle<int> canvasArea)
{
    // The canvas's repaint reaches the window as the smallest pixel rectangle holding the area,
    // taken here from even pixels: the renderer rounds halves to even, so an odd origin moves
    // text by a pixel.
    auto region = canvasArea.toFloat().transformedBy (editor.canvas.getTransform()).getSmallestIntegerContainer();
    region = region.withLeft (region.getX() & ~1).withTop (region.getY() & ~1).getIntersection (editor.getLocalBounds());
    const auto part = editor.createComponentSnapshot (region);

    int unlike = 0;
    for (int y = 0; y < region.getHeight(); ++y)
        for (int x = 0; x < region.getWidth(); ++x)
        {
            const auto shown = part.getPixelAt (x, y);
            auto near = false;
            for (int dy = -1; dy <= 1 && ! near; ++dy)
                for (int dx = -1; dx <= 1 && ! near; ++dx)
                {
                    const auto wx = region.getX() + x + dx, wy = region.getY() + y + dy;
                    near = wx >= 0 && wy >= 0 && wx < whole.getWidth() && wy < whole.getHeight()
                        && colourDistance (shown, whole.getPixelAt (wx, wy)) <= 64;
                }
            unlike += near ? 0 : 1;
        }
    return unlike;
}
}

// Most of the editor's repaints are small parts of the window: whatever each one paints must be
// what a whole-window repaint shows there, in every skin and at every size, or parts of the
// picture (a logo's shadow, a drum's feet) vanish until the next whole repaint. The areas are
// the ones the editor asks for, caught on the canvas (the views' repaints reach it too), as it
// goes about its ticks and the user's clicks.
TEST (EditorRepaint, EveryAreaTheEditorRepaintsShowsWhatAWholeRepaintShows)
{
    test::EditorRig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (rig.waitForLoader());

    struct Step
    {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Step> steps {
        { "a pad selected", [&] { editor.selectPad (9); } },
        { "a pad played", [&] { rig.hit (2); rig.tickAt (rig.now + 33.0); } },
        { "its light gone out", [&] { rig.tickAt (rig.now + 200.0); } },
        { "the level changed", [&] { rig.setValue (params::padLevelId (2), 0.3f); rig.tickAt (rig.now + 33.0); } },
        { "a pad hovered", [&] { editor.pads[7]->onHover (true); } },
        { "muted on the screen", [&] { editor.screen.onLight (ui::Light::mute); } },
        { "the shelf opened", [&] { editor.togglePackShelf(); } },
        { "the shelf closed", [&] { editor.togglePackShelf(); } },
    };

    auto ids = editor.skins->packIds();
    ids.insert (0, "vol8");
    for (const auto& id : ids)
    {
        if (id != "vol8")
        {
            ASSERT_TRUE (rig.processor->switchToPack (test::writePackWithId (rig.shell.music(), id))) << id;
            rig.deliverBroadcasts();
            ASSERT_TRUE (rig.waitForLoader());
        }
        ASSERT_EQ (&editor.skins->currentSkin(), id == "vol8" ? &editor.skins->fallbackSkin() : editor.skins->skinFor (id));

        for (int size : { 0, 2 })
        {
            editor.setWindowSize (size);
            editor.selectPad (5);
            editor.pads[7]->onHover (false);
            auto& probe = test::RepaintProbe::attach (editor.canvas);
            for (const auto& step : steps)
            {
                probe.clear();
                step.act();
                EXPECT_GT (probe.total(), 0) << step.name;
                const auto whole = editor.createComponentSnapshot (editor.getLocalBounds());
                for (const auto& area : probe.areas)
                    EXPECT_EQ (pixelsUnlikeTheWholeRepaint (editor, whole, area), 0)
                        << id << " at " << ui::Editor::windowSizes[(size_t) size].key << ", " << step.name << ": "
                        << area.toString();
            }
            editor.canvas.setCachedComponentImage (nullptr);
        }
    }
}
