/*
 * Lays out, scrolls and hit-tests the pack cards and reports picks and closing through callbacks.
 * Painting and the mouse handlers share cardBounds(), which includes the scroll offset, so what is
 * drawn and what is hit agree. scroll is the master value; the scroll bar mirrors it. A change of
 * size or cards must pass through updateScrollBar(), which sets the bar's range and clamps scroll
 * again.
 */
#include "ui/PackShelf.h"

namespace ui
{
namespace
{
constexpr int cardsTop = 20, gap = 8, closeRoom = 26, clipTop = 18;
}

PackShelf::PackShelf (Skin& s) : skin (s)
{
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);

    // Visibility is left to updateScrollBar(), so the bar starts as a hidden child and JUCE's own
    // hiding is off.
    scrollBar.setAutoHide (false);
    scrollBar.addListener (this);
    addChildComponent (scrollBar);

    // Lets the shelf take the focus, which keyPressed() needs to see Escape.
    setWantsKeyboardFocus (true);
}

PackShelf::~PackShelf()
{
    scrollBar.removeListener (this);
}

void PackShelf::resized()
{
    closeButton.setBounds (getWidth() - 62, getHeight() - 20, 52, 15);
    updateScrollBar();
}

// Shares the height among the rows, within 50 to 56. Eight cards make 4 rows: a shelf 280 high
// gives (246 - 32 - 8) / 4 = 51, while 250 gives 44, raised to 50, and the cards scroll. At least
// one row is assumed, so an empty shelf doesn't divide by zero.
int PackShelf::cardHeight() const
{
    const auto n = (int) cards.size();
    const auto rows = juce::jmax (1, (n + 1) / 2);
    const auto available = juce::jmax (0, getHeight() - 34);
    const auto fitted = juce::jmin (maxCardHeight, (available - gap * rows - gap) / rows);
    return juce::jmax (minCardHeight, fitted);
}

juce::Rectangle<int> PackShelf::cardArea() const
{
    return { 0, clipTop, getWidth(), juce::jmax (0, getHeight() - closeRoom - clipTop) };
}

// Measured from clipTop, like cardArea(), so the two heights can be compared. Four rows of 50 give
// 2 + 4 * 58 - 8 + 2 = 228.
int PackShelf::contentHeight() const
{
    const auto rows = juce::jmax (1, ((int) cards.size() + 1) / 2);
    return cardsTop - clipTop + rows * (cardHeight() + gap) - gap + 2;
}

// Even indexes go left, odd ones right. In a shelf 400 wide a column is 188, so card 3 starts at x
// = 196 + 8 = 204 and ends 8 short of the edge.
juce::Rectangle<int> PackShelf::cardBounds (int index) const
{
    const auto columnWidth = (getWidth() - 24) / 2;
    const auto height = cardHeight();
    return { (index % 2) * (columnWidth + gap) + gap, (index / 2) * (height + gap) + cardsTop - scroll,
             columnWidth, height };
}

int PackShelf::cardIndexAt (int x, int y) const
{
    // Cards scrolled partly out of the area still have bounds there; this test keeps their hidden
    // parts from being hit.
    if (cards.empty() || ! cardArea().contains (x, y))
        return -1;

    for (int i = 0; i < (int) cards.size(); ++i)
        if (cardBounds (i).contains (x, y))
            return i;

    return -1;
}

void PackShelf::scrollTo (int offset)
{
    const auto maxScroll = juce::jmax (0, contentHeight() - cardArea().getHeight());
    const auto next = juce::jlimit (0, maxScroll, offset);
    if (next == scroll)
        return;
    scroll = next;
    // No notification, or the bar would call back into scrollTo() through scrollBarMoved().
    scrollBar.setCurrentRangeStart (scroll, juce::dontSendNotification);
    repaint();
}

void PackShelf::updateScrollBar()
{
    const auto area = cardArea();
    const auto total = contentHeight();
    const auto needed = total > area.getHeight();

    scrollBar.setVisible (needed);
    scrollBar.setBounds (getWidth() - 7, cardsTop, 5, juce::jmax (0, area.getBottom() - cardsTop));
    scrollBar.setRangeLimits (0.0, (double) juce::jmax (total, area.getHeight()), juce::dontSendNotification);
    scrollBar.setCurrentRange (scroll, area.getHeight(), juce::dontSendNotification);
    // Clamps the old offset to the new limits. It returns early if nothing changed, so the bar's
    // range has to be set above.
    scrollTo (needed ? scroll : 0);
}

void PackShelf::scrollBarMoved (juce::ScrollBar*, double newRangeStart)
{
    scrollTo (juce::roundToInt (newRangeStart));
}

void PackShelf::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // One wheel event moves one row, whatever its size; a negative deltaY scrolls down.
    const auto step = (cardHeight() + gap) * (wheel.deltaY < 0 ? 1 : -1);
    if (wheel.deltaY != 0.0f)
        scrollTo (scroll + step);
}

void PackShelf::paint (juce::Graphics& g)
{
    skin.drawPanel (g, getLocalBounds(), "CHOOSE A PACK", false);

    juce::Graphics::ScopedSaveState state (g);
    // Clips the cards but not the panel, which is drawn first and reaches beyond the card area.
    g.reduceClipRegion (cardArea());
    for (int i = 0; i < (int) cards.size(); ++i)
        skin.drawPackCard (g, cardBounds (i), cards[(size_t) i]);
}

void PackShelf::mouseMove (const juce::MouseEvent& e)
{
    const auto hit = cardIndexAt (e.x, e.y);
    for (int i = 0; i < (int) cards.size(); ++i)
        cards[(size_t) i].hovered = i == hit;

    setMouseCursor (hit >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void PackShelf::mouseExit (const juce::MouseEvent&)
{
    for (auto& card : cards)
        card.hovered = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void PackShelf::mouseUp (const juce::MouseEvent& e)
{
    // The card under the point of release counts, not the one first pressed.
    const auto hit = cardIndexAt (e.x, e.y);
    if (hit < 0 || ! onPick)
        return;
    // A copy: the pick may hand the shelf new cards.
    const auto card = cards[(size_t) hit];
    onPick (card);
}

bool PackShelf::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Other keys, and Escape with Shift, Ctrl or Alt, return false so that JUCE can offer them to
    // the parent.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown()
        && ! mods.isAltDown() && onClose)
    {
        onClose();
        return true;
    }
    return false;
}

void PackShelf::setCards (std::vector<PackCardLook> newCards)
{
    cards = std::move (newCards);
    // Set directly, so scrollTo() may see no change and skip its repaint; hence the repaint()
    // below.
    scroll = 0;
    updateScrollBar();
    repaint();
}
}
