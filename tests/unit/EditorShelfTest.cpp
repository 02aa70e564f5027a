#include "kit/KitState.h"
#include "kit/Presets.h"
#include "support/DemoPack.h"
#include "support/EditorSupport.h"
#include "support/MenuLines.h"
#include "ui/MenuBuilders.h"

#include <gtest/gtest.h>

namespace
{
const ui::PackCardLook* cardFor (const std::vector<ui::PackCardLook>& cards, const juce::String& id)
{
    for (const auto& card : cards)
        if (card.id == id)
            return &card;
    return nullptr;
}

// The presets folder is the data folder's, shared by every test of the run.
struct PresetsFolderCleared
{
    PresetsFolderCleared() { kit::presetsFolder().deleteRecursively(); }
    ~PresetsFolderCleared() { kit::presetsFolder().deleteRecursively(); }
};
}

// The shelf stays open while a preset of another pack is loaded from the preset menu. Its cards
// then follow the pack that plays, and a pick asks which pack plays now: the card of the new
// pack keeps its kit and history, the card of the old one switches back to it.
TEST (EditorShelf, PicksFollowThePackThatPlaysNowNotTheOneThatPlayedWhenTheShelfOpened)
{
    const PresetsFolderCleared cleared;
    test::EditorRig rig;
    test::writeStarterPack (rig.shell.music());
    auto& editor = rig.open();
    auto& model = rig.processor->getKitModel();

    // A starter preset with sounds of its own, then Vol. 8 with a kit of its own.
    ASSERT_TRUE (rig.processor->selectPack ("starter"));
    model.shuffleKit();
    const auto starterPreset = model.currentKit();
    ASSERT_TRUE (kit::savePresetFile (editor.presetsFolder,
                                      kit::KitState::capture ("Night", model, rig.processor->getParameterTree())));
    ASSERT_TRUE (rig.processor->selectPack ("vol8"));
    rig.deliverBroadcasts();
    model.shuffleKit();
    rig.deliverBroadcasts();

    editor.togglePackShelf();
    ASSERT_TRUE (editor.shelf.isVisible());
    const auto cardsWhenOpened = editor.shelf.getCards();
    ASSERT_TRUE (cardFor (cardsWhenOpened, "vol8")->playing);
    ASSERT_FALSE (cardFor (cardsWhenOpened, "starter")->playing);

    editor.showPresetMenu();
    ASSERT_EQ (test::menuLines (rig.services.menus.back().menu)[2], "4 Night  STARTER KIT");
    rig.services.menus.back().onResult (ui::presetIds::firstPreset);
    rig.deliverBroadcasts();
    ASSERT_EQ (rig.processor->getPack().id(), "starter");
    ASSERT_TRUE (model.currentKit().hasSameSounds (starterPreset));
    ASSERT_TRUE (model.canUndo());

    // The open shelf shows the switch.
    ASSERT_TRUE (editor.shelf.isVisible());
    EXPECT_TRUE (cardFor (editor.shelf.getCards(), "starter")->playing);
    EXPECT_FALSE (cardFor (editor.shelf.getCards(), "vol8")->playing);

    // Cards picked as they were when the shelf opened.
    editor.onPackPicked (*cardFor (cardsWhenOpened, "starter"));
    EXPECT_FALSE (editor.shelf.isVisible());
    EXPECT_EQ (rig.processor->getPack().id(), "starter");
    EXPECT_TRUE (model.currentKit().hasSameSounds (starterPreset)) << "the loaded preset's kit stays";
    EXPECT_TRUE (model.canUndo()) << "and so does its history";
    EXPECT_EQ (model.presetName(), "Night");

    editor.togglePackShelf();
    editor.onPackPicked (*cardFor (cardsWhenOpened, "vol8"));
    EXPECT_EQ (rig.processor->getPack().id(), "vol8");
    EXPECT_TRUE (rig.services.messageBoxes.empty());
}
