/*
 * Renders each menu as lines of text and compares the whole list, so order, ids, ticks, headers
 * and disabled rows are checked together. Sound menus are built from categories held in memory.
 * Preset menus take the longer path: preset files are written to a temporary folder, listed,
 * turned into rows for a current pack and name, and only then built into a menu. Message boxes are
 * checked through their options, so nothing is shown on screen.
 */
#include "kit/Presets.h"
#include "support/KitPacks.h"
#include "support/MenuLines.h"
#include "support/TestSupport.h"
#include "ui/MenuBuilders.h"

#include <gtest/gtest.h>

namespace
{
// Five sounds in three categories, so sound ids run from 1 to 5 and the row after them gets 6. The
// names are folder names; the menu shows its own labels for two of them, KICK for Kicks and HAT
// for HiHats.
std::vector<library::Category> threeCategories()
{
    return { { "Kicks", { "Kicks/Kick 1.wav", "Kicks/Kick 2.wav" } },
             { "HiHats", { "HiHats/Closed Hat.wav", "HiHats/Open Hat.wav" } },
             { "Foley", { "Foley/Keys.wav" } } };
}

// Only the name and pack are filled in, since the rows depend on nothing else here. The file takes
// its name from the state's name, which is why "Original" can be found as Original.vol8kit below.
bool writePreset (const juce::File& folder, const juce::String& name, const juce::String& packId)
{
    kit::KitState state;
    state.name = name;
    state.kit.pack = packId;
    return kit::savePresetFile (folder, state);
}
}

TEST (SoundMenu, ListsCategoriesInOrderWithIdsInMenuOrderAndTicksTheCurrentSound)
{
    struct Case
    {
        juce::String currentKey;
        juce::StringArray lines;
    };

    // Ids keep counting across categories instead of restarting, so an id less one is the index
    // into the keys: Open Hat has id 4 and is keys[3]. In the expected lines "> " opens a submenu,
    // its items are indented, and " *" marks a tick.
    const Case cases[] {
        { "HiHats/Open Hat.wav",
          { "> KICK", "  1 Kick 1", "  2 Kick 2", "> HAT *", "  3 Closed Hat", "  4 Open Hat *",
            "> FOLEY", "  5 Keys", "---", "6 Find my packs..." } },
        { "", // an empty pad ticks nothing
          { "> KICK", "  1 Kick 1", "  2 Kick 2", "> HAT", "  3 Closed Hat", "  4 Open Hat",
            "> FOLEY", "  5 Keys", "---", "6 Find my packs..." } },
        { "HiHats/Gone.wav", // a sound the pack no longer holds ticks its category only
          { "> KICK", "  1 Kick 1", "  2 Kick 2", "> HAT *", "  3 Closed Hat", "  4 Open Hat",
            "> FOLEY", "  5 Keys", "---", "6 Find my packs..." } },
    };

    for (const auto& c : cases)
    {
        const auto built = ui::buildSoundMenu (threeCategories(), c.currentKey, nullptr);
        EXPECT_EQ (test::menuLines (built.menu), c.lines) << c.currentKey;
        EXPECT_EQ (built.findPacksId, 6);
        // Stops the test here if there is no key list, because the next check dereferences it.
        ASSERT_NE (built.keys, nullptr);
        EXPECT_EQ (*built.keys, (juce::StringArray { "Kicks/Kick 1.wav", "Kicks/Kick 2.wav", "HiHats/Closed Hat.wav",
                                                     "HiHats/Open Hat.wav", "Foley/Keys.wav" }));
    }
}

TEST (SoundMenu, AnEmptyPackOffersOnlyFindMyPacks)
{
    const auto built = ui::buildSoundMenu ({}, "Kicks/Kick 1.wav", nullptr);
    EXPECT_EQ (test::menuLines (built.menu), juce::StringArray ("1 Find my packs..."));
    EXPECT_TRUE (built.keys->isEmpty());
}

TEST (SoundMenu, FindMyPacksNeverSharesAnIdWithASound)
{
    // The 100000th sound of a large pack once had the same id as "Find my packs...".
    const auto keys = test::numberedKeys ("Kicks", "Kick", 100001);
    const auto built = ui::buildSoundMenu ({ { "Kicks", keys } }, {}, nullptr);

    // The 100001 sounds take ids 1 to 100001 and the last row takes 100002. Index 99999 is the
    // 100000th sound and must keep id 100000, still leading to its own key.
    const auto ids = test::menuIds (built.menu);
    ASSERT_EQ (ids.size(), 100002);
    EXPECT_EQ (ids[99999], 100000);
    EXPECT_EQ ((*built.keys)[99999], keys[99999]);
    EXPECT_EQ (built.findPacksId, 100002);
    EXPECT_EQ (ids.getLast(), built.findPacksId);
}

TEST (PresetMenu, RowsForAnEmptyFolderAndForPresetsOfThisAndOtherPacks)
{
    test::TempFolder temp;
    const auto folder = temp / "Presets";

    // Asked before any preset has been saved. The placeholder row is disabled and has id -1, so it
    // takes no number from the real rows.
    EXPECT_EQ (test::menuLines (ui::buildPresetMenu (ui::presetRows (kit::findPresetFiles (folder), "vol8", "Default Kit"), nullptr)),
               (juce::StringArray { "1 Default Kit", "# MY PRESETS", "-1 (none saved yet) (off)", "---",
                                    "2 Save Preset...", "3 Show Presets Folder" }));

    ASSERT_TRUE (writePreset (folder, "Boom", "vol8"));
    ASSERT_TRUE (writePreset (folder, "Dusty", "vol3"));
    ASSERT_TRUE (writePreset (folder, "Starter Beat", "starter"));
    // Renamed on disk: the stored name is "Original", the file "Renamed".
    ASSERT_TRUE (writePreset (folder, "Original", "vol8"));
    ASSERT_TRUE (folder.getChildFile ("Original.vol8kit").moveFileTo (folder.getChildFile ("Renamed.vol8kit")));

    // Listed once and reused for every case: only the current pack and preset name change, so a
    // different tick or tag can come from nothing else.
    const auto files = kit::findPresetFiles (folder);

    struct Case
    {
        juce::String currentPack, presetName;
        juce::StringArray presetLines;
    };

    // Presets start at id 4 because 1 to 3 belong to the fixed rows, even though two of those
    // stand below them. A pack tag appears only on presets of a pack other than the current one:
    // with vol3 current, Dusty loses its tag while Boom and Renamed gain VOL.8. The last case
    // shows that the name is compared with case, as "boom" does not tick Boom.
    const Case cases[] {
        { "vol8", "Boom", { "4 Boom *", "5 Dusty  VOL.3", "6 Renamed", "7 Starter Beat  STARTER KIT" } },
        // A preset of another pack is never ticked, even under its own name.
        { "vol8", "Dusty", { "4 Boom", "5 Dusty  VOL.3", "6 Renamed", "7 Starter Beat  STARTER KIT" } },
        { "vol3", "Dusty", { "4 Boom  VOL.8", "5 Dusty *", "6 Renamed  VOL.8", "7 Starter Beat  STARTER KIT" } },
        // After loading the renamed file, the kit's name is its stored name: nothing is ticked.
        { "vol8", "Original", { "4 Boom", "5 Dusty  VOL.3", "6 Renamed", "7 Starter Beat  STARTER KIT" } },
        { "vol8", "boom", { "4 Boom", "5 Dusty  VOL.3", "6 Renamed", "7 Starter Beat  STARTER KIT" } },
    };

    for (const auto& c : cases)
    {
        auto expected = juce::StringArray { "1 Default Kit", "# MY PRESETS" };
        expected.addArray (c.presetLines);
        expected.addArray ({ "---", "2 Save Preset...", "3 Show Presets Folder" });

        EXPECT_EQ (test::menuLines (ui::buildPresetMenu (ui::presetRows (files, c.currentPack, c.presetName), nullptr)), expected)
            << c.currentPack << " " << c.presetName;
    }
}

TEST (SoftMenu, ListsTheFourModesAndTicksTheRoundedLevel)
{
    // Builds the expected menu for one level. Row 0 is the header, so level n stands at index n +
    // 1: level 2 ticks index 3, "3 MEDIUM  (2)". The id is likewise one more than the level.
    const auto lines = [] (int ticked)
    {
        juce::StringArray all { "# SOFT MODE", "1 OFF", "2 LIGHT  (1)", "3 MEDIUM  (2)", "4 HEAVY  (3)" };
        all.set (ticked + 1, all[ticked + 1] + " *");
        return all;
    };

    // The raw value is rounded, then held within 0 to 3: 1.6 gives 2, the half in 2.5 goes up to
    // 3, 7 drops to 3 and -1 rises to 0. A NaN has no nearest level and must come out as 0. The
    // first pair spells out its type so that the braced ones after it can be deduced.
    for (const auto& [raw, level] : { std::pair { 0.0f, 0 }, { 1.0f, 1 }, { 2.0f, 2 }, { 1.6f, 2 }, { 2.5f, 3 }, { 3.0f, 3 },
                                       { 7.0f, 3 }, { -1.0f, 0 }, { std::nanf (""), 0 } })
    {
        EXPECT_EQ (ui::softLevelOf (raw), level) << raw;
        EXPECT_EQ (test::menuLines (ui::buildSoftMenu (ui::softLevelOf (raw), nullptr)), lines (level)) << raw;
    }
}

TEST (SizeMenu, ShowsEachSizeWithItsPixelsAndTicksTheCurrentOne)
{
    const std::vector<ui::SizeRow> rows { { "SMALL", 870, 540 }, { "MEDIUM", 1160, 720 }, { "LARGE", 1450, 900 } };

    // The current size is passed as an index from 0, while ids start at 1: index 1 ticks MEDIUM,
    // which has id 2.
    EXPECT_EQ (test::menuLines (ui::buildSizeMenu (rows, 1, nullptr)),
               (juce::StringArray { "# WINDOW SIZE", "1 SMALL   870 x 540", "2 MEDIUM   1160 x 720 *", "3 LARGE   1450 x 900" }));
}

TEST (PackMessages, TitlesIconsAndTexts)
{
    struct Case
    {
        ui::Message message;
        juce::MessageBoxIconType icon;
        juce::String title, text;
    };

    // Search messages quote just the folder's own name, whereas the save failure gives the full
    // path. Pack ids are turned into labels, vol5 into VOL.5 and starter into STARTER KIT.
    const Case cases[] {
        { ui::vol8RefusedMessage (juce::File ("/music/Samples")), juce::MessageBoxIconType::WarningIcon, "Not the Vol. 8 folder",
          "\"Samples\" isn't Norvik's Drum Kit Vol. 8.\nChoose the \"Norvik - Drum Kit Vol. 8\" folder (or its \"One Shots\" folder)." },
        { ui::packsFoundMessage ({ "Vol. 1", "Vol. 3" }), juce::MessageBoxIconType::InfoIcon, "Packs found",
          "Found Vol. 1, Vol. 3.\nOpen PACKS to play them." },
        { ui::noPacksFoundMessage (juce::File ("/music/Loops")), juce::MessageBoxIconType::WarningIcon, "No packs found",
          "No Norvik Drum Kit (Vol. 1-8) in \"Loops\" or the folders inside it." },
        { ui::packNotFoundMessage ("vol5"), juce::MessageBoxIconType::WarningIcon, "Pack not found",
          "Norvik's VOL.5 wasn't found on this computer. If it's in another folder, show ZTR-1 where: SOUND... > Find my packs..." },
        { ui::packNotFoundMessage ("starter"), juce::MessageBoxIconType::WarningIcon, "Pack not found",
          "Norvik's STARTER KIT wasn't found on this computer. If it's in another folder, show ZTR-1 where: SOUND... > Find my packs..." },
        { ui::couldNotSaveMessage (juce::File ("/data/Presets")), juce::MessageBoxIconType::WarningIcon, "Couldn't Save",
          "The preset couldn't be written to:\n/data/Presets" },
    };

    for (const auto& c : cases)
    {
        const auto options = ui::okBoxOptions (c.message, nullptr);
        EXPECT_EQ (options.getIconType(), c.icon) << c.title;
        EXPECT_EQ (options.getTitle(), c.title);
        EXPECT_EQ (options.getMessage(), c.text);
        EXPECT_EQ (options.getNumButtons(), 1);
        EXPECT_EQ (options.getButtonText (0), "OK");
    }

    const auto replace = ui::replacePresetOptions ("Boom", nullptr);
    EXPECT_EQ (replace.getIconType(), juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (replace.getTitle(), "Replace Preset?");
    EXPECT_EQ (replace.getMessage(), "A preset called \"Boom\" already exists.");
    // Must hold before button 1 is read below. Replace comes first and Cancel second.
    ASSERT_EQ (replace.getNumButtons(), 2);
    EXPECT_EQ (replace.getButtonText (0), "Replace");
    EXPECT_EQ (replace.getButtonText (1), "Cancel");
}
