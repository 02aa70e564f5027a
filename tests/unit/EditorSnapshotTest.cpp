/*
 * Renders the whole editor into images and checks them pixel by pixel. One editor goes through a
 * fixed sequence: the three window sizes, then a quiet and a lit picture compared over two pads,
 * then the pack shelf, short and overfull. Pictures are kept under names along the way, and the
 * later steps build on the state the earlier ones left.
 */
#include "support/EditorSupport.h"
#include "support/SkinProbe.h"

#include <gtest/gtest.h>

namespace
{
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

// Pixels the window leaves unpainted: the canvas must cover the whole editor at every size.
int unpaintedPixels (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += pixels.getPixelColour (x, y).getAlpha() < 0xff ? 1 : 0;
    return count;
}
}

TEST (EditorSnapshot, TheWholeWindowDrawsAtEverySizeAndAHitShowsOnItsPadOnly)
{
    test::EditorRig rig;
    auto& editor = rig.open();
    // The loader has to finish before the first picture, or a sound arriving between the quiet and
    // the lit one could change what is compared.
    ASSERT_TRUE (rig.waitForLoader());
    editor.refresh();

    for (int size = 0; size < 3; ++size)
    {
        editor.setWindowSize (size);
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
        EXPECT_EQ (unpaintedPixels (image), 0) << ui::Editor::windowSizes[(size_t) size].key;
        test::keepSnapshot (image, "editor-" + juce::String (ui::Editor::windowSizes[(size_t) size].key).toLowerCase());
    }

    editor.setWindowSize (0);
    const auto quiet = editor.createComponentSnapshot (editor.getLocalBounds());
    // Index 5 is pad 6 in the snapshot's name, and the tick that follows lets the editor pick the
    // hit up.
    rig.hit (5);
    rig.tickAt (rig.now + 33);
    editor.selectPad (0); // the flash only, not the selection
    const auto lit = editor.createComponentSnapshot (editor.getLocalBounds());
    test::keepSnapshot (lit, "editor-pad6-lit");

    // Pad bounds are in unscaled canvas units; times editor.scale they give the pad's place in the
    // snapshot's pixels. A width of 67 becomes about 100 at scale 1.5.
    const auto padArea = (editor.pads[5]->getBounds().toFloat() * editor.scale).toNearestInt();
    EXPECT_GT (differingPixels (quiet, lit, padArea), 50) << "the lit pad looks different";
    const auto otherPad = (editor.pads[10]->getBounds().toFloat() * editor.scale).toNearestInt();
    EXPECT_EQ (differingPixels (quiet, lit, otherPad), 0);

    rig.services.display.reset();
    rig.processor->getKitModel().setPresetName ("Snapshot");
    editor.togglePackShelf();
    test::keepSnapshot (editor.createComponentSnapshot (editor.getLocalBounds()), "editor-shelf");

    // More packs than fit: the cards keep their height and the last one scrolls into view.
    auto cards = editor.shelf.getCards();
    while (cards.size() < 13)
        cards.push_back (cards.front());
    cards.back().playing = true;
    editor.shelf.setCards (cards);
    // An offset far beyond the list asks for its end, whatever the height of thirteen cards is.
    editor.shelf.scrollTo (100000);
    const auto scrolled = editor.createComponentSnapshot (editor.getLocalBounds());
    test::keepSnapshot (scrolled, "editor-shelf-scrolled");
    EXPECT_EQ (editor.shelf.cardHeight(), ui::PackShelf::minCardHeight);
}
