#pragma once

#include "ui/skins/Skin.h"

#include <functional>
#include <vector>

namespace ui
{
// The overlay in which the user picks a pack: a panel of cards in two columns with a CLOSE
// button. It knows nothing of packs; it lays out and hit-tests the cards, keeps their hover
// state and lets the skin draw. Cards never shrink below a height that holds their text:
// beyond what fits, the cards scroll.
class PackShelf : public juce::Component, private juce::ScrollBar::Listener
{
public:
    static constexpr int maxCardHeight = 56;
    static constexpr int minCardHeight = 50;

    explicit PackShelf (Skin& skin);
    ~PackShelf() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    void setCards (std::vector<PackCardLook> cards);
    const std::vector<PackCardLook>& getCards() const noexcept { return cards; }

    // The card's rectangle in shelf coordinates, as scrolled now.
    juce::Rectangle<int> cardBounds (int index) const;
    // The card under the point (shelf coordinates), -1 for none; only the visible part of
    // the card list counts.
    int cardIndexAt (int x, int y) const;

    // The part of the shelf in which cards are shown.
    juce::Rectangle<int> cardArea() const;
    int cardHeight() const;
    // How far the cards are scrolled up, 0 when everything fits.
    int scrollOffset() const noexcept { return scroll; }
    void scrollTo (int offset);

    std::function<void (const PackCardLook&)> onPick;
    std::function<void()> onClose;

private:
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    int contentHeight() const;
    void updateScrollBar();

    Skin& skin;
    std::vector<PackCardLook> cards;
    juce::TextButton closeButton { "CLOSE" };
    juce::ScrollBar scrollBar { true };
    int scroll = 0;

    JUCE_DECLARE_NON_COPYABLE (PackShelf)
};
}
