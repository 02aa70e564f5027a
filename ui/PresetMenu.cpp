/*
 * Gives the preset menu and preset saving methods of Editor empty bodies.
 */
#include "ui/Editor.h"

namespace ui
{
void Editor::showPresetMenu() {}
void Editor::onPresetMenuResult (int, const juce::Array<juce::File>&) {}
void Editor::askForPresetName() {}
void Editor::savePreset (const juce::String&, bool) {}
}
