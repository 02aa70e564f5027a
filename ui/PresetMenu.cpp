#include "ui/MenuBuilders.h"

#include "kit/Presets.h"

namespace ui
{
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

    if (rows.empty())
        menu.addItem (presetIds::noneSaved, "(none saved yet)", false, false);

    for (size_t i = 0; i < rows.size(); ++i)
        menu.addItem (presetIds::firstPreset + (int) i, rows[i].text, true, rows[i].ticked);

    menu.addSeparator();
    menu.addItem (presetIds::savePreset, "Save Preset...");
    menu.addItem (presetIds::showFolder, "Show Presets Folder");
    return menu;
}
}
