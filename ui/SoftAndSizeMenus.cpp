#include "ui/MenuBuilders.h"

#include "core/Parameters.h"

#include <cmath>

namespace ui
{
juce::PopupMenu buildSoftMenu (int currentLevel, juce::LookAndFeel* lookAndFeel)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);
    menu.addSectionHeader ("SOFT MODE");

    for (int i = 0; i < params::softModeChoices.size(); ++i)
    {
        auto text = params::softModeChoices[i].toUpperCase();

        if (i >= 1)
            text << "  (" << i << ")";

        menu.addItem (i + 1, text, true, i == currentLevel);
    }

    return menu;
}

int softLevelOf (float rawValue) noexcept
{
    if (! std::isfinite (rawValue))
        return 0;

    return (int) juce::jlimit (0L, (long) params::softModeChoices.size() - 1, std::lround (rawValue));
}

juce::PopupMenu buildSizeMenu (const std::vector<SizeRow>& rows, int currentIndex, juce::LookAndFeel* lookAndFeel)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);
    menu.addSectionHeader ("WINDOW SIZE");

    for (size_t i = 0; i < rows.size(); ++i)
        menu.addItem ((int) i + 1, rows[i].key + "   " + juce::String (rows[i].width) + " x " + juce::String (rows[i].height),
                      true, (int) i == currentIndex);

    return menu;
}
}
