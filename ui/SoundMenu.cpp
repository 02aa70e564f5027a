#include "ui/EditorMenus.h"

namespace ui
{
void Editor::showSoundMenu (int pad, juce::Component& target)
{
    const auto kit = kitModel.currentKit();
    const auto currentKey = pad >= 0 && pad < numPads ? kit.sounds[(size_t) pad] : juce::String();
    auto built = buildSoundMenu (pack.categories(), currentKey, &skins->getLookAndFeel());

    editormenus::show (*this, std::move (built.menu), target, [pad, keys = built.keys] (Editor& e, int id)
    {
        e.onSoundChosen (id, pad, *keys);
    });
}

void Editor::onSoundChosen (int id, int pad, const juce::StringArray& keys)
{
    if (id <= 0)
        return;

    // "Find my packs..." follows the last sound, so no sound can share its id.
    if (id == keys.size() + 1)
    {
        choosePacksFolder();
        return;
    }

    // A key the pack no longer holds (it switched while the menu was open) is ignored there.
    kitModel.setPadSound (pad, keys[id - 1]);
}
}
