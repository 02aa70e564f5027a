/*
 * Gives the two sound menu methods of Editor empty bodies.
 */
#include "ui/Editor.h"

namespace ui
{
void Editor::showSoundMenu (int, juce::Component&) {}
void Editor::onSoundChosen (int, int, const juce::StringArray&) {}
}
