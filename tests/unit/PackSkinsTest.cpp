/*
 * Checks how a pack id picks the current skin: an exact match selects the skin added under that
 * id, anything else selects the fallback, and selectPack() tells whether the current skin changed.
 * Skins are compared by address, so nothing has to be drawn.
 */
#include "ui/skins/PackSkins.h"

#include <gtest/gtest.h>

namespace
{
// Fills in the skin interface with empty drawing. It has a LookAndFeel of its own, so that its
// address differs from the fallback's.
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
    // The raw pointer is kept for comparing; the unique_ptr hands ownership to skins, so it must
    // not be deleted here.
    auto* blank = new BlankSkin();
    skins.add ("test-pack", std::unique_ptr<ui::Skin> (blank));
    auto* fallback = &skins.fallbackSkin();
    ASSERT_EQ (&skins.currentSkin(), fallback);

    // The steps build on each other, so their order matters: "" reports no change only because
    // "TEST-PACK" has already brought the fallback back.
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
    // "vol8" has no entry of its own; selecting it ends at the fallback like an unknown id.
    EXPECT_FALSE (skins.packIds().contains ("vol8"));
    EXPECT_EQ (skins.skinFor ("vol8"), nullptr);

    for (const auto& id : skins.packIds())
    {
        SCOPED_TRACE (id.toStdString());
        ASSERT_NE (skins.skinFor (id), nullptr);
        EXPECT_TRUE (skins.selectPack (id));
        EXPECT_EQ (&skins.currentSkin(), skins.skinFor (id));
        // Besides checking the case rule, this returns to the fallback, so selecting the next id
        // is a change again.
        EXPECT_TRUE (skins.selectPack (id.toUpperCase()));
        EXPECT_EQ (&skins.currentSkin(), &skins.fallbackSkin());
    }
}
