/*
 * Checks the pictures embedded in the program against the art manifest: their order, names, pixel
 * format and size, and that they are not blank. The manifest is in turn held to a fixed list of
 * pictures, and the pack covers are looked up by id through ui::packCoverImage. Manifest rows and
 * BinaryData entries are paired by index, so the order of the two lists matters.
 */
#include "ui/skins/SkinHelpers.h"

#include <ArtManifest.h>
#include <BinaryData.h>

#include <gtest/gtest.h>

namespace
{
// "vol5-3d-pad-blank.png" -> "vol53dpadblank_png"
juce::String resourceName (const juce::String& file)
{
    juce::String name;
    // Punctuation is dropped, not replaced, so two files that differ only in hyphens would get the
    // same resource name.
    for (auto c : file.upToLastOccurrenceOf (".", false, false))
        if (juce::CharacterFunctions::isLetterOrDigit (c))
            name << juce::String::charToString (c);
    return name + "_" + file.fromLastOccurrenceOf (".", false, false);
}

// Stops at the first pixel that differs from the top left one. It catches a picture that decodes
// without error but shows nothing.
bool isOneColour (const juce::Image& image)
{
    const auto first = image.getPixelAt (0, 0);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != first)
                return false;
    return true;
}
}

TEST (Art, EveryManifestRowIsEmbeddedInOrderAsAnRgbaPictureOfItsSize)
{
    // This has to stop the test, because the loop below uses manifest indices to read the
    // BinaryData lists and would run past the end of shorter ones.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) std::size (art::manifest));

    for (int i = 0; i < (int) std::size (art::manifest); ++i)
    {
        const auto& row = art::manifest[i];
        SCOPED_TRACE (row.file);
        EXPECT_EQ (juce::String (BinaryData::originalFilenames[i]), row.file);
        EXPECT_EQ (juce::String (BinaryData::namedResourceList[i]), resourceName (row.file));

        int size = 0;
        const auto* data = BinaryData::getNamedResource (resourceName (row.file).toRawUTF8(), size);
        ASSERT_NE (data, nullptr);
        // A PNG starts with an 8-byte signature, then the length and type of IHDR (8 bytes), then
        // width and height (8 bytes). That puts the bit depth at byte 24 and the colour type at
        // byte 25, and the size check keeps both reads in range.
        ASSERT_GT (size, 26);
        // IHDR: bit depth 8, colour type 6 (RGBA).
        EXPECT_EQ ((int) (unsigned char) data[24], 8);
        EXPECT_EQ ((int) (unsigned char) data[25], 6);

        juce::PNGImageFormat png;
        // The false makes the stream read the embedded bytes in place instead of copying them.
        juce::MemoryInputStream in (data, (size_t) size, false);
        const auto image = png.decodeImage (in);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), row.width);
        EXPECT_EQ (image.getHeight(), row.height);
        EXPECT_FALSE (isOneColour (image));
    }
}

TEST (Art, PackCoverImageTakesExactIdsOnly)
{
    for (auto* id : { "starter", "vol1", "vol2", "vol3", "vol4", "vol5", "vol6", "vol7", "vol8" })
    {
        SCOPED_TRACE (id);
        const auto cover = ui::packCoverImage (id);
        ASSERT_TRUE (cover.isValid());
        EXPECT_EQ (cover.getWidth(), 160);
        EXPECT_EQ (cover.getHeight(), 160);
    }

    // Wrong case, an unknown number, an empty id and a trailing space must each give an invalid
    // image, not a near match.
    for (auto* id : { "Vol1", "vol9", "", "vol8 ", "Starter" })
        EXPECT_FALSE (ui::packCoverImage (id).isValid()) << id;

    // Each pack has a cover of its own.
    EXPECT_FALSE (ui::packCoverImage ("vol1").getPixelAt (80, 80) == ui::packCoverImage ("vol8").getPixelAt (80, 80)
                  && ui::packCoverImage ("vol1").getPixelAt (20, 20) == ui::packCoverImage ("vol8").getPixelAt (20, 20));
}

// The resource lists keep the order of the product's picture list, whatever order the skins'
// rows were added in: a picture outside the list, or out of its place, fails here.
TEST (Art, ManifestRowsKeepThePictureListOrder)
{
    const juce::StringArray pictureList {
        "vol1-photo.png", "vol2-character.png", "vol3-character.png", "cover-starter.png",
        "cover-vol1.png", "cover-vol2.png", "cover-vol3.png", "cover-vol4.png", "cover-vol5.png",
        "cover-vol6.png", "cover-vol7.png", "cover-vol8.png", "vol4-character.png",
        "vol5-character.png", "vol5-3d-logo.png", "vol5-3d-pad-blank.png",
        "vol5-3d-pad-orange-rest.png", "vol5-3d-pad-orange-lit.png", "vol5-3d-pad-orange-faded.png",
        "vol5-3d-pad-blue-rest.png", "vol5-3d-pad-blue-lit.png", "vol5-3d-pad-blue-faded.png",
        "vol5-3d-pad-mint-rest.png", "vol5-3d-pad-mint-lit.png", "vol5-3d-pad-mint-faded.png",
        "vol5-3d-pad-lime-rest.png", "vol5-3d-pad-lime-lit.png", "vol5-3d-pad-lime-faded.png",
        "vol5-3d-screen.png", "vol5-3d-knob.png", "vol5-title.png", "vol6-character.png",
        "vol4-logo.png", "vol3-logo.png", "vol6-cat-portrait.png", "vol6-cat.png", "vol6-books.png",
        "vol6-vase.png", "vol6-snake.png", "vol6-monstera.png", "vol6-turntable.png",
        "vol4-flower-red.png", "vol4-flower-blue.png", "vol4-mpc.png", "vol4-bee-a.png",
        "vol4-bee-b.png", "vol4-bee-c.png", "vol4-cloud-a.png", "vol4-cloud-b.png", "vol4-cloud-c.png",
        "vol7-character.png", "vol7-crochet.png", "vol7-title.png", "starter-character.png",
        "starter-flower.png", "starter-sparkle.png"
    };
    // Starting at -1 lets a row at index 0 pass. Indices must rise strictly, so a repeated row
    // fails, while gaps are fine: the manifest may hold just some of the pictures. An unknown file
    // gives -1, which fails both checks and restarts the order from there.
    int previous = -1;
    for (const auto& row : art::manifest)
    {
        const auto index = pictureList.indexOf (row.file);
        EXPECT_GE (index, 0) << row.file << " is not one of the pictures";
        EXPECT_GT (index, previous) << row.file << " is out of its place";
        previous = index;
    }
}
