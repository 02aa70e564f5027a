#include "ui/EditorMenus.h"

#include "kit/KitState.h"
#include "kit/Presets.h"

namespace ui
{
void Editor::showPresetMenu()
{
    const auto files = kit::findPresetFiles (presetsFolder);
    auto menu = buildPresetMenu (presetRows (files, pack.id(), kitModel.presetName()), &skins->getLookAndFeel());

    editormenus::show (*this, std::move (menu), presetsButton, [files] (Editor& e, int id)
    {
        e.onPresetMenuResult (id, files);
    });
}

void Editor::onPresetMenuResult (int id, const juce::Array<juce::File>& files)
{
    if (id <= 0)
        return;

    if (id == presetIds::defaultKit)
    {
        kit::KitState::makeDefault (pack).applyTo (kitModel, parameters);
        return;
    }

    if (id == presetIds::savePreset)
    {
        askForPresetName();
        return;
    }

    if (id == presetIds::showFolder)
    {
        presetsFolder.createDirectory();
        windowServices().revealFolder (presetsFolder);
        return;
    }

    // Read once and checked before anything changes: a file that is gone or no preset must
    // not switch packs (which would replace the kit and its undo history) for nothing.
    const auto preset = kit::readPresetForLoading (files[id - presetIds::firstPreset]);

    if (! preset)
        return;

    if (preset->packId != pack.id())
    {
        if (! engine.selectPack || ! engine.selectPack (preset->packId))
        {
            showPackNotFound (preset->packId);
            return;
        }
    }

    if (const auto state = kit::presetFromText (preset->text, pack))
        state->applyTo (kitModel, parameters);
}

void Editor::askForPresetName()
{
    const auto currentName = kitModel.presetName();

    nameDialog = std::make_unique<juce::AlertWindow> ("Save Preset", "Name this kit:", juce::MessageBoxIconType::NoIcon);
    nameDialog->addTextEditor ("name", currentName == "Default Kit" ? juce::String() : currentName, {});

    if (auto* field = nameDialog->getTextEditor ("name"))
    {
        // A kit's name, short enough for its file name to hold all of it.
        field->setInputRestrictions (kit::maxPresetNameLength);
        // An alert window's buttons come first in its focus order, so the keyboard would land on
        // one; the name (selected whenever it takes the focus) is what the user types.
        field->setExplicitFocusOrder (1);
    }

    nameDialog->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    nameDialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<Editor> safe (this);
    juce::Component::SafePointer<juce::AlertWindow> own (nameDialog.get());

    windowServices().showDialog (*nameDialog, [safe, own] (int result)
    {
        auto* editor = safe.getComponent();

        // A dialog replaced by a newer one reports late; it must not touch the newer one.
        if (editor == nullptr || own == nullptr || editor->nameDialog.get() != own.getComponent())
            return;

        const auto name = editor->nameDialog->getTextEditorContents ("name").trim();
        editor->nameDialog.reset();

        if (result == 1 && name.isNotEmpty())
            editor->savePreset (name, false);
    });
}

void Editor::savePreset (const juce::String& name, bool replace)
{
    if (! replace && kit::presetFileFor (presetsFolder, name).existsAsFile())
    {
        juce::Component::SafePointer<Editor> safe (this);

        windowServices().showMessageBox (replacePresetOptions (name, this), [safe, name] (int result)
        {
            if (auto* editor = safe.getComponent(); editor != nullptr && result == 1)
                editor->savePreset (name, true);
        });
        return;
    }

    if (kit::savePresetFile (presetsFolder, kit::KitState::capture (name, kitModel, parameters)))
        kitModel.setPresetName (name);
    else
        editormenus::tell (*this, couldNotSaveMessage (presetsFolder));
}
}
