/*
 * Exercises ui::PackSkins from two sides: which skin is current after a pack id is chosen, and
 * whether the skins draw the same when decoding threads are refused. The selection tests compare
 * addresses, so they show which object is handed out, not merely that it looks alike. The drawing
 * test paints each skin's canvas once with the default thread starter, then again under a starter
 * that throws, and compares the frames pixel by pixel. For that comparison to mean anything, the
 * image cache has to be emptied before each set of skins is made.
 */
#include "support/SkinScenes.h"
#include "ui/skins/PackSkins.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
// The least a skin can be: it draws nothing, hands the panel area back unchanged and reports empty
// light bounds. It has its own look-and-feel object, so a test can tell by address whether that
// followed the selection too.
struct BlankSkin : ui::Skin
{
    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }
    void drawBackground (juce::Graphics&, juce::Rectangle<int>) override {}
    void drawLogo (juce::Graphics&, juce::Rectangle<int>) override {}
    void drawTitle (juce::Graphics&, juce::Point<int>, const juce::String&) override {}
    juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> area, const juce::String&, bool) override { return area; }
    void drawScreen (juce::Graphics&, juce::Rectangle<int>, const ui::ScreenLook&) override {}
    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int>, ui::Light) override { return {}; }
    void drawPad (juce::Graphics&, juce::Rectangle<int>, const ui::PadLook&) override {}
    juce::Rectangle<int> padLightBounds (juce::Rectangle<int>, ui::Light) override { return {}; }
    void drawLabel (juce::Graphics&, const juce::String&, juce::Rectangle<int>, juce::Justification, bool, bool) override {}
    void drawPackCard (juce::Graphics&, juce::Rectangle<int>, const ui::PackCardLook&) override {}
    void drawActivityLed (juce::Graphics&, juce::Rectangle<int>, bool) override {}
    juce::LookAndFeel_V4 lookAndFeel;
};
}

TEST (PackSkins, SelectPackReportsChangesAndFallsBackForUnknownIds)
{
    ui::PackSkins skins;
    // The raw pointer is kept only for comparing addresses; skins owns the object from the next
    // line on, so blank is valid as long as skins is.
    auto* blank = new BlankSkin();
    skins.add ("test-pack", std::unique_ptr<ui::Skin> (blank));
    auto* fallback = &skins.fallbackSkin();
    ASSERT_EQ (&skins.currentSkin(), fallback);

    // The steps run in order on one object, so each expected "changed" depends on the row before.
    // "TEST-PACK" matches nothing and moves from blank to the fallback, which is a change; the
    // empty id after it also ends at the fallback, which is none.
    const struct { const char* id; bool changed; ui::Skin* current; } steps[] {
        { "vol8", false, fallback }, // the fallback is already current
        { "test-pack", true, blank },
        { "test-pack", false, blank },
        { "TEST-PACK", true, fallback }, // ids are exact
        { "", false, fallback },
        { "test-pack", true, blank },
        { "vol8", true, fallback },
        { "vol8", false, fallback },
        { "vol9", false, fallback },
    };
    for (const auto& step : steps)
    {
        EXPECT_EQ (skins.selectPack (step.id), step.changed) << step.id;
        EXPECT_EQ (&skins.currentSkin(), step.current) << step.id;
        EXPECT_EQ (&skins.getLookAndFeel(), &step.current->getLookAndFeel()) << step.id;
    }
}

TEST (PackSkins, EveryRegisteredSkinIsSelectedByItsExactIdOnly)
{
    ui::PackSkins skins;
    // "vol8" is drawn by the fallback skin, so it is neither listed nor found among the registered
    // ones.
    EXPECT_FALSE (skins.packIds().contains ("vol8"));
    EXPECT_EQ (skins.skinFor ("vol8"), nullptr);

    for (const auto& id : skins.packIds())
    {
        SCOPED_TRACE (id.toStdString());
        ASSERT_NE (skins.skinFor (id), nullptr);
        EXPECT_TRUE (skins.selectPack (id));
        EXPECT_EQ (&skins.currentSkin(), skins.skinFor (id));
        // The upper-case id is unknown, so this leaves the registered skin for the fallback and
        // counts as a change. It needs an id with at least one lower-case letter.
        EXPECT_TRUE (skins.selectPack (id.toUpperCase()));
        EXPECT_EQ (&skins.currentSkin(), &skins.fallbackSkin());
    }
}

namespace
{
// Every skin's whole canvas, drawn as the editor lays it out, at scale 1.
std::vector<juce::Image> drawEverySkin (ui::PackSkins& skins)
{
    // The fallback comes first, so frame 0 is its picture and frame i belongs to packIds()[i - 1];
    // the "skin i" in a failure message counts the same way.
    std::vector<ui::Skin*> all { &skins.fallbackSkin() };
    for (const auto& id : skins.packIds())
        all.push_back (skins.skinFor (id));

    std::vector<juce::Image> frames;
    test::CanvasScene scene;
    for (auto* skin : all)
    {
        // Each skin gets a new, cleared image, so nothing painted by the skin before it can show
        // through.
        juce::Image frame (juce::Image::ARGB, test::canvasWidth, test::canvasHeight, true);
        juce::Graphics g (frame);
        scene.paint (*skin, g);
        frames.push_back (frame);
    }
    return frames;
}

// The size of a sets the range, so b must be as large; here both have the canvas size.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}
}

// A host that is out of threads must still get its editor: the pictures are then decoded on
// the thread that makes the skins, and every skin draws as it does otherwise.
TEST (PackSkins, PicturesAreDecodedInPlaceWhenNoThreadCanBeStarted)
{
    // Decoded afresh each time: nothing else holds the pictures once the skins are gone.
    auto made = [] (std::function<std::vector<juce::Image> (ui::PackSkins&)> use)
    {
        // This drops only pictures that nobody else holds, so the skins of an earlier call must be
        // gone by now. They are, as each call destroys its own on return.
        juce::ImageCache::releaseUnusedImages();
        // JUCE's cache files a picture loaded from memory under the address of its data, so this
        // key finds the logo if it is still cached.
        const auto key = (juce::int64) (juce::pointer_sized_int) BinaryData::vol4logo_png;
        EXPECT_FALSE (juce::ImageCache::getFromHashCode (key).isValid()) << "still decoded from before";
        ui::PackSkins skins;
        return use (skins);
    };
    const auto expected = made (drawEverySkin);
    ASSERT_FALSE (expected.empty());

    const struct { const char* name; int threadsGiven; } hosts[] { { "no thread at all", 0 }, { "one thread, then none", 1 } };
    for (const auto& host : hosts)
    {
        SCOPED_TRACE (host.name);
        int asked = 0;
        const ui::ScopedDecodeThreadStarter starter ([&] (std::function<void()> work)
        {
            // With threadsGiven 1 the first request compares 0 and gets a real thread, the second
            // compares 1 and throws, leaving asked at 2. The exception is the kind std::thread
            // itself throws when the system has no thread left.
            if (asked++ >= host.threadsGiven)
                throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again));
            return std::thread (std::move (work));
        });

        std::vector<juce::Image> frames;
        EXPECT_NO_THROW (frames = made (drawEverySkin));
        // The exact count is checked only with more than two hardware threads; a machine that
        // reports 0, meaning unknown, skips it as well. The pictures are compared either way.
        if (std::thread::hardware_concurrency() > 2)
        {
            EXPECT_EQ (asked, host.threadsGiven + 1) << "a refused thread is not asked for again";
        }
        // If making the skins threw, frames is still empty, and this stops the test before the
        // loop indexes expected.
        ASSERT_EQ (frames.size(), expected.size());
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ (differingPixels (frames[i], expected[i]), 0) << "skin " << i;
    }
}
