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
    for (auto c : file.upToLastOccurrenceOf (".", false, false))
        if (juce::CharacterFunctions::isLetterOrDigit (c))
            name << juce::String::charToString (c);
    return name + "_" + file.fromLastOccurrenceOf (".", false, false);
}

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
        ASSERT_GT (size, 26);
        // IHDR: bit depth 8, colour type 6 (RGBA).
        EXPECT_EQ ((int) (unsigned char) data[24], 8);
        EXPECT_EQ ((int) (unsigned char) data[25], 6);

        juce::PNGImageFormat png;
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

    for (auto* id : { "Vol1", "vol9", "", "vol8 ", "Starter" })
        EXPECT_FALSE (ui::packCoverImage (id).isValid()) << id;

    // Each pack has a cover of its own.
    EXPECT_FALSE (ui::packCoverImage ("vol1").getPixelAt (80, 80) == ui::packCoverImage ("vol8").getPixelAt (80, 80)
                  && ui::packCoverImage ("vol1").getPixelAt (20, 20) == ui::packCoverImage ("vol8").getPixelAt (20, 20));
}
