#include "support/DemoPack.h"
#include "support/EditorSupport.h"
#include "support/SkinProbe.h"
#include "ui/skins/StarterSkin.h"
#include "ui/skins/Vol2Skin.h"
#include "ui/skins/Vol6Skin.h"
#include "ui/skins/Vol7Skin.h"

#include <gtest/gtest.h>

#include <map>

// The whole editor in every skin, the pixel skin of "vol8" included, at SMALL and LARGE and
// with the pack shelf open. With ZTR_SNAPSHOT_DIR set the pictures are kept there as
// skin-<pack>-small.png, -large.png and -shelf.png (the README's pictures come from here).
TEST (PackSkinsInEditor, WholeWindowInEverySkin)
{
    test::EditorRig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (rig.waitForLoader());
    editor.refresh();

    // Where the window shows only the background (right of the PADS panel), each skin's ground.
    const std::map<juce::String, juce::Colour> grounds { { "vol6", ui::vol6Wall }, { "vol7", ui::vol7Paper }, { "starter", ui::starterNight } };

    auto ids = editor.skins->packIds();
    ids.insert (0, "vol8");
    for (const auto& id : ids)
    {
        // Each pack for real, so that the title and the sounds are its own; the editor follows
        // the switch into the pack's skin.
        if (id != "vol8")
        {
            ASSERT_TRUE (rig.processor->switchToPack (test::writePackWithId (rig.shell.music(), id))) << id;
            rig.deliverBroadcasts();
            ASSERT_TRUE (rig.waitForLoader());
            editor.refresh();
        }
        ASSERT_EQ (&editor.skins->currentSkin(), id == "vol8" ? &editor.skins->fallbackSkin() : editor.skins->skinFor (id));
        editor.selectPad (5);
        for (int size : { 0, 2 })
        {
            editor.setWindowSize (size);
            const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
            if (const auto ground = grounds.find (id); ground != grounds.end())
            {
                const auto shown = image.getPixelAt (image.getWidth() - 3, image.getHeight() / 2);
                EXPECT_LE (std::abs (shown.getRed() - ground->second.getRed()) + std::abs (shown.getGreen() - ground->second.getGreen())
                               + std::abs (shown.getBlue() - ground->second.getBlue()), 30) << id << " " << shown.toString();
            }
            test::keepSnapshot (image, "skin-" + id + "-" + juce::String (ui::Editor::windowSizes[(size_t) size].key).toLowerCase());
        }
        editor.togglePackShelf();
        test::keepSnapshot (editor.createComponentSnapshot (editor.getLocalBounds()), "skin-" + id + "-shelf");
        editor.togglePackShelf();
    }
}

// The open shelf covers the PADS panel: its title, which straddles the panel's top edge in
// Vol. 2, must not peek out above the shelf.
TEST (PackSkinsInEditor, NothingOfThePadsTitleShowsAboveTheOpenShelf)
{
    test::EditorRig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (rig.processor->switchToPack (test::writePackWithId (rig.shell.music(), "vol2")));
    rig.deliverBroadcasts();
    ASSERT_EQ (&editor.skins->currentSkin(), editor.skins->skinFor ("vol2"));

    auto coralAboveTheShelf = [&]
    {
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
        const auto strip = ui::Editor::aboveShelf().toFloat() * editor.scale;
        int coral = 0;
        for (int y = (int) strip.getY(); y < (int) strip.getBottom(); ++y)
            for (int x = (int) strip.getX(); x < (int) strip.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                coral += std::abs (c.getRed() - ui::vol2Coral.getRed()) + std::abs (c.getGreen() - ui::vol2Coral.getGreen())
                             + std::abs (c.getBlue() - ui::vol2Coral.getBlue()) < 30 ? 1 : 0;
            }
        return coral;
    };

    EXPECT_GT (coralAboveTheShelf(), 20) << "the tab reaches above the panel while the pads show";
    editor.togglePackShelf();
    ASSERT_TRUE (editor.shelf.isVisible());
    EXPECT_EQ (coralAboveTheShelf(), 0);
    editor.togglePackShelf();
    EXPECT_GT (coralAboveTheShelf(), 20);
}

// The Vol. 6 pictures are painted by the canvas, under its child views: none may lie under a
// view the editor shows (the shelf, shown only while choosing a pack, covers the PADS panel).
TEST (PackSkinsInEditor, Vol6PicturesLieBesideEveryShownView)
{
    test::EditorRig rig;
    auto& editor = rig.open();
    for (int bank = 0; bank < 2; ++bank)
    {
        editor.selectBank (bank);
        int views = 0;
        for (auto* child : editor.canvas.getChildren())
        {
            if (! child->isVisible() || child == &editor.shelf)
                continue;
            ++views;
            // Views leave the last unit of their bounds clear (a pad its last two).
            const auto drawn = child->getBounds().toFloat().withTrimmedRight (1.0f).withTrimmedBottom (1.0f);
            for (const auto& picture : ui::vol6Pictures)
                EXPECT_FALSE (picture.place.intersects (drawn))
                    << picture.name << " under " << child->getName() << " " << child->getBounds().toString();
        }
        EXPECT_GE (views, 16 + 11 + 2 + 1) << "the shown pads, buttons, knobs and the screen";
    }
}
