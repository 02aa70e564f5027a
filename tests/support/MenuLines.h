#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>

namespace test
{
// A popup menu as lines of text, one per item, read back through its item iterator:
//   "<id> <text>" for an item, followed by " *" when ticked and " (off)" when disabled,
//   "# <text>" for a section header, "---" for a separator,
//   "> <text>" for a submenu (with " *" / " (off)"), its items after it indented by two spaces.
juce::StringArray menuLines (const juce::PopupMenu& menu);

// The ids of every item that returns a result, submenus included, in menu order.
juce::Array<int> menuIds (const juce::PopupMenu& menu);
}

namespace juce
{
// Readable failure messages for tables of lines.
inline void PrintTo (const StringArray& lines, std::ostream* out)
{
    *out << "{ \"" << lines.joinIntoString ("\", \"") << "\" }";
}
}
