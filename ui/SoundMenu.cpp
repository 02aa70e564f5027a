#include "ui/MenuBuilders.h"

namespace ui
{
SoundMenu buildSoundMenu (const std::vector<library::Category>& categories, const juce::String& currentKey,
                          juce::LookAndFeel* lookAndFeel)
{
    auto keys = std::make_shared<juce::StringArray>();
    const auto currentCategory = currentKey.isEmpty() ? juce::String() : library::categoryOf (currentKey);

    SoundMenu result;
    result.menu.setLookAndFeel (lookAndFeel);

    for (const auto& category : categories)
    {
        juce::PopupMenu submenu;
        submenu.setLookAndFeel (lookAndFeel);

        for (const auto& key : category.sounds)
        {
            keys->add (key);
            submenu.addItem (keys->size(), library::soundName (key), true, currentKey.isNotEmpty() && key == currentKey);
        }

        result.menu.addSubMenu (library::categoryLabel (category.name), submenu, ! category.sounds.isEmpty(), juce::Image(),
                                currentCategory.isNotEmpty() && category.name == currentCategory);
    }

    result.findPacksId = keys->size() + 1;
    result.menu.addSeparator();
    result.menu.addItem (result.findPacksId, "Find my packs...");
    result.keys = std::move (keys);
    return result;
}
}
