#include "ui/Editor.h"

namespace ui
{
juce::String Editor::padPanelTitle (int pad, const juce::String& key)
{
    const auto category = key.isNotEmpty() ? library::categoryOf (key) : emptyPadCategory (pad);
    return "PAD " + juce::String (pad % 16 + 1).paddedLeft ('0', 2) + "   " + library::categoryLabel (category)
         + "   " + noteName (pad);
}

void Editor::Canvas::paint (juce::Graphics& g)
{
    auto& e = owner;
    auto& skin = *e.skins;

    skin.drawBackground (g, { 0, 0, canvasWidth, canvasHeight });
    skin.drawLogo (g, { 18, 12, 46, 40 });

    const auto id = e.pack.id();
    const auto title = e.pack.title();
    skin.drawTitle (g, { 74, 20 }, library::packDisplayTitle (id, title));

    const auto key = e.kitModel.currentKit().sounds[(size_t) e.selectedPad];
    skin.drawPanel (g, padPanelArea, padPanelTitle (e.selectedPad, key), false);
    skin.drawPanel (g, kitPanelArea, "KIT", false);
    skin.drawPanel (g, padsPanelArea, "PADS", true);

    skin.drawLabel (g, "LEVEL", { 134, 230, 60, 7 }, juce::Justification::centred, false, false);
    skin.drawLabel (g, e.levelText, { 182, 211, 40, 7 }, juce::Justification::left, false, false);
    skin.drawLabel (g, "DRIVE", { 167, 316, 60, 7 }, juce::Justification::centred, false, false);
    skin.drawLabel (g, e.driveText, { 167, 328, 60, 7 }, juce::Justification::centred, false, false);
    skin.drawLabel (g, e.bank == 0 ? "C1-D#2" : "E2-G3", { padsPanelArea.getRight() - 72, 37, 60, 7 },
                    juce::Justification::right, true, true);

    // The light tells that the bank not shown is playing, beside that bank's button.
    const auto now = e.clock();
    const auto firstOther = e.bank == 0 ? 16 : 0;
    auto lit = false;
    for (int p = firstOther; p < firstOther + 16 && ! lit; ++p)
        lit = now - e.lastHitTimes[(size_t) p] < 120.0;

    const auto area = e.bank == 0 ? ledArea
                                  : juce::Rectangle<int> (e.bankAButton.getX() - 12, 37, 7, 7);
    skin.drawActivityLed (g, area, lit);

    skin.drawOverlay (g, { 0, 0, canvasWidth, canvasHeight });
}
}
