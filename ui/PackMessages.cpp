/*
 * Words the editor's messages and sets up its message boxes. Each ...Message() function fills a
 * Message with icon, title and text; okBoxOptions() turns one into JUCE options, while
 * replacePresetOptions() words its own question. Nothing is shown here and no state is kept.
 */
#include "ui/MenuBuilders.h"

namespace ui
{
namespace
{
juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}
}

// Shows the folder's own name without its path, in quotes.
Message vol8RefusedMessage (const juce::File& folder)
{
    return { juce::MessageBoxIconType::WarningIcon, "Not the Vol. 8 folder",
             quoted (folder.getFileName()) + " isn't Norvik's Drum Kit Vol. 8.\n"
                 "Choose the \"Norvik - Drum Kit Vol. 8\" folder (or its \"One Shots\" folder)." };
}

// Meant for a non-empty list; the caller picks noPacksFoundMessage() otherwise.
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

// The id doubles as the fallback title for packDisplayTitle(). The menu path in the text must
// match the sound menu's wording.
Message packNotFoundMessage (const juce::String& packId)
{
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

// The text says that presets are in this folder, so pass the presets folder and no other.
Message couldNotShowFolderMessage (const juce::File& folder)
{
    return { juce::MessageBoxIconType::WarningIcon, "Couldn't Show the Folder",
             "ZTR-1 couldn't start a file browser. Your presets are in:\n" + folder.getFullPathName() };
}

// The associated component tells JUCE which window the box belongs to.
juce::MessageBoxOptions okBoxOptions (const Message& message, juce::Component* associated)
{
    return juce::MessageBoxOptions()
        .withIconType (message.icon)
        .withTitle (message.title)
        .withMessage (message.text)
        .withButton ("OK")
        .withAssociatedComponent (associated);
}

// Results depend on button order: keep "Replace" before "Cancel" unless the code reading the
// answer changes too.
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
}
