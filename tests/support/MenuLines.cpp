/*
 * Turns a popup menu into lines of text or a list of ids, so that a test can compare a whole menu
 * at once. The text walk recurses into submenus itself because it has to know the depth for its
 * indent; the id walk leaves the descent to the iterator.
 */
#include "support/MenuLines.h"

namespace test
{
namespace
{
juce::String flags (const juce::PopupMenu::Item& item)
{
    juce::String text;

    // An item both ticked and disabled ends in " * (off)", in that order.
    if (item.isTicked)
        text << " *";

    if (! item.isEnabled)
        text << " (off)";

    return text;
}

void addLines (const juce::PopupMenu& menu, const juce::String& indent, juce::StringArray& lines)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
            lines.add (indent + "---");
        else if (item.isSectionHeader)
            lines.add (indent + "# " + item.text);
        else if (item.subMenu != nullptr)
        {
            lines.add (indent + "> " + item.text + flags (item));
            addLines (*item.subMenu, indent + "  ", lines);
        }
        else
            lines.add (indent + juce::String (item.itemID) + " " + item.text + flags (item));
    }
}
}

juce::StringArray menuLines (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    addLines (menu, {}, lines);
    return lines;
}

juce::Array<int> menuIds (const juce::PopupMenu& menu)
{
    juce::Array<int> ids;

    // With true the iterator also enters submenus. The rows that open them turn up here too, and
    // the subMenu test drops them.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();

        if (! item.isSeparator && ! item.isSectionHeader && item.subMenu == nullptr)
            ids.add (item.itemID);
    }

    return ids;
}
}
