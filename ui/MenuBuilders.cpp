/*
 * Turns editor data into message texts, box options and popup menus without showing any of them.
 * The menus carry their meaning in item ids, which the caller has to map back: through keys for
 * sounds, by subtracting firstPreset for presets, and by subtracting 1 for Soft Mode and window
 * sizes. Usable ids start at 1 because a popup menu answers 0 when it is dismissed. A change to
 * the numbering here must therefore be matched wherever a result is read.
 */
#include "ui/MenuBuilders.h"

#include "core/Parameters.h"
#include "kit/Presets.h"

#include <cmath>

namespace ui
{
namespace
{
juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}
}

Message vol8RefusedMessage (const juce::File& folder)
{
    return { juce::MessageBoxIconType::WarningIcon, "Not the Vol. 8 folder",
             quoted (folder.getFileName()) + " isn't Norvik's Drum Kit Vol. 8.\n"
                 "Choose the \"Norvik - Drum Kit Vol. 8\" folder (or its \"One Shots\" folder)." };
}

Message packsFoundMessage (const juce::StringArray& titles)
{
    return { juce::MessageBoxIconType::InfoIcon, "Packs found",
             "Found " + titles.joinIntoString (", ") + ".\nOpen PACKS to play them." };
}

Message noPacksFoundMessage (const juce::File& folder)
{
    return { juce::MessageBoxIconType::WarningIcon, "No packs found",
             "No Norvik Drum Kit (Vol. 1-8) in " + quoted (folder.getFileName()) + " or the folders inside it." };
}

Message packNotFoundMessage (const juce::String& packId)
{
    // Only the id is known here, so it is passed as the title too.
    return { juce::MessageBoxIconType::WarningIcon, "Pack not found",
             "Norvik's " + library::packDisplayTitle (packId, packId)
                 + " wasn't found on this computer. If it's in another folder, show ZTR-1 where: SOUND... > Find my packs..." };
}

Message couldNotSaveMessage (const juce::File& presetsFolder)
{
    return { juce::MessageBoxIconType::WarningIcon, "Couldn't Save",
             "The preset couldn't be written to:\n" + presetsFolder.getFullPathName() };
}

Message couldNotOpenLinkMessage (const juce::String& link)
{
    return { juce::MessageBoxIconType::WarningIcon, "Couldn't Open the Page",
             "ZTR-1 couldn't start a web browser. The page is at:\n" + link };
}

Message couldNotShowFolderMessage (const juce::File& folder)
{
    return { juce::MessageBoxIconType::WarningIcon, "Couldn't Show the Folder",
             "ZTR-1 couldn't start a file browser. The folder is:\n" + folder.getFullPathName() };
}

Message unreadableFolderMessage (const juce::String& shownPath)
{
    return { juce::MessageBoxIconType::WarningIcon, "Folder name not readable",
             "ZTR-1 can't read the name of the folder you chose, or of a folder it's in:\n" + shownPath
                 + "\nRename the folder with the odd character (shown as " + juce::String::charToString ((juce::juce_wchar) 0xfffd)
                 + "), then choose it again." };
}

juce::MessageBoxOptions okBoxOptions (const Message& message, juce::Component* associated)
{
    return juce::MessageBoxOptions()
        .withIconType (message.icon)
        .withTitle (message.title)
        .withMessage (message.text)
        .withButton ("OK")
        .withAssociatedComponent (associated);
}

// A caller tells the two buttons apart by their position, so swapping them would exchange the
// meaning of the answers.
juce::MessageBoxOptions replacePresetOptions (const juce::String& name, juce::Component* associated)
{
    return juce::MessageBoxOptions()
        .withIconType (juce::MessageBoxIconType::QuestionIcon)
        .withTitle ("Replace Preset?")
        .withMessage ("A preset called " + quoted (name) + " already exists.")
        .withButton ("Replace")
        .withButton ("Cancel")
        .withAssociatedComponent (associated);
}

// One counter runs through all submenus, because the menu answers with an id alone and not with
// the submenu it came from. Categories of two and three sounds get ids 1 to 2 and 3 to 5, and
// "Find my packs..." gets 6; without sounds it gets 1. An empty currentKey ticks nothing.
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
            // Added before the id is taken, so the size is already the new item's id and the first
            // one is 1, not 0.
            keys->add (key);
            submenu.addItem (keys->size(), library::soundName (key), true, currentKey.isNotEmpty() && key == currentKey);
        }

        // A category without sounds stays in the menu but can't be opened. The one holding the
        // current sound is ticked, so it can be found from the top level.
        result.menu.addSubMenu (library::categoryLabel (category.name), submenu, ! category.sounds.isEmpty(), juce::Image(),
                                currentCategory.isNotEmpty() && category.name == currentCategory);
    }

    result.findPacksId = keys->size() + 1;
    result.menu.addSeparator();
    result.menu.addItem (result.findPacksId, "Find my packs...");
    // Moved last, since the ids above are counted from it. Shared ownership lets a menu callback
    // keep the keys after this SoundMenu has gone.
    result.keys = std::move (keys);
    return result;
}

// Rows keep the order of files, and buildPresetMenu numbers them by position. The pack is compared
// before the name, so a preset "Dry" of another pack isn't ticked while this pack's own "Dry" is
// playing.
std::vector<PresetRow> presetRows (const juce::Array<juce::File>& files, const juce::String& currentPackId,
                                   const juce::String& presetName)
{
    std::vector<PresetRow> rows;

    for (const auto& file : files)
    {
        const auto packId = kit::packOfPresetFile (file);
        const auto stem = file.getFileNameWithoutExtension();

        if (packId != currentPackId)
            rows.push_back ({ file, stem + "  " + library::packDisplayTitle (packId, packId), false });
        else
            rows.push_back ({ file, stem, stem == presetName });
    }

    return rows;
}

juce::PopupMenu buildPresetMenu (const std::vector<PresetRow>& rows, juce::LookAndFeel* lookAndFeel)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);

    menu.addItem (presetIds::defaultKit, "Default Kit");
    menu.addSectionHeader ("MY PRESETS");

    // Disabled, with a negative id that can't be mistaken for a row.
    if (rows.empty())
        menu.addItem (presetIds::noneSaved, "(none saved yet)", false, false);

    // Presets take the ids from 4 up, above the fixed ones, so their number is open-ended. The
    // third row has i = 2 and id 6, and 6 - firstPreset leads back to row 2.
    for (size_t i = 0; i < rows.size(); ++i)
        menu.addItem (presetIds::firstPreset + (int) i, rows[i].text, true, rows[i].ticked);

    menu.addSeparator();
    menu.addItem (presetIds::savePreset, "Save Preset...");
    menu.addItem (presetIds::showFolder, "Show Presets Folder");
    return menu;
}

juce::PopupMenu buildSoftMenu (int currentLevel, juce::LookAndFeel* lookAndFeel)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);
    menu.addSectionHeader ("SOFT MODE");

    for (int i = 0; i < params::softModeChoices.size(); ++i)
    {
        auto text = params::softModeChoices[i].toUpperCase();

        // The first level stands without a number. Level 2 has "  (2)" after its name and the item
        // id 3.
        if (i >= 1)
            text << "  (" << i << ")";

        menu.addItem (i + 1, text, true, i == currentLevel);
    }

    return menu;
}

// Rounds to the nearest level and then clamps: 1.6 gives 2, -0.7 rounds to -1 and gives 0, and 9
// gives the last level. NaN and infinity are caught first, because std::lround has no defined
// result for them.
int softLevelOf (float rawValue) noexcept
{
    if (! std::isfinite (rawValue))
        return 0;

    return (int) juce::jlimit (0L, (long) params::softModeChoices.size() - 1, std::lround (rawValue));
}

juce::PopupMenu buildSizeMenu (const std::vector<SizeRow>& rows, int currentIndex, juce::LookAndFeel* lookAndFeel)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);
    menu.addSectionHeader ("WINDOW SIZE");

    // The id is the row's index plus 1, while currentIndex counts from 0. An index outside rows,
    // such as -1, ticks nothing.
    for (size_t i = 0; i < rows.size(); ++i)
        menu.addItem ((int) i + 1, rows[i].key + "   " + juce::String (rows[i].width) + " x " + juce::String (rows[i].height),
                      true, (int) i == currentIndex);

    return menu;
}
}
