// The built bundle with packs on disk: the test program's home folder holds a synthesized
// Vol. 8 pack (or only a starter kit), made before the plug-in is loaded.
#include "HostSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace host;

namespace
{
struct Vol8Host : testing::Test
{
    std::unique_ptr<juce::AudioPluginInstance> plugin = loadPlugin();

    void SetUp() override
    {
        ASSERT_NE (plugin, nullptr);
        // Buses are enabled before preparing, because the layout may only change while the plug-in
        // isn't prepared. With all of them on, noteSounds can listen to each pad's own output.
        plugin->enableAllBuses();
        plugin->prepareToPlay (48000.0, 512);
    }

    void TearDown() override
    {
        // TearDown runs even when SetUp failed, so the plug-in may be null here.
        if (plugin != nullptr)
            plugin->releaseResources();
    }
};

// The element belongs to the given state and is valid only as long as that is. A missing kit is
// reported but doesn't stop the test, so the result can be null.
juce::XmlElement* kitOf (juce::XmlElement& state)
{
    auto* kit = state.getChildByName ("Kit");
    EXPECT_NE (kit, nullptr) << state.toString();
    return kit;
}
}

TEST_F (Vol8Host, StartsOnTheVol8PackAndPlaysItsDefaultKit)
{
    auto state = stateXml (*plugin);
    ASSERT_NE (state, nullptr);
    auto* kit = kitOf (*state);
    ASSERT_NE (kit, nullptr);
    EXPECT_EQ (kit->getStringAttribute ("pack"), "vol8");
    EXPECT_EQ (kit->getNumChildElements(), 32);
    EXPECT_EQ (kit->getChildElement (0)->getStringAttribute ("sound"), "Kicks/Norvik V8 - Kick 1.wav");

    // Note 36 is the first pad and 67 the last of the 32; 51 and 52 are pads 16 and 17, either
    // side of the middle.
    for (const int note : { 36, 37, 51, 52, 67 })
        EXPECT_TRUE (noteSounds (*plugin, note)) << note;

    // Pad 17 also reaches its own output bus, B01.
    juce::AudioBuffer<float> buffer (plugin->getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 52, (juce::uint8) 127), 0);
    float padBus = 0.0f;
    // The note is sent in the first block only. The peak is kept over four blocks, 2048 samples or
    // about 43 ms, so the sound needn't start in the first.
    for (int block = 0; block < 4; ++block)
    {
        buffer.clear();
        plugin->processBlock (buffer, midi);
        midi.clear();
        // The main output is stereo bus 0, so bus 17 starts at channel 34.
        padBus = std::max (padBus, buffer.getMagnitude (2 * 17, 0, 512));
    }
    EXPECT_GT (padBus, 0.001f);
}

TEST_F (Vol8Host, StateWithKitLocksAndPresetRestoresIntoAFreshInstance)
{
    auto state = stateXml (*plugin);
    ASSERT_NE (state, nullptr);

    // Another kit than the default: pads swapped, some locked, a preset name, a parameter.
    auto* kit = kitOf (*state);
    // This has to be a copy, not a reference: the next line overwrites the attribute it came from.
    const auto first = kit->getChildElement (0)->getStringAttribute ("sound");
    kit->getChildElement (0)->setAttribute ("sound", kit->getChildElement (4)->getStringAttribute ("sound"));
    kit->getChildElement (4)->setAttribute ("sound", first);
    kit->getChildElement (4)->setAttribute ("locked", 1);
    // Index 31 is the last pad, so a restore that stops short of the end is noticed.
    kit->getChildElement (31)->setAttribute ("locked", 1);
    state->setAttribute ("presetName", "Late Night");

    auto fresh = loadPlugin();
    ASSERT_NE (fresh, nullptr);
    setStateXml (*fresh, *state);
    auto restored = stateXml (*fresh);
    ASSERT_NE (restored, nullptr);

    EXPECT_EQ (restored->getStringAttribute ("presetName"), "Late Night");
    EXPECT_EQ (restored->getIntAttribute ("stateVersion"), 2);
    // With false the order of attributes counts too. setAttribute changes an existing attribute in
    // place, so the edited kit keeps the order in which the plug-in wrote it.
    EXPECT_TRUE (kitOf (*restored)->isEquivalentTo (kit, false))
        << kitOf (*restored)->toString() << "\n" << kit->toString();
}

TEST_F (Vol8Host, KitOfAMissingPackIsHeldAndWrittenBackUnchanged)
{
    auto state = stateXml (*plugin);
    auto* kit = kitOf (*state);
    // The vol8 home folder has no such pack, and pad 3 below gets a sound that the current pack
    // lacks, so the kit can't be rebuilt from what is installed.
    kit->setAttribute ("pack", "vol3");
    kit->getChildElement (2)->setAttribute ("sound", "Snares/Vol3 Snare.wav");
    kit->getChildElement (2)->setAttribute ("locked", 1);

    auto fresh = loadPlugin();
    setStateXml (*fresh, *state);
    auto saved = stateXml (*fresh);
    // The pack attribute is compared as well: the saved state must still say vol3 although another
    // pack is playing.
    EXPECT_TRUE (kitOf (*saved)->isEquivalentTo (kit, false));

    // Meanwhile the current pack's default kit plays.
    fresh->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (noteSounds (*fresh, 36));
    // TearDown releases only the fixture's own instance.
    fresh->releaseResources();
}

TEST_F (Vol8Host, VersionOneStateWithSoftModeOnRestoresAsMedium)
{
    // The old switch had two positions: on becomes Medium, off stays Off.
    for (const auto& [legacy, expected] : { std::pair<const char*, const char*> { "1", "Medium" }, { "0", "Off" } })
    {
        juce::XmlElement old ("BrindleState");
        auto* soft = old.createNewChildElement ("PARAM");
        soft->setAttribute ("id", "soft_mode");
        soft->setAttribute ("value", legacy);
        auto* level = old.createNewChildElement ("PARAM");
        level->setAttribute ("id", "pad01_level");
        // The value is in decibels, not normalised to 0..1, and has to come back as the text "-6.0
        // dB".
        level->setAttribute ("value", -6.0);
        // The kit names a pack but no pads, so the first pad is expected to hold the pack's
        // default sound.
        old.createNewChildElement ("Kit")->setAttribute ("pack", "vol8");

        // A new instance for each case keeps the second from inheriting what the first restored.
        auto fresh = loadPlugin();
        setStateXml (*fresh, old);
        EXPECT_EQ (findParameter (*fresh, "Soft Mode")->getCurrentValueAsText(), expected) << legacy;
        EXPECT_EQ (findParameter (*fresh, "A01 Level")->getCurrentValueAsText(), "-6.0 dB");
        EXPECT_EQ (kitOf (*stateXml (*fresh))->getChildElement (0)->getStringAttribute ("sound"),
                   "Kicks/Norvik V8 - Kick 1.wav");
    }
}

TEST_F (Vol8Host, ForeignOrBrokenStatesChangeNothing)
{
    const auto before = stateXml (*plugin)->toString();

    // The version is a current one, so only the root's tag can give this state away as foreign.
    juce::XmlElement other ("SomeoneElsesState");
    other.setAttribute ("stateVersion", 2);
    setStateXml (*plugin, other);

    // The first starts with the marker of JUCE's binary XML but has no complete element behind it.
    for (const auto& bytes : { juce::String ("VC2!\x10<BrindleState"), juce::String ("garbage"), juce::String() })
    {
        juce::MemoryBlock block (bytes.toRawUTF8(), bytes.getNumBytesAsUTF8());
        setStateBytes (*plugin, block);
    }

    EXPECT_EQ (stateXml (*plugin)->toString(), before);
}

// Needs a home folder with only the starter kit. The folder is made once per run, so this can't
// pass in the same run as the Vol8Host tests.
TEST (StarterHost, FallsBackToTheStarterKitWithoutVol8Sounds)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    auto state = stateXml (*plugin);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (kitOf (*state)->getStringAttribute ("pack"), "starter");

    plugin->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (noteSounds (*plugin, 36));
    plugin->releaseResources();
}

namespace
{
juce::File vol8SoundsFolder()
{
    // JUCE takes the home folder from HOME, which the test program points at a temporary folder
    // before any test runs.
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
        .getChildFile ("Music/Norvik - Drum Kit Vol. 8/One Shots");
}

juce::File packSettingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config/Norvik/ZTR-1/Pack.xml");
}

// A copy of a real sound under a name whose bytes are not UTF-8, as old archives leave them.
bool copyUnderRawName (const juce::File& sound, const juce::File& folder, const std::string& name)
{
    juce::MemoryBlock bytes;
    if (! sound.loadFileAsData (bytes))
        return false;

    // The path is joined as plain bytes and opened with fopen, since a juce::String holds Unicode
    // text and would not carry the invalid bytes through unchanged.
    const auto path = std::string (folder.getFullPathName().toRawUTF8()) + "/" + name;
    auto* f = std::fopen (path.c_str(), "wb");
    if (f == nullptr)
        return false;

    const bool written = std::fwrite (bytes.getData(), 1, bytes.getSize(), f) == bytes.getSize();
    // fclose stands first so that the file is closed even after a short write.
    return std::fclose (f) == 0 && written;
}

// Loads a new instance on each call, so that it meets the disk as the caller has just arranged it.
// An ASSERT in here ends only this function; the calling test goes on.
void loadsAndPlays (const char* what)
{
    SCOPED_TRACE (what);
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->enableAllBuses();
    plugin->prepareToPlay (48000.0, 512);

    for (const int note : { 36, 37, 52 })
        EXPECT_TRUE (noteSounds (*plugin, note)) << note;

    auto state = stateXml (*plugin);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (kitOf (*state)->getStringAttribute ("pack"), "vol8");
    plugin->releaseResources();
}
}

TEST (Vol8HostOnAStrangeDisk, LoadsAndPlaysWithOddNamesAndADamagedOrBlockingPackXml)
{
    // Names that are not UTF-8 beside the pack's own sounds, in files and folders. They are
    // removed again at the end: juce::File's recursive delete of the home folder can't take them.
    const auto kicks = vol8SoundsFolder().getChildFile ("Kicks");
    const auto kick = kicks.getChildFile ("Norvik V8 - Kick 1.wav");
    ASSERT_TRUE (kick.existsAsFile());

    // A destructor does the removal because a failed ASSERT returns from the test early, and the
    // odd names must be gone even then.
    struct RawEntries
    {
        std::vector<std::string> files, folders;
        ~RawEntries()
        {
            for (const auto& f : files)   std::remove (f.c_str());
            for (const auto& f : folders) rmdir (f.c_str());
        }
    } raw;

    // In turn: a Latin-1 e acute, an overlong encoding of NUL, and a continuation byte with
    // nothing before it.
    for (const std::string name : { "Norvik V8 - Caf\xe9 Kick.wav", "Norvik V8 - \xc0\x80.wav", "\x80 Kick.wav" })
    {
        // Noted before the copy is made, so a partly written file is removed too.
        raw.files.push_back (std::string (kicks.getFullPathName().toRawUTF8()) + "/" + name);
        ASSERT_TRUE (copyUnderRawName (kick, kicks, name));
        raw.folders.push_back (std::string (vol8SoundsFolder().getFullPathName().toRawUTF8()) + "/" + name + " folder");
        ASSERT_EQ (mkdir (raw.folders.back().c_str(), 0755), 0);
    }
    loadsAndPlays ("names that are not UTF-8");

    // A processing instruction inside the root made the settings read spin for ever.
    const auto settings = packSettingsFile();
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    // The folder named here holds no pack, yet loadsAndPlays still expects vol8 to be found.
    ASSERT_TRUE (settings.replaceWithText ("<PROPERTIES><?x y?><VALUE name=\"oneShots\" val=\"/nowhere\"/></PROPERTIES>"));
    loadsAndPlays ("a damaged Pack.xml");

    // A FIFO would block the read until someone wrote to it.
    ASSERT_TRUE (settings.deleteFile());
    // mkfifo fails if the path exists, hence the delete just before.
    ASSERT_EQ (mkfifo (settings.getFullPathName().toRawUTF8(), 0644), 0);
    loadsAndPlays ("a FIFO in place of Pack.xml");
}

TEST_F (Vol8Host, ARateChangedAndBackQuicklyStillPlaysEveryPad)
{
    // Shows that the pad plays before the changes, so a later silence comes from them.
    ASSERT_TRUE (noteSounds (*plugin, 36));

    // As hosts do while probing devices.
    for (int round = 0; round < 5; ++round)
    {
        // Nothing is processed between the changes, so work begun for one rate may still be under
        // way when the next is set. The last rate is the one the test started with.
        plugin->releaseResources();
        plugin->prepareToPlay (44100.0, 512);
        plugin->releaseResources();
        plugin->prepareToPlay (48000.0, 512);
    }

    for (const int note : { 36, 37, 38, 45, 51, 52, 60, 67 })
        EXPECT_TRUE (noteSounds (*plugin, note)) << note;
}

TEST (Vol8HostKits, ARestoredKitPlaysWhetherItsPackPlaysOrIsSwitchedTo)
{
    // Tones of pitches of their own beside the scenario's Vol. 8 sounds and in a small Vol. 4,
    // removed again at the end so that the other tests find the scenario as it was.
    const auto vol4 = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Music/Norvik - Drum Kit Vol. 4");
    const juce::String vol8Kick = "Kicks/Norvik V8 - Sine Kick.wav", vol8Snare = "Snares/Norvik V8 - Sine Snare.wav";
    const juce::String vol4Kick = "Kicks/Sine Kick.wav", vol4Snare = "Snares/Sine Snare.wav";

    struct Written
    {
        juce::Array<juce::File> files;
        juce::File folder;
        ~Written()
        {
            for (const auto& f : files)
                f.deleteFile();
            folder.deleteRecursively (false);
        }
    } written { { vol8SoundsFolder().getChildFile (vol8Kick), vol8SoundsFolder().getChildFile (vol8Snare) }, vol4 };

    ASSERT_TRUE (writeTone (vol8SoundsFolder().getChildFile (vol8Kick), 200.0));
    ASSERT_TRUE (writeTone (vol8SoundsFolder().getChildFile (vol8Snare), 400.0));
    ASSERT_TRUE (writeTone (vol4.getChildFile (vol4Kick), 800.0));
    ASSERT_TRUE (writeTone (vol4.getChildFile (vol4Snare), 1600.0));

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->enableAllBuses();
    plugin->prepareToPlay (48000.0, 512);

    // One after another on the same instance, the first freshly loaded. Each kit differs from
    // the pack's default kit and from the kit before it on a pad, so a kit held back instead of
    // applied leaves a pad that doesn't play the kit's tone.
    struct Row { const char* what; const char* pack; juce::String a01; double a01Hz; juce::String a02; double a02Hz; };
    const Row rows[] { { "Vol. 8, which plays", "vol8", vol8Snare, 400.0, vol8Kick, 200.0 },
                       { "Vol. 4, switched to", "vol4", vol4Snare, 1600.0, vol4Kick, 800.0 },
                       { "Vol. 4 again, which now plays", "vol4", vol4Snare, 1600.0, vol4Snare, 1600.0 },
                       { "Vol. 8 again, switched back to", "vol8", vol8Kick, 200.0, vol8Kick, 200.0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ASSERT_TRUE (restoreKit (*plugin, row.pack, { { 0, row.a01 }, { 1, row.a02 } }));
        ASSERT_NEAR (padPitch (*plugin, 36, row.a01Hz), row.a01Hz, 0.05 * row.a01Hz) << "pad A01";
        ASSERT_NEAR (padPitch (*plugin, 37, row.a02Hz), row.a02Hz, 0.05 * row.a02Hz) << "pad A02";
    }

    plugin->releaseResources();
}
