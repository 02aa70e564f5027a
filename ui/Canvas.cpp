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

    // Most repaints are small strips: calls that can't reach the clipped area are skipped,
    // with room for what a skin draws just outside its rectangle (shadows).
    const auto clip = g.getClipBounds();
    auto reaches = [&clip] (juce::Rectangle<int> area) { return clip.intersects (area.expanded (8)); };

    skin.drawBackground (g, { 0, 0, canvasWidth, canvasHeight });
    // The logos reach well beyond their box (the starter drum's feet to 66, the Vol. 5 tile's
    // shadow from 8 to 76 and down to 63): skipped only when the repaint misses the whole
    // corner they keep to.
    if (clip.intersects (juce::Rectangle<int> (0, 0, 84, 72)))
        skin.drawLogo (g, { 18, 12, 46, 40 });

    if (reaches ({ 64, 4, 178, 60 })) // the title and the pack's name under it, left of the size button
    {
        const auto id = e.pack.id();
        const auto title = e.pack.title();
        skin.drawTitle (g, { 74, 20 }, library::packDisplayTitle (id, title));
    }

    if (reaches (padPanelArea))
    {
        const auto key = e.kitModel.currentKit().sounds[(size_t) e.selectedPad];
        skin.drawPanel (g, padPanelArea, padPanelTitle (e.selectedPad, key), false);
    }
    if (reaches (kitPanelArea))
        skin.drawPanel (g, kitPanelArea, "KIT", false);
    if (reaches (padsPanelArea))
    {
        // The open shelf covers the panel exactly; a title that straddles the panel's top edge
        // must not peek out above it.
        juce::Graphics::ScopedSaveState saved (g);
        if (e.shelf.isVisible())
            g.excludeClipRegion (aboveShelf());
        skin.drawPanel (g, padsPanelArea, "PADS", true);
    }

    auto label = [&] (const juce::String& text, juce::Rectangle<int> area, juce::Justification justification,
                      bool secondary, bool onEmphasis)
    {
        if (reaches (area))
            skin.drawLabel (g, text, area, justification, secondary, onEmphasis);
    };
    label ("LEVEL", { 134, 230, 60, 7 }, juce::Justification::centred, false, false);
    label (e.levelText, { 182, 211, 40, 7 }, juce::Justification::left, false, false);
    label ("DRIVE", { 167, 316, 60, 7 }, juce::Justification::centred, false, false);
    label (e.driveText, { 167, 328, 60, 7 }, juce::Justification::centred, false, false);
    label (e.bank == 0 ? "C1-D#2" : "E2-G3", { padsPanelArea.getRight() - 72, 37, 60, 7 },
           juce::Justification::right, true, true);

    // The light tells that the bank not shown is playing, beside that bank's button.
    const auto now = e.clock();
    const auto firstOther = e.bank == 0 ? 16 : 0;
    auto lit = false;
    for (int p = firstOther; p < firstOther + 16 && ! lit; ++p)
        lit = now - e.lastHitTimes[(size_t) p] < 120.0;

    const auto area = e.bank == 0 ? ledArea
                                  : juce::Rectangle<int> (e.bankAButton.getX() - 12, 37, 7, 7);
    if (reaches (area))
        skin.drawActivityLed (g, area, lit);

    skin.drawOverlay (g, { 0, 0, canvasWidth, canvasHeight });
}
}
