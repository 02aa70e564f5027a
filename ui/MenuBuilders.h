#pragma once

#include "library/Pack.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

// The editor's popup menus and message boxes, built from the data they show, so that what
// they hold can be read back without showing them.
namespace ui
{
// Sound menu: one submenu per category, its sounds numbered 1 to N in menu order, then
// "Find my packs..." with the id N + 1, which no sound of this menu can have.
struct SoundMenu
{
    juce::PopupMenu menu;
    std::shared_ptr<const juce::StringArray> keys; // entry id - 1 is the key of item id
    int findPacksId = 1;
};

SoundMenu buildSoundMenu (const std::vector<library::Category>& categories, const juce::String& currentKey,
                          juce::LookAndFeel* lookAndFeel);

// Preset menu ids.
namespace presetIds
{
constexpr int defaultKit = 1;
constexpr int savePreset = 2;
constexpr int showFolder = 3;
constexpr int firstPreset = 4;
constexpr int noneSaved = -1;
}

struct PresetRow
{
    juce::File file;
    juce::String text;
    bool ticked = false;
};

// One row per preset file: a preset of another pack carries that pack's title and is never
// ticked; one of this pack is ticked when its file name is the kit's preset name.
std::vector<PresetRow> presetRows (const juce::Array<juce::File>& files, const juce::String& currentPackId,
                                   const juce::String& presetName);

juce::PopupMenu buildPresetMenu (const std::vector<PresetRow>& rows, juce::LookAndFeel* lookAndFeel);

// Soft Mode menu: ids 1 to 4 for Off to Heavy.
juce::PopupMenu buildSoftMenu (int currentLevel, juce::LookAndFeel* lookAndFeel);
// The Soft Mode a raw "soft_level" value stands for, 0 to 3.
int softLevelOf (float rawValue) noexcept;

// Window-size menu: ids 1 to 3; each row shows its key and the pixel size it would give.
struct SizeRow
{
    juce::String key;
    int width = 0;
    int height = 0;
};

juce::PopupMenu buildSizeMenu (const std::vector<SizeRow>& rows, int currentIndex, juce::LookAndFeel* lookAndFeel);

// A message box with the one button "OK".
struct Message
{
    juce::MessageBoxIconType icon = juce::MessageBoxIconType::InfoIcon;
    juce::String title;
    juce::String text;
};

Message vol8RefusedMessage (const juce::File& folder);
Message packsFoundMessage (const juce::StringArray& titles);
Message noPacksFoundMessage (const juce::File& folder);
Message packNotFoundMessage (const juce::String& packId);
Message couldNotSaveMessage (const juce::File& presetsFolder);
Message couldNotOpenLinkMessage (const juce::String& link);
Message couldNotShowFolderMessage (const juce::File& folder);
// A chooser program answered with a path that isn't UTF-8; shownPath marks each unreadable byte.
Message unreadableFolderMessage (const juce::String& shownPath);

juce::MessageBoxOptions okBoxOptions (const Message& message, juce::Component* associated);
juce::MessageBoxOptions replacePresetOptions (const juce::String& name, juce::Component* associated);
}
