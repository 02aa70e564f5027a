#pragma once

#include "ui/Editor.h"
#include "ui/MenuBuilders.h"
#include "ui/WindowServices.h"

#include <functional>

// What the editor's menus, dialogs and messages share.
namespace ui::editormenus
{
// Shows the menu at target through the window services; onResult runs only while the editor
// still exists.
inline void show (Editor& editor, juce::PopupMenu menu, juce::Component& target,
                  std::function<void (Editor&, int)> onResult)
{
    juce::Component::SafePointer<Editor> safe (&editor);

    windowServices().showMenu (std::move (menu), juce::PopupMenu::Options().withTargetComponent (&target),
                               [safe, onResult = std::move (onResult)] (int id)
                               {
                                   if (auto* e = safe.getComponent())
                                       onResult (*e, id);
                               });
}

// A message box with one "OK" button and nothing to do afterwards.
inline void tell (Editor& editor, const Message& message)
{
    windowServices().showMessageBox (okBoxOptions (message, &editor), nullptr);
}
}
