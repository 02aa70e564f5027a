/*
 * Tests how a kit model changes its kit and how the pick functions choose a pad's sound, using
 * packs built from lists of keys instead of real recordings. The fixture fills the pack, builds a
 * model on it and attaches a listener; tests then change the kit and read back the sounds, locks,
 * undo state and broadcasts. Change messages stay pending until broadcasts() delivers them, so
 * many tests call it once to clear earlier changes before counting. Tests of the picking functions
 * pass a seeded generator to repeat the same draws, and makeModel() swaps the pack in the middle
 * of a test.
 */
#include "kit/DefaultKit.h"
#include "kit/KitLoader.h"
#include "kit/KitModel.h"
#include "library/Pack.h"
#include "support/KitPacks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
// Counts deliveries rather than changes: JUCE merges change messages still pending on one
// broadcaster into a single callback.
struct ChangeCounter : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};

// A pack with every kind of pad slot; files are never read here.
juce::StringArray fullPackKeys()
{
    // There are more kicks, snares, hats and percussion sounds than pads that play them, so a
    // shuffle still finds unused ones.
    juce::StringArray keys;
    keys.addArray (test::numberedKeys ("Kicks", "Kick", 10));
    keys.addArray (test::numberedKeys ("Snares", "Snare", 6));
    keys.addArray (test::numberedKeys ("HiHats", "Closed Hat", 5));
    keys.addArray (test::numberedKeys ("HiHats", "Open Hat", 5));
    keys.addArray (test::numberedKeys ("Percussion", "Perc", 12));
    keys.addArray (test::numberedKeys ("Foley", "Foley", 8));
    return keys;
}

// Members are destroyed in reverse order, so the model goes before the loader it was given, and
// the loader before the pack and hand-off it was built on.
struct ModelFixture : testing::Test
{
    test::TempFolder temp;
    library::Pack pack;
    SampleHandOff handOff;
    kit::KitLoader loader { pack, handOff, 1 };
    std::unique_ptr<kit::KitModel> model;
    ChangeCounter changes;

    void SetUp() override { makeModel (fullPackKeys()); }

    // May be called again within a test to swap the pack. Undo history, locks and an installed
    // character source belong to the old model and are gone afterwards.
    void makeModel (const juce::StringArray& keys, const juce::String& id = "vol8")
    {
        if (model != nullptr)
            model->removeChangeListener (&changes);
        // The pack must be filled before the model is built, because a new model starts on the
        // pack's default kit.
        test::setPackSounds (pack, temp.get(), keys, id);
        model = std::make_unique<kit::KitModel> (pack, loader);
        model->addChangeListener (&changes);
    }

    // Delivers the pending change message, if any: how many broadcasts reached the listener.
    int broadcasts()
    {
        // Zeroing first makes the result cover this call alone. It is 0 or 1, since pending
        // messages are merged.
        changes.count = 0;
        model->dispatchPendingMessages();
        return changes.count;
    }

    // Starts from a copy of the current kit, so committing the result changes one pad and leaves
    // the rest as they are.
    kit::Kit withPad (int pad, const juce::String& key)
    {
        auto k = model->currentKit();
        k.sounds[(size_t) pad] = key;
        return k;
    }

    // Only pad 0 gets a sound, and its number tells afterwards which commit the model stands on.
    kit::Kit numbered (int i)
    {
        kit::Kit k;
        k.sounds[0] = "Kicks/Kick " + juce::String (i) + ".wav"; // keys need not exist here
        return k;
    }
};

// Each call returns a new generator at the start of the same sequence, so a second one can serve
// as a reference for the first.
juce::Random seeded() { return juce::Random (1234); }
}

TEST_F (ModelFixture, CommitOfTheSameSoundsChangesNothing)
{
    // Clears any message left from setup, which would otherwise be counted below.
    broadcasts();
    auto same = model->currentKit();
    // A lock and another pack name are the only differences here. commitKit compares sounds alone,
    // so it drops the whole kit, and the lock does not reach the model.
    same.locked[4] = true;
    same.pack = "starter";
    model->commitKit (same);
    EXPECT_FALSE (model->canUndo());
    EXPECT_EQ (broadcasts(), 0);
    EXPECT_FALSE (model->currentKit().locked[4]);
}

TEST_F (ModelFixture, HistoryKeepsTheCurrentKitAndAHundredUndoSteps)
{
    // The starting kit and 150 commits make 151 states, of which the current one and 100 before it
    // are kept. Kick 150 is current, so a hundred undos end at Kick 50; Kick 49 and older are
    // gone.
    for (int i = 1; i <= 150; ++i)
        model->commitKit (numbered (i));

    EXPECT_EQ (broadcasts(), 1);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_TRUE (model->canUndo()) << i;
        model->undo();
    }
    EXPECT_EQ (model->currentKit().sounds[0], "Kicks/Kick 50.wav");
    EXPECT_FALSE (model->canUndo());
    // The hundred undos left a message pending. It is cleared so that the next count shows that an
    // undo at the end of the history is silent.
    broadcasts();
    model->undo();
    EXPECT_EQ (broadcasts(), 0);
    EXPECT_EQ (model->currentKit().sounds[0], "Kicks/Kick 50.wav");

    model->redo();
    EXPECT_EQ (model->currentKit().sounds[0], "Kicks/Kick 51.wav");
    EXPECT_TRUE (model->canRedo());

    // Kick 52 to Kick 150 could still be redone at this point. A new commit drops them, so the
    // redo below does nothing.
    model->commitKit (numbered (999));
    EXPECT_FALSE (model->canRedo());
    model->redo();
    EXPECT_EQ (model->currentKit().sounds[0], "Kicks/Kick 999.wav");
}

TEST_F (ModelFixture, UndoAndRedoLeaveLocksAndPresetName)
{
    // The commit comes before the lock and the name, so undo returns to a kit from before both
    // were set. They survive because the history steps through sounds only.
    model->commitKit (numbered (1));
    model->setLocked (7, true);
    model->setPresetName ("Groove");
    model->undo();
    EXPECT_TRUE (model->currentKit().locked[7]);
    EXPECT_EQ (model->presetName(), "Groove");
    model->redo();
    EXPECT_TRUE (model->currentKit().locked[7]);
    EXPECT_EQ (model->presetName(), "Groove");
}

TEST_F (ModelFixture, ReplaceAndRestoreTakeTheKitsLocks)
{
    // Gives the model an undo step, so that the check below shows replaceKit clearing the history.
    model->commitKit (numbered (1));
    auto k = numbered (2);
    k.locked[3] = true;
    broadcasts();
    model->replaceKit (k);
    EXPECT_EQ (broadcasts(), 1);
    EXPECT_TRUE (model->currentKit().locked[3]);
    EXPECT_FALSE (model->canUndo());
    EXPECT_FALSE (model->canRedo());

    model->replaceKit (k); // broadcasts even when nothing differs
    EXPECT_EQ (broadcasts(), 1);

    auto preset = numbered (3);
    preset.locked[9] = true;
    model->restoreKit (preset);
    EXPECT_EQ (broadcasts(), 1);
    EXPECT_TRUE (model->currentKit().locked[9]);
    EXPECT_FALSE (model->currentKit().locked[3]);
    model->undo(); // the preset load is a step; its locks stay
    EXPECT_EQ (model->currentKit().sounds[0], "Kicks/Kick 2.wav");
    EXPECT_TRUE (model->currentKit().locked[9]);

    model->restoreKit (model->currentKit()); // same sounds: still a broadcast
    EXPECT_EQ (broadcasts(), 1);
}

TEST_F (ModelFixture, LocksBroadcastOnlyOnChange)
{
    broadcasts();
    model->setLocked (5, true);
    EXPECT_EQ (broadcasts(), 1);
    model->setLocked (5, true);
    EXPECT_EQ (broadcasts(), 0);
    // Pads run from 0 to 31, so these are the nearest numbers outside on both sides. They are
    // ignored without a broadcast.
    model->setLocked (32, true);
    model->setLocked (-1, true);
    EXPECT_EQ (broadcasts(), 0);
    EXPECT_FALSE (model->canUndo());

    model->setPresetName ("A");
    EXPECT_EQ (broadcasts(), 1);
    model->setPresetName ("A");
    EXPECT_EQ (broadcasts(), 0);
}

TEST_F (ModelFixture, ShufflesRespectLocksExceptShufflePad)
{
    for (int pad = 0; pad < numPads; ++pad)
        model->setLocked (pad, true);
    const auto before = model->currentKit();
    // With all pads locked there is nothing to change, and the attempt must not leave an empty
    // undo step.
    model->shuffleKit();
    EXPECT_FALSE (model->canUndo());
    EXPECT_TRUE (model->currentKit().hasSameSounds (before));

    // Pad 0 is still locked. Shuffling a single pad by number overrides its lock, yet the new
    // sound stays in the pad's category.
    model->shufflePad (0);
    EXPECT_NE (model->currentKit().sounds[0], before.sounds[0]);
    EXPECT_EQ (library::categoryOf (model->currentKit().sounds[0]), "Kicks");

    model->setLocked (1, false);
    model->shuffleKit();
    const auto after = model->currentKit();
    // Starts at 2 because pad 0 already differs from the earlier copy through shufflePad, and pad
    // 1 is the one just unlocked.
    for (int pad = 2; pad < numPads; ++pad)
        EXPECT_EQ (after.sounds[(size_t) pad], before.sounds[(size_t) pad]) << pad;
    EXPECT_NE (after.sounds[1], before.sounds[1]);
}

TEST_F (ModelFixture, ShuffleKeepsCategoriesAndHatKinds)
{
    for (int round = 0; round < 5; ++round)
    {
        const auto before = model->currentKit();
        model->shuffleKit();
        const auto after = model->currentKit();
        for (int pad = 0; pad < numPads; ++pad)
        {
            EXPECT_EQ (library::categoryOf (after.sounds[(size_t) pad]), library::categoryOf (before.sounds[(size_t) pad]));
            // Closed and open hats share the category HiHats, so the category check alone would
            // miss a closed hat landing on an open hat's pad.
            EXPECT_EQ (library::isOpenHat (after.sounds[(size_t) pad]), library::isOpenHat (before.sounds[(size_t) pad]));
        }
    }
}

TEST_F (ModelFixture, SetPadSoundNeedsAPadAndAKeyOfThePack)
{
    // A key the pack lacks and a pad past the last one are both refused without an undo step.
    model->setPadSound (3, "Kicks/Nope.wav");
    model->setPadSound (32, "Kicks/Kick 1.wav");
    EXPECT_FALSE (model->canUndo());
    // The category need not match the pad: pad 3, an open hat slot, accepts a Foley sound.
    model->setPadSound (3, "Foley/Foley 8.wav");
    EXPECT_EQ (model->currentKit().sounds[3], "Foley/Foley 8.wav");
    EXPECT_TRUE (model->canUndo());
}

TEST_F (ModelFixture, PublishesChokeGroupsAndHandsKitsToTheLoader)
{
    for (int pad = 0; pad < numPads; ++pad)
    {
        const auto expected = library::chokeGroupOf (model->currentKit().sounds[(size_t) pad]);
        EXPECT_EQ (model->chokeGroup (pad), expected) << pad;
    }
    // The loop compares two results of the same rule, so fixed numbers are needed to catch a
    // change in the rule itself.
    EXPECT_EQ (model->chokeGroup (2), 1);
    EXPECT_EQ (model->chokeGroup (28), 2);
    EXPECT_EQ (model->chokeGroup (0), 0);

    // An open hat moves pad 0 from group 0 to group 1, and undo must publish the old group again,
    // not just restore the sound.
    model->commitKit (withPad (0, "HiHats/Open Hat 5.wav"));
    EXPECT_EQ (model->chokeGroup (0), 1);
    model->undo();
    EXPECT_EQ (model->chokeGroup (0), 0);

    // The loader gets the kit: with a rate it loads and marks the pads whose files don't exist.
    loader.setSampleRate (48000.0);
    // Loading finishes some time after the call, so this polls for up to 2000 times 5 ms, about
    // ten seconds. A loader that never finishes then fails the assertion instead of hanging the
    // run.
    for (int i = 0; i < 2000 && ! loader.isUpToDate(); ++i)
        juce::Thread::sleep (5);
    ASSERT_TRUE (loader.isUpToDate());
    EXPECT_TRUE (loader.isFileMissing (0));
    // The file has to exist before the commit, because the commit is what makes the loader look
    // for it.
    ASSERT_TRUE (test::writeShortSound (temp / "Kicks/Kick 9.wav"));
    model->commitKit (withPad (0, "Kicks/Kick 9.wav"));
    for (int i = 0; i < 2000 && ! loader.isUpToDate(); ++i)
        juce::Thread::sleep (5);
    EXPECT_FALSE (loader.isFileMissing (0));
}

TEST_F (ModelFixture, PickSoundPrefersSoundsNoPadPlays)
{
    // Four kick pads among ten kicks: every pick is one no pad plays at that moment.
    kit::Kit k;
    for (int pad : { 0, 4, 8, 12 })
        k.sounds[(size_t) pad] = "Kicks/Kick " + juce::String (pad / 4 + 1) + ".wav";

    auto random = seeded();
    // Each pick is stored before the next pad's turn. With kicks 1 to 4 played, six are free; a
    // pick takes one of them and frees the pad's old one, so six are free each time.
    for (int pad : { 0, 4, 8, 12 })
    {
        const auto pick = kit::pickSound (k, pad, pack, random, {});
        EXPECT_FALSE (kit::kitContainsSound (k, pick)) << pad;
        k.sounds[(size_t) pad] = pick;
    }
    std::set<juce::String> distinct (k.sounds.begin(), k.sounds.end());
    EXPECT_EQ (distinct.size(), 5u); // four kicks and the empty key

    // When every other kick is played, a played one is taken rather than nothing.
    kit::Kit full;
    // All ten kicks are now in use, so the pick for pad 0 can only repeat another pad's kick, but
    // not pad 0's own.
    for (int i = 0; i < 10; ++i)
        full.sounds[(size_t) i] = "Kicks/Kick " + juce::String (i + 1) + ".wav";
    const auto pick = kit::pickSound (full, 0, pack, random, {});
    EXPECT_NE (pick, full.sounds[0]);
    EXPECT_TRUE (kit::kitContainsSound (full, pick));
}

TEST_F (ModelFixture, APadWithNoOtherCandidateKeepsItsSoundAndTheGeneratorIsUntouched)
{
    makeModel ({ "Kicks/Kick 1.wav", "Snares/Snare 1.wav" });
    kit::Kit k;
    k.sounds[0] = "Kicks/Kick 1.wav";
    auto random = seeded();
    EXPECT_EQ (kit::pickSound (k, 0, pack, random, {}), "Kicks/Kick 1.wav");
    // Equal next values prove that no number was drawn. Drawing one for a pad without a choice
    // would shift the picks of all pads after it.
    EXPECT_EQ (random.nextInt(), seeded().nextInt());

    k.sounds[0] = {};
    k.sounds[2] = {};
    EXPECT_EQ (kit::pickSound (k, 2, pack, random, {}), ""); // no hi-hats at all
}

TEST_F (ModelFixture, EmptyPadsFallBackWhenThePackLacksTheirKind)
{
    auto random = seeded();
    const kit::Kit empty;

    // Pad 3 is an open hat slot, and an empty pad is picked by its slot. With closed hats alone in
    // the pack, it takes one of those rather than staying silent.
    makeModel ({ "HiHats/Closed Hat 1.wav", "HiHats/Closed Hat 2.wav" });
    EXPECT_FALSE (library::isOpenHat (kit::pickSound (empty, 3, pack, random, {})));
    EXPECT_TRUE (kit::pickSound (empty, 3, pack, random, {}).startsWith ("HiHats/"));

    // Pad 24 is a Foley slot and these packs have no Foley. FX stands in once it has at least 8
    // sounds; with 7 the pick moves on to Percussion.
    auto withFx = [&] (int fxCount)
    {
        auto keys = test::numberedKeys ("FX", "Riser", fxCount);
        keys.addArray (test::numberedKeys ("Percussion", "Perc", 3));
        makeModel (keys);
        return library::categoryOf (kit::pickSound (empty, 24, pack, random, {}));
    };
    EXPECT_EQ (withFx (8), "FX");
    EXPECT_EQ (withFx (7), "Percussion");
}

TEST_F (ModelFixture, TheCharacterSourceNarrowsToTheMellowerHalf)
{
    // Pad 16 (Percussion) with 6, 5 or 3 candidates rated by their number.
    const auto rate = [] (const juce::String& key) { return (float) key.fromLastOccurrenceOf (" ", false, false).getIntValue(); };
    const auto picks = [&] (const kit::CharacterSource& source)
    {
        std::set<juce::String> seen;
        auto random = seeded();
        // With 300 draws from at most six candidates, the set holds all that can be picked, and
        // the fixed seed keeps the result the same on each run.
        for (int i = 0; i < 300; ++i)
            seen.insert (kit::pickSound (kit::Kit(), 16, pack, random, source));
        return seen;
    };

    makeModel (test::numberedKeys ("Percussion", "Perc", 6));
    EXPECT_EQ (picks (rate), (std::set<juce::String> { "Percussion/Perc 4.wav", "Percussion/Perc 5.wav", "Percussion/Perc 6.wav" }));
    // One rating that is not a number switches the narrowing off, so all six stay possible instead
    // of just the upper three.
    EXPECT_EQ (picks ([&] (const juce::String& key) { return key.contains ("Perc 2.") ? std::nanf ("") : rate (key); }).size(), 6u);
    EXPECT_EQ (picks ({}).size(), 6u);

    // An odd count rounds up: of five candidates the best three remain.
    makeModel (test::numberedKeys ("Percussion", "Perc", 5));
    EXPECT_EQ (picks (rate), (std::set<juce::String> { "Percussion/Perc 3.wav", "Percussion/Perc 4.wav", "Percussion/Perc 5.wav" }));

    makeModel (test::numberedKeys ("Percussion", "Perc", 3));
    // Three candidates are too few to narrow, so the source is not even called.
    int asked = 0;
    EXPECT_EQ (picks ([&] (const juce::String&) { ++asked; return 1.0f; }).size(), 3u);
    EXPECT_EQ (asked, 0);

    // The model's own shuffles use the installed source: SHUFFLE PAD on pad 16 lands in the upper
    // half of the fresh percussion every time.
    makeModel (test::numberedKeys ("Percussion", "Perc", 40));
    model->setCharacterSource (rate);
    const auto before = model->currentKit();
    std::vector<float> fresh;
    for (int i = 1; i <= 40; ++i)
        if (! kit::kitContainsSound (before, "Percussion/Perc " + juce::String (i) + ".wav"))
            fresh.push_back ((float) i);
    std::sort (fresh.begin(), fresh.end(), std::greater<float>());
    // Ratings are sorted from high to low and the kept half rounds up. With 24 fresh sounds, for
    // example, index 11 is the twelfth highest, the lowest that may be picked.
    const float lowestAllowed = fresh[(fresh.size() + 1) / 2 - 1];

    for (int round = 0; round < 30; ++round)
    {
        model->shufflePad (16);
        EXPECT_GE (rate (model->currentKit().sounds[16]), lowestAllowed);
        // Going back to the starting kit keeps the list of fresh sounds valid for the next round.
        model->undo();
    }
}

TEST_F (ModelFixture, DefaultKitsFollowTheTablesAndTheSeed)
{
    // A Vol. 8 pack named like the table, with one Perc row missing and files in other cases.
    juce::StringArray keys;
    // Upper-case names and extension, plus a prefix, make the lookup prove that it ignores case
    // and strips the prefix. A pack holds a key once, so a row repeating a name must not add it
    // again.
    for (const auto& row : kit::vol8KitTable())
        if (juce::String (row.name) != "Perc 10")
            keys.addIfNotAlreadyThere (juce::String (row.category) + "/Norvik V8 - " + juce::String (row.name).toUpperCase() + ".WAV");
    keys.addArray (test::numberedKeys ("Foley", "Extra Foley", 6));
    makeModel (keys);

    const auto k = kit::defaultKit (pack);
    EXPECT_EQ (k.pack, "vol8");
    for (const auto& row : kit::vol8KitTable())
    {
        const auto key = k.sounds[(size_t) row.pad];
        if (juce::String (row.name) == "Perc 10")
            EXPECT_EQ (library::categoryOf (key), "Foley"); // falls to the pad's own slot
        else
            EXPECT_TRUE (library::soundName (key).equalsIgnoreCase (row.name)) << row.pad << " " << key;
        EXPECT_FALSE (k.locked[(size_t) row.pad]);
    }
    EXPECT_TRUE (kit::defaultKit (pack).hasSameSounds (k));
    EXPECT_EQ (model->currentKit().sounds, k.sounds);

    // The category has to match as well as the name, and a failed search gives an empty key.
    EXPECT_EQ (kit::findSoundByName (pack, "Kicks", "kick 1"), "Kicks/Norvik V8 - KICK 1.WAV");
    EXPECT_EQ (kit::findSoundByName (pack, "Snares", "kick 1"), "");
    EXPECT_EQ (kit::findSoundByName (pack, "Vox", "kick 1"), "");

    // Seeds are pinned because another seed would give a pack another default kit. The 8 is not
    // simply the digits of the id, as "vol12" does not give 12.
    EXPECT_EQ (kit::defaultKitSeed ("vol8"), 8);
    EXPECT_EQ (kit::defaultKitSeed ("starter"), 5130449773440667636);
    EXPECT_EQ (kit::defaultKitSeed ("vol12"), 2104830854336861881);
}

TEST_F (ModelFixture, OtherPacksArePickedBySeedAlone)
{
    // The same keys as in the fixture under another id, so the difference in the result comes from
    // the id.
    makeModel (fullPackKeys(), "vol3");
    const auto k = kit::defaultKit (pack);
    EXPECT_EQ (k.pack, "vol3");
    EXPECT_TRUE (kit::defaultKit (pack).hasSameSounds (k));

    // Fixed keys: a change of the picking rule or the seed must show up here.
    const char* const expected[] {
        "Kicks/Kick 2.wav", "Snares/Snare 3.wav", "HiHats/Closed Hat 3.wav", "HiHats/Open Hat 2.wav",
        "Kicks/Kick 3.wav", "Snares/Snare 1.wav", "HiHats/Closed Hat 4.wav", "HiHats/Open Hat 3.wav",
        "Kicks/Kick 4.wav", "Snares/Snare 6.wav", "HiHats/Closed Hat 5.wav", "HiHats/Open Hat 1.wav",
        "Kicks/Kick 9.wav", "Snares/Snare 5.wav", "HiHats/Closed Hat 2.wav", "HiHats/Open Hat 5.wav",
        "Percussion/Perc 5.wav", "Percussion/Perc 10.wav", "Percussion/Perc 2.wav", "Percussion/Perc 8.wav",
        "Percussion/Perc 3.wav", "Percussion/Perc 4.wav", "Percussion/Perc 6.wav", "Percussion/Perc 7.wav",
        "Foley/Foley 7.wav", "Foley/Foley 4.wav", "Foley/Foley 2.wav", "Foley/Foley 3.wav",
        "Foley/Foley 5.wav", "Foley/Foley 6.wav", "Foley/Foley 1.wav", "Foley/Foley 8.wav",
    };
    for (int pad = 0; pad < numPads; ++pad)
    {
        EXPECT_EQ (k.sounds[(size_t) pad], expected[pad]) << pad;
        EXPECT_EQ (library::categoryOf (k.sounds[(size_t) pad]), kit::padSlot (pad).category) << pad;
    }
    EXPECT_TRUE (library::isOpenHat (k.sounds[3]));
    EXPECT_FALSE (library::isOpenHat (k.sounds[2]));
}

TEST_F (ModelFixture, UserChangesAreReportedAndReplacementsAreNot)
{
    int reported = 0;
    // This callback is separate from the change broadcast: replaceKit broadcasts but does not
    // report here.
    model->setUserChangeCallback ([&] { ++reported; });

    // The order matters: undo needs a step left by the entries above it, and redo needs the undo
    // just before it.
    const std::pair<const char*, std::function<void()>> changes[] {
        { "shuffle", [&] { model->shuffleKit(); } },
        { "shuffle one pad", [&] { model->shufflePad (4); } },
        { "chosen sound", [&] { model->setPadSound (0, fullPackKeys()[1]); } },
        { "lock", [&] { model->setLocked (6, true); } },
        { "preset", [&] { model->restoreKit (model->currentKit()); } }, // even one with the same sounds
        { "undo", [&] { model->undo(); } },
        { "redo", [&] { model->redo(); } },
    };

    for (const auto& [what, change] : changes)
    {
        reported = 0;
        change();
        EXPECT_EQ (reported, 1) << what;
    }

    // No change, or one that is not the user's: nothing reported.
    reported = 0;
    // Pad 6 was locked by the list above, so this repeats a state already set.
    model->setLocked (6, true);
    model->commitKit (model->currentKit());
    model->setPadSound (0, "Kicks/Not in the pack.wav");
    // The redo at the end of the list used up the last step ahead, so there is nothing to redo.
    model->redo();
    // Replacing the kit also empties the history, which leaves the undo after it without a step to
    // take.
    model->replaceKit (numbered (3));
    model->undo();
    EXPECT_EQ (reported, 0);
}
