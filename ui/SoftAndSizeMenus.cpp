/*
 * Gives the soft and size menu methods of Editor empty bodies.
 */
#include "ui/Editor.h"

namespace ui
{
void Editor::showSoftMenu() {}
void Editor::onSoftModeChosen (int) {}
void Editor::showSizeMenu() {}
void Editor::onSizeChosen (int) {}
}
