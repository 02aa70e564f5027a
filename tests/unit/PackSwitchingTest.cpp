/*
 * Runs a real PluginProcessor against packs written into sandboxed folders and checks which pack
 * becomes current, what happens to the kit, undo history and preset name, and which folders are
 * remembered. The fixture creates the Vol. 8 demo pack, and a test then adds, moves or deletes
 * folders around it and calls make, which must come before the helpers that use the processor.
 * Saved states are checked by a round trip: the processor writes its state, a helper edits the
 * XML, and the processor reads it back. Several tests follow a waiting kit, one whose pack is not
 * on disk, which is written back in place of the playing kit until it is applied or dropped.
 */
#include "core/DataFolder.h"
#include "core/Platform.h"
#include "core/PackSettings.h"
#include "core/PluginProcessor.h"
#include "core/SafeXml.h"
#include "kit/KitElement.h"
#include "library/Vol8Folder.h"
#include "support/DemoPack.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"

#include <gtest/gtest.h>

namespace
{
// A pack folder named like one of the maker's volumes, with a few sounds of each kind.
juce::File makeVolume (const juce::File& parent, int number)
{
    // The number in the folder name decides the id: number 3 gives "Norvik Vol 3", which the tests
    // then select as "vol3".
    const auto folder = parent.getChildFile ("Norvik Vol " + juce::String (number));
    // Seven sounds, the count that ShelfOrderAndCounts expects. "Kicks/Kick A.wav" is also the
    // default key of foreignKit, so a kit made there finds its first sound in a volume made here.
    test::addSounds (folder, { "Kicks/Kick A.wav", "Kicks/Kick B.wav", "Snares/Snare A.wav", "Hats/Closed Hat A.wav",
                               "Hats/Open Hat A.wav", "Percussion/Shaker.wav", "Foley/Keys.wav" });
    return folder;
}

// Member order matters: shell has to exist before vol8 is written into its music folder, and the
// processor, declared last, is destroyed first, while the folders are still there.
struct SwitchFixture : testing::Test
{
    test::ScopedShellFolders shell;
    juce::File vol8 = test::writeDemoPack (shell.music());
    std::unique_ptr<PluginProcessor> processor;

    // The body runs after shell and vol8 are built and before make creates a processor, so no test
    // starts with a Pack.xml left by an earlier one.
    SwitchFixture() { userDataFolder().getChildFile ("Pack.xml").deleteFile(); }
    // A destructor body runs before the members are destroyed, so the path is still looked up
    // while shell is in place.
    ~SwitchFixture() override { userDataFolder().getChildFile ("Pack.xml").deleteFile(); }

    PluginProcessor& make (const juce::File& folder)
    {
        // The new processor is built completely before the assignment destroys the previous one,
        // so for a moment both exist. References and parameter pointers taken from the earlier
        // processor dangle afterwards.
        processor = std::make_unique<PluginProcessor> (folder);
        return *processor;
    }

    // Dereferences the processor, so make must have been called first; the same goes for packId,
    // stateWith, restore and savedKit.
    kit::KitModel& model() { return processor->getKitModel(); }
    juce::String packId() { return processor->getPack().id(); }

    // A plug-in state carrying the given kit element.
    juce::MemoryBlock stateWith (const juce::ValueTree& kitTree, const juce::String& preset = "Saved")
    {
        juce::MemoryBlock block;
        // Starting from a state the processor wrote itself keeps the parameters and the outer
        // element genuine; only the kit and the preset name are replaced.
        processor->getStateInformation (block);
        auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        // The processor's own kit has to go first. Otherwise the state would hold two Kit
        // elements, with the old one in front.
        xml->deleteAllChildElementsWithTagName ("Kit");
        // addChildElement takes ownership of the raw pointer, hence the release.
        xml->addChildElement (kitTree.createXml().release());
        xml->setAttribute ("presetName", preset);
        // Overwrites the block that held the original state instead of appending to it.
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
        return block;
    }

    void restore (const juce::MemoryBlock& block) { processor->setStateInformation (block.getData(), (int) block.getSize()); }

    // Asks for a fresh state at each call, so it shows what a host would save now, which may be a
    // waiting kit and not the one in the model. The state must contain a Kit element, since the
    // result of getChildByName is dereferenced unchecked.
    juce::ValueTree savedKit()
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        return juce::ValueTree::fromXml (*xml->getChildByName ("Kit"));
    }

    // A kit of another pack, its pads holding keys that pack would have.
    static juce::ValueTree foreignKit (const juce::String& packId, const juce::String& firstKey = "Kicks/Kick A.wav")
    {
        // Pads other than the first keep the defaults of kit::Kit.
        kit::Kit k;
        k.pack = packId;
        k.sounds[0] = firstKey;
        // The lock lets a test see that the whole pad was restored and not just its sound key.
        k.locked[0] = true;
        return kit::kitToTree (k);
    }
};
}

TEST_F (SwitchFixture, StartsOnVol8WithItsDefaultKit)
{
    make (vol8);
    EXPECT_EQ (packId(), "vol8");
    EXPECT_EQ (model().currentKit().sounds[0], "Kicks/Norvik V8 - Kick 1.wav");
    // Loading the default kit at start is not a step the user can undo.
    EXPECT_FALSE (model().canUndo());
}

TEST_F (SwitchFixture, FallsBackToTheStarterKitUnderTheDefaultRootsOnly)
{
    // The fixture's Vol. 8 has to disappear first, or it would be found and no fallback would
    // happen.
    vol8.deleteRecursively();
    const auto elsewhere = shell.base().getChildFile ("Elsewhere");
    test::writeStarterPack (elsewhere);
    packsettings::rememberPacksFolder (elsewhere);

    make (library::defaultVol8Folder());
    EXPECT_TRUE (processor->getPack().isEmpty());   // a remembered folder is not searched here

    // The same kind of pack, now in a folder below the music folder, is found by a newly made
    // processor.
    test::writeStarterPack (shell.music().getChildFile ("Drum Kits"));
    make (library::defaultVol8Folder());
    EXPECT_EQ (packId(), "starter");
    EXPECT_EQ (model().currentKit().sounds[0], "Kicks/Kick 1.wav");
}

TEST_F (SwitchFixture, SelectingPacks)
{
    makeVolume (shell.music(), 3);
    // One level deeper than volume 3, to show that packs inside "Drum Kits" are found as well.
    makeVolume (shell.music().getChildFile ("Drum Kits"), 5);
    make (vol8);
    // Creates an undo step and a changed kit, so that the switch below has something to clear.
    model().shuffleKit();
    model().setPresetName ("Mine");
    ASSERT_TRUE (model().canUndo());

    // A failed switch must leave the pack and the preset name untouched.
    EXPECT_FALSE (processor->selectPack ("vol4"));   // not on disk
    EXPECT_EQ (packId(), "vol8");
    EXPECT_EQ (model().presetName(), "Mine");

    EXPECT_TRUE (processor->selectPack ("vol3"));
    EXPECT_EQ (packId(), "vol3");
    // The old steps hold keys of the previous pack, so the history does not survive a switch.
    EXPECT_FALSE (model().canUndo());
    EXPECT_EQ (model().presetName(), "");
    // Asks the pack itself whether it has the key, so the test does not depend on which kick the
    // new kit picks.
    EXPECT_TRUE (processor->getPack().has (model().currentKit().sounds[0]));

    EXPECT_TRUE (processor->selectPack ("vol5"));
    EXPECT_TRUE (processor->selectPack ("vol8"));
    // Returning to Vol. 8 gives its default kit again, not the shuffled one from before.
    EXPECT_EQ (model().currentKit().sounds[0], "Kicks/Norvik V8 - Kick 1.wav");

    // Vol. 8 with no valid folder anywhere: nothing changes.
    EXPECT_TRUE (processor->selectPack ("vol3"));
    // Vol. 8 was found at this place before, so the refusal shows that the folder is checked again
    // at the time of the switch.
    vol8.deleteRecursively();
    EXPECT_FALSE (processor->selectPack ("vol8"));
    EXPECT_EQ (packId(), "vol3");
}

TEST_F (SwitchFixture, AWaitingKitAppliesOnceItsPackIsCurrent)
{
    make (vol8);

    // Its pack is missing: the current pack's default kit plays, the kit waits and is saved as it was.
    const auto waiting = foreignKit ("vol3");
    // "vol3" is not on disk yet, so the kit cannot be applied and has to wait.
    restore (stateWith (waiting));
    EXPECT_EQ (packId(), "vol8");
    EXPECT_EQ (model().currentKit().sounds[0], "Kicks/Norvik V8 - Kick 1.wav");
    EXPECT_EQ (model().presetName(), "Saved");
    // The comparison covers properties and children, so the key and the lock of the waiting kit
    // must both be written back although the model plays another kit.
    EXPECT_TRUE (savedKit().isEquivalentTo (waiting));

    // Moving the Vol. 8 folder keeps it waiting.
    const auto moved = shell.base().getChildFile ("Moved");
    // Creates a second copy of the demo pack; the first one stays where it was.
    test::writeDemoPack (moved);
    EXPECT_TRUE (processor->useVol8Folder (moved));
    EXPECT_TRUE (savedKit().isEquivalentTo (waiting));

    // Its pack appears and is chosen: the kit is applied, the preset name stays.
    makeVolume (shell.music(), 3);
    // The volume was created after the processor, so selectPack has to find packs that appeared
    // since the start.
    EXPECT_TRUE (processor->selectPack ("vol3"));
    EXPECT_EQ (model().currentKit().sounds[0], "Kicks/Kick A.wav");
    EXPECT_TRUE (model().currentKit().locked[0]);
    // A plain switch clears the preset name, as SelectingPacks shows. Here the name belongs to the
    // kit being applied, so it is kept.
    EXPECT_EQ (model().presetName(), "Saved");
    EXPECT_EQ (savedKit()[kit::ids::pack].toString(), "vol3");
}

TEST_F (SwitchFixture, AWaitingKitIsDroppedBySwitchingToAnotherPack)
{
    makeVolume (shell.music(), 5);
    make (vol8);
    restore (stateWith (foreignKit ("vol3")));

    // The user may still install the pack, so a switch that did not happen must not cost them the
    // saved kit.
    EXPECT_FALSE (processor->selectPack ("vol3"));   // failed switches keep it
    EXPECT_EQ (savedKit()[kit::ids::pack].toString(), "vol3");

    EXPECT_TRUE (processor->selectPack ("vol5"));
    EXPECT_EQ (savedKit()[kit::ids::pack].toString(), "vol5");
    // "Saved" named the dropped kit, so it goes along with it.
    EXPECT_EQ (model().presetName(), "");
}

TEST_F (SwitchFixture, RestoringAStateOfAnInstalledPackSwitchesToIt)
{
    makeVolume (shell.music(), 3);
    make (vol8);
    // The default kits of Vol. 8 and the starter pack put a kick on pad 0. A snare there tells the
    // restored kit apart from a default one.
    restore (stateWith (foreignKit ("vol3", "Snares/Snare A.wav"), "Crunchy"));

    EXPECT_EQ (packId(), "vol3");
    EXPECT_EQ (model().currentKit().sounds[0], "Snares/Snare A.wav");
    EXPECT_EQ (model().presetName(), "Crunchy");
    // The restore replaces pack and kit together and leaves no step back to the kit of the
    // previous pack.
    EXPECT_FALSE (model().canUndo());
}

TEST_F (SwitchFixture, UseVol8FolderKeepsTheKitWithinVol8)
{
    make (vol8);
    // Picks the one sound that the new folder will lack, so that the kit holds both a key that
    // survives the move and one that does not.
    model().setPadSound (0, "Kicks/Norvik V8 - Kick 7.wav");
    model().setLocked (3, true);
    model().setPresetName ("Keep");

    // The new folder lacks Kick 7 but has the rest.
    const auto other = shell.base().getChildFile ("Other");
    const auto otherSounds = test::writeDemoPack (other);
    otherSounds.getChildFile ("Kicks/Norvik V8 - Kick 7.wav").deleteFile();

    // The same pack is chosen in three ways: its sounds folder, the folder around that, and the
    // top folder it was written into. All three must resolve to the sounds folder, for the pack as
    // well as for the saved setting.
    for (const auto& chosen : { otherSounds, otherSounds.getParentDirectory(), other })
    {
        ASSERT_TRUE (processor->useVol8Folder (chosen)) << chosen.getFullPathName();
        EXPECT_EQ (processor->getPack().folder(), otherSounds.getFullPathName());
        EXPECT_EQ (packsettings::loadOneShotsFolder(), otherSounds);
    }

    const auto kit = model().currentKit();
    // The pad is left empty and does not get a substitute, while the other pads, the lock and the
    // preset name carry over.
    EXPECT_EQ (kit.sounds[0], "");   // missing from the new folder
    EXPECT_EQ (kit.sounds[1], "Snares/Norvik V8 - Snare 1.wav");
    EXPECT_TRUE (kit.locked[3]);
    EXPECT_EQ (model().presetName(), "Keep");

    // A folder without Vol. 8 sounds changes and writes nothing.
    EXPECT_FALSE (processor->useVol8Folder (shell.base().getChildFile ("Nothing")));
    // Still the folder from the loop above: a refused choice must not overwrite the remembered
    // one.
    EXPECT_EQ (packsettings::loadOneShotsFolder(), otherSounds);
}

TEST_F (SwitchFixture, UseVol8FolderFromAnotherPackLoadsTheDefaultKit)
{
    makeVolume (shell.music(), 3);
    make (vol8);
    ASSERT_TRUE (processor->selectPack ("vol3"));
    model().setPresetName ("Stays");

    // The current kit holds vol3 keys, which mean nothing in Vol. 8, so the default kit is loaded
    // even though this folder was in use before.
    ASSERT_TRUE (processor->useVol8Folder (vol8));
    EXPECT_EQ (packId(), "vol8");
    EXPECT_EQ (model().currentKit().sounds[0], "Kicks/Norvik V8 - Kick 1.wav");
    // Unlike selectPack, useVol8Folder leaves the preset name alone even when it changes the pack.
    EXPECT_EQ (model().presetName(), "Stays");
}

TEST_F (SwitchFixture, ShelfWithNoPackOnDisk)
{
    vol8.deleteRecursively();
    make (library::defaultVol8Folder());

    // With nothing on disk the shelf still offers volumes 1 to 8, but no starter kit.
    const auto choices = processor->packChoices();
    juce::StringArray ids;
    for (const auto& c : choices)
        ids.add (c.id + (c.installed ? "+" : "-") + juce::String (c.soundCount));

    // An entry reads id, then + for installed or - for not, then the sound count. "vol8+0" means
    // that Vol. 8 counts as installed even without a sound, so its card can ask for the folder.
    EXPECT_EQ (ids.joinIntoString (" "), "vol1-0 vol2-0 vol3-0 vol4-0 vol5-0 vol6-0 vol7-0 vol8+0");

    // A link and an installed pack exclude each other: exactly the packs that are not installed
    // have one.
    for (const auto& c : choices)
        EXPECT_EQ (c.link.isNotEmpty(), ! c.installed) << c.id;
}

TEST_F (SwitchFixture, ShelfOrderAndCounts)
{
    test::writeStarterPack (shell.music());
    makeVolume (shell.music(), 2);
    // Lies beyond the volumes 1 to 8 that are offered anyway, so it is listed after them, because
    // it was found on disk.
    makeVolume (shell.music(), 9);
    shell.music().getChildFile ("Norvik Vol 3").createDirectory();   // no sounds: offered as not installed
    make (vol8);

    const auto choices = processor->packChoices();
    juce::StringArray ids;
    for (const auto& c : choices)
        ids.add (c.id + (c.installed ? "+" : "-"));

    EXPECT_EQ (ids.joinIntoString (" "), "starter+ vol1- vol2+ vol3- vol4- vol5- vol6- vol7- vol8+ vol9+");
    // With the starter kit at index 0, volume n sits at index n, so 2 is the volume with the seven
    // sounds of makeVolume.
    EXPECT_EQ (choices[2].soundCount, 7);
    EXPECT_GT (choices[8].soundCount, 32);
    EXPECT_EQ (choices[9].link, "");

    // Counts come from the cache until a folder of packs is added.
    test::addSounds (shell.music().getChildFile ("Norvik Vol 2"), { "Kicks/Kick C.wav" });
    // The folder now holds eight sounds, yet the shelf still says seven.
    EXPECT_EQ (processor->packChoices()[2].soundCount, 7);
}

TEST_F (SwitchFixture, AddingFoldersOfPacks)
{
    make (vol8);
    const auto mine = shell.base().getChildFile ("My Packs");
    const auto pack4 = makeVolume (mine, 4);
    // Nested one folder deeper, so the scan of the added folder has to go below its direct
    // children.
    makeVolume (mine.getChildFile ("Older"), 6);

    // Pointing at a pack folder itself remembers its parent.
    EXPECT_EQ (processor->addPacksFolder (pack4), juce::StringArray ({ "Vol. 4", "Vol. 6" }));
    EXPECT_EQ (packsettings::readPackFolders(), juce::Array<juce::File> { mine });
    // The result names the packs found in the folder, not just new ones, so a second call gives
    // the same list. The folder is still remembered once.
    EXPECT_EQ (processor->addPacksFolder (mine), juce::StringArray ({ "Vol. 4", "Vol. 6" }));
    EXPECT_EQ (packsettings::readPackFolders().size(), 1);

    EXPECT_TRUE (processor->selectPack ("vol6"));

    const auto empty = shell.base().getChildFile ("Empty");
    empty.createDirectory();
    // A folder without packs is neither reported nor remembered.
    EXPECT_TRUE (processor->addPacksFolder (empty).isEmpty());
    EXPECT_EQ (packsettings::readPackFolders().size(), 1);

    // A pack folder without a sound is not reported, whatever else sits beside it.
    const auto silent = shell.base().getChildFile ("Silent");
    ASSERT_TRUE (silent.getChildFile ("Norvik Vol 3").createDirectory());
    // This pack folder is not empty, but a text file does not count as a sound.
    ASSERT_TRUE (test::addPlainFile (silent.getChildFile ("Norvik Vol 2/Kicks/readme.txt")));
    EXPECT_TRUE (processor->addPacksFolder (silent).isEmpty());
    makeVolume (silent, 5);
    // Volumes 2 and 3 still lie beside the new one and stay out of the list.
    EXPECT_EQ (processor->addPacksFolder (silent), juce::StringArray ({ "Vol. 5" }));
}

TEST_F (SwitchFixture, AddedVol8IsRememberedWithoutSwitchingWhileAPackPlays)
{
    vol8.deleteRecursively();
    test::writeStarterPack (shell.music());
    make (library::defaultVol8Folder());
    ASSERT_EQ (packId(), "starter");

    const auto downloads = shell.base().getChildFile ("Downloads");
    const auto sounds = test::writeDemoPack (downloads);
    EXPECT_TRUE (processor->addPacksFolder (downloads).contains ("Vol. 8"));
    EXPECT_EQ (packId(), "starter");
    // The sounds folder inside the download is saved, not the folder that was passed in, and that
    // is what the later switch uses.
    EXPECT_EQ (packsettings::loadOneShotsFolder(), sounds);

    EXPECT_TRUE (processor->selectPack ("vol8"));
    EXPECT_EQ (processor->getPack().folder(), sounds.getFullPathName());
}

TEST_F (SwitchFixture, LocatePacks)
{
    make (vol8);
    // The pack is already in place, which counts as located.
    EXPECT_TRUE (processor->locatePacks());

    // Nothing where it is expected: the search finds the pack under Documents.
    const auto documents = platform::shellFolder (platform::ShellFolder::documents);
    ASSERT_TRUE (documents.createDirectory());
    // vol8 is the sounds folder, so its parent is moved to take the whole pack along.
    ASSERT_TRUE (vol8.getParentDirectory().moveFileTo (documents.getChildFile ("Norvik - Drum Kit Vol. 8")));
    make (library::defaultVol8Folder());
    // Making the processor must not run the wider search; that is left to locatePacks.
    ASSERT_TRUE (processor->getPack().isEmpty());
    EXPECT_TRUE (processor->locatePacks());
    EXPECT_EQ (packId(), "vol8");
    EXPECT_FALSE (processor->getPack().isEmpty());
}

TEST_F (SwitchFixture, CharacterOnlyWithSoftMode)
{
    make (vol8);
    auto* soft = processor->getParameterTree().getParameter ("soft_level");

    // The analysis finishes on its own time, so this polls for up to 500 x 10 ms, about five
    // seconds, and then lets the assertion fail.
    for (int wait = 0; wait < 500 && ! processor->getCharacter().hasFinished(); ++wait)
        juce::Thread::sleep (10);
    ASSERT_TRUE (processor->getCharacter().hasFinished());

    const auto key = model().currentKit().sounds[0];
    // Normalised 0 is the first choice, "Off", for which no character is reported; NaN stands for
    // none.
    soft->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (std::isnan (processor->characterForSound (key)));

    // Choice 1 of 0 to 3, "Light", is about 0.33 when normalised, which is what the call expects.
    soft->setValueNotifyingHost (soft->convertTo0to1 (1.0f));
    EXPECT_FALSE (std::isnan (processor->characterForSound (key)));
    // With the mode on, NaN can only come from the key, which the pack does not have.
    EXPECT_TRUE (std::isnan (processor->characterForSound ("Kicks/Not there.wav")));
}

TEST_F (SwitchFixture, AWaitingKitYieldsToTheFirstChangeTheUserMakes)
{
    // A restore starts a new history, so undo and redo can't come first (the model's own test
    // covers that they count as changes).
    const std::pair<const char*, std::function<void (kit::KitModel&)>> changes[] {
        { "shuffle", [] (kit::KitModel& m) { m.shuffleKit(); } },
        { "shuffle one pad", [] (kit::KitModel& m) { m.shufflePad (3); } },
        { "chosen sound", [] (kit::KitModel& m) { m.setPadSound (0, "Snares/Norvik V8 - Snare 1.wav"); } },
        { "lock", [] (kit::KitModel& m) { m.setLocked (5, true); } },
        { "preset", [] (kit::KitModel& m) { auto k = m.currentKit(); k.sounds[1] = {}; m.restoreKit (k); } },
    };

    make (vol8);

    for (const auto& [what, change] : changes)
    {
        SCOPED_TRACE (what);
        // The previous case dropped its waiting kit, so each round needs a new one.
        restore (stateWith (foreignKit ("vol3")));
        // savedKit itself makes the processor save, so the second, identical check proves that the
        // first save did not drop the kit.
        ASSERT_EQ (savedKit()[kit::ids::pack].toString(), "vol3") << "written back unchanged until then";
        ASSERT_EQ (savedKit()[kit::ids::pack].toString(), "vol3") << "saving is no change";

        change (model());
        const auto saved = savedKit();
        EXPECT_EQ (saved[kit::ids::pack].toString(), "vol8");
        // From here on the state must hold exactly what the model plays, with nothing left of the
        // waiting kit.
        EXPECT_TRUE (saved.isEquivalentTo (kit::kitToTree (model().currentKit())));
    }
}

TEST_F (SwitchFixture, AStateWithoutAKitKeepsTheKitAndTakesThePresetName)
{
    make (vol8);
    model().setPadSound (0, "Kicks/Norvik V8 - Kick 2.wav");
    const auto before = model().currentKit();

    // Built by hand because stateWith puts a kit back in.
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    xml->deleteAllChildElementsWithTagName ("Kit");
    xml->setAttribute ("presetName", "No Kit Here");
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    restore (block);

    EXPECT_TRUE (model().currentKit().hasSameSounds (before));
    EXPECT_EQ (model().presetName(), "No Kit Here");
}

TEST_F (SwitchFixture, ARestoredStateKeepsOnlyParametersAndOneKitSoItReadsBackWhole)
{
    make (vol8);
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

    // No parameters (a host may drop them), foreign children up to what the reader takes, a
    // second kit, a kit full of extra elements. The parameters written back come on top.
    xml->deleteAllChildElementsWithTagName ("PARAM");
    auto* kitElement = xml->getChildByName ("Kit");
    kitElement->setAttribute ("pack", "vol3");
    kitElement->getChildElement (0)->setAttribute ("sound", "Kicks/Kick A.wav");
    // i % 40 yields repeated indices and also 32 to 39, which lie beyond the 32 pads.
    for (int i = 0; i < 100; ++i)
        kitElement->createNewChildElement ("Pad")->setAttribute ("index", i % 40);
    for (int i = 0; i < 100; ++i)
        kitElement->getChildElement (0)->createNewChildElement ("Extra");
    // Appended behind the first kit, so the checks for "vol3" also show that the first one wins.
    xml->createNewChildElement ("Kit")->setAttribute ("pack", "vol5");

    // A std::function because the lambda calls itself. It counts an element plus everything below
    // it, so a childless element is 1.
    const std::function<int (const juce::XmlElement&)> tags = [&] (const juce::XmlElement& e)
    {
        int n = 1;
        for (auto* child : e.getChildIterator())
            n += tags (*child);
        return n;
    };
    // Fills up to 10 tags below the limit, so the state is still accepted. If these elements were
    // kept, the 98 parameters written back would push the next state over it.
    while (tags (*xml) < safexml::maxTags - 10)
        xml->createNewChildElement ("Host");
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    restore (block);
    ASSERT_EQ (savedKit()[kit::ids::pack].toString(), "vol3") << "the state was read";

    // What it writes back it reads back: the held kit is still there after a second round.
    juce::MemoryBlock again;
    processor->getStateInformation (again);
    restore (again);
    const auto saved = savedKit();
    EXPECT_EQ (saved[kit::ids::pack].toString(), "vol3");
    // One element per pad: the hundred added Pad elements were not kept, nor, as checked below,
    // the elements inside the first pad.
    EXPECT_EQ (saved.getNumChildren(), numPads);
    EXPECT_EQ (saved.getChild (0)[kit::ids::sound].toString(), "Kicks/Kick A.wav");
    EXPECT_EQ (saved.getChild (0).getNumChildren(), 0);

    const auto written = juce::AudioProcessor::getXmlFromBinary (again.getData(), (int) again.getSize());
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (written->getChildByName ("Host"), nullptr);
    int kits = 0;
    for (auto* k : written->getChildWithTagNameIterator ("Kit"))
        kits += k != nullptr;
    EXPECT_EQ (kits, 1);
}
