/*
 * Drives the preset functions of the kit namespace against real files in a temporary folder:
 * saving, listing, loading, finding a preset's pack and turning a name into a file. Most tests
 * build a KitState with state() or a small XML text with presetText(), write it out, then read it
 * back through loadPresetFile, or straight from text through fromText, and compare. Bad input is
 * fed to both the load and the pack look-up, since the first must give no value while the second
 * falls back to "vol8". The fixture's folder does not exist until a save or a helper makes it, so
 * entries() shows exactly what each step left behind.
 */
#include "core/DataFolder.h"
#include "kit/Presets.h"
#include "library/Pack.h"
#include "support/KitPacks.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The members are built in the order they stand, and folder takes its path from temp, so temp has
// to be declared first.
struct PresetFixture : testing::Test
{
    test::TempFolder temp;
    juce::File folder = temp.get().getChildFile ("Presets");
    library::Pack pack;
    // With 40 keys for 32 pads, the pads of one state() all get different sounds, and another seed
    // moves the sounds to other pads.
    const juce::StringArray keys = test::numberedKeys ("Percussion", "Perc", 40);

    // Loading empties a pad whose sound the pack lacks, so the pack must hold these keys before a
    // saved sound can come back.
    void SetUp() override { test::setPackSounds (pack, temp.get().getChildFile ("pack"), keys); }

    // Builds a state from the seed alone, so two calls with the same arguments give equal states.
    // The values stay inside the ranges the reader clamps to, as otherwise a round trip would
    // change them.
    kit::KitState state (const juce::String& name, int seed) const
    {
        kit::KitState s;
        s.name = name;
        for (int pad = 0; pad < numPads; ++pad)
        {
            // The index wraps at 40: seed 9 gives pad 31 the key at (31 + 9) % 40 = 0.
            s.kit.sounds[(size_t) pad] = keys[(pad + seed) % keys.size()];
            s.kit.locked[(size_t) pad] = (pad + seed) % 4 == 0;
            // The remainder runs from 0 to 94, so levels lie between -60 and about 5.8 dB, under
            // the 6 dB ceiling. Pad 0 with seed 1 gets -59.3. Steps of 0.7 have no exact binary
            // form, so the written digits must be enough to give back the same float.
            s.levelDb[(size_t) pad] = -60.0f + 0.7f * (float) ((pad * 7 + seed) % 95);
            s.muted[(size_t) pad] = (pad + seed) % 3 == 0;
        }
        s.drive = 12.3f + (float) seed;
        // Keeps to the four levels 0 to 3 that the reader accepts; seed 9 gives 1.
        s.softLevel = seed % 4;
        return s;
    }

    // Everything in the folder, presets or not.
    juce::StringArray entries() const
    {
        juce::StringArray names;
        // Hidden files and folders are included, so a temporary file left by a save would show up
        // too.
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (f.getFileName());
        // A directory has no fixed order, so the names are sorted without regard to case before a
        // test compares them.
        names.sort (true);
        return names;
    }

    // Parses against the fixture's pack without touching the disk, so the checks on files, such as
    // the size cap, do not apply here.
    std::optional<kit::KitState> fromText (const juce::String& text) const { return kit::presetFromText (text, pack); }
};

// Floats are compared exactly, not within a tolerance: a save and a load must not change one bit
// of a level or the drive. The pack id is not among the fields compared.
void expectSameFields (const kit::KitState& a, const kit::KitState& b)
{
    EXPECT_EQ (a.name, b.name);
    EXPECT_EQ (a.kit.sounds, b.kit.sounds);
    EXPECT_EQ (a.kit.locked, b.kit.locked);
    EXPECT_EQ (a.levelDb, b.levelDb);
    EXPECT_EQ (a.muted, b.muted);
    EXPECT_EQ (a.drive, b.drive);
    EXPECT_EQ (a.softLevel, b.softLevel);
}

// Keeps the order of the files, so a comparison with its result also checks how findPresetFiles
// sorts.
juce::StringArray namesOf (const juce::Array<juce::File>& files)
{
    juce::StringArray names;
    for (const auto& f : files)
        names.add (f.getFileName());
    return names;
}

// A minimal preset around the given root attributes and "Pad" elements.
juce::String presetText (const juce::String& rootAttributes, const juce::String& pads = {},
                         const juce::String& tag = "BrindlePreset")
{
    // The arguments go in unescaped, which lets a test place broken markup in them. The Kit
    // element is there even without pads, because a root without one is refused.
    return "<" + tag + " " + rootAttributes + "><Kit pack=\"vol8\">" + pads + "</Kit></" + tag + ">";
}

// Makes the parent folder first, as a fixture starts without one. The text goes out as UTF-8 with
// no byte order mark and with its line ends untouched.
bool writeText (const juce::File& file, const juce::String& text)
{
    return file.getParentDirectory().createDirectory() && file.replaceWithText (text, false, false, nullptr);
}
}

TEST_F (PresetFixture, SaveListLoadAndReplaceRoundTripEveryField)
{
    // Saved in an order that is not alphabetical and with one capital, so the listing has to sort,
    // and without regard to case: by character code "Alpha" would come first in any event, but the
    // saving order would not pass.
    const auto beta = state ("beta", 1), alpha = state ("Alpha", 2), gamma = state ("gamma", 3);
    for (const auto* s : { &beta, &alpha, &gamma })
        ASSERT_TRUE (kit::savePresetFile (folder, *s));

    const auto files = kit::findPresetFiles (folder);
    EXPECT_EQ (namesOf (files), juce::StringArray ({ "Alpha.vol8kit", "beta.vol8kit", "gamma.vol8kit" }));

    // In the order of the sorted listing, so that files[i] belongs to saved[i].
    const kit::KitState* saved[] = { &alpha, &beta, &gamma };
    for (int i = 0; i < files.size(); ++i)
    {
        const auto loaded = kit::loadPresetFile (files[i], pack);
        ASSERT_TRUE (loaded.has_value());
        expectSameFields (*loaded, *saved[i]);
    }

    // Same file name, new contents; nothing else appears beside it.
    auto replacement = state ("beta", 9);
    // Makes sure the second save aims at the file already listed; otherwise it would add a file
    // instead of replacing one.
    ASSERT_EQ (kit::presetFileFor (folder, "beta"), files[1]);
    ASSERT_TRUE (kit::savePresetFile (folder, replacement));
    EXPECT_EQ (entries(), juce::StringArray ({ "Alpha.vol8kit", "beta.vol8kit", "gamma.vol8kit" }));
    expectSameFields (*kit::loadPresetFile (files[1], pack), replacement);
}

TEST_F (PresetFixture, WritesTheFrameworkTextForm)
{
    kit::KitState s;
    // The name holds one character of each kind the writer treats differently: "&" becomes a named
    // entity, while U+00E4 and U+1F941 become the decimal references 228 and 129345.
    s.name = juce::String (juce::CharPointer_UTF8 ("Kick & B\xc3\xa4ss \xf0\x9f\xa5\x81"));
    s.kit.pack = "vol3";
    s.kit.sounds[0] = "Kicks/Kick 01.wav";
    s.kit.locked[0] = true;
    s.levelDb[0] = -6.5f;
    s.muted[1] = true;
    // The last pad is given a value of its own, so a writer that stopped one pad early would be
    // noticed.
    s.levelDb[31] = 6.0f;
    s.drive = 12.5f;
    s.softLevel = 2;
    ASSERT_TRUE (kit::savePresetFile (folder, s));

    // Every character past ASCII as a reference; attributes go on a new line once a line's
    // attributes pass 60 characters; "\r\n" line ends.
    juce::String expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "\r\n"
                            "<BrindlePreset version=\"1\" name=\"Kick &amp; B&#228;ss &#129345;\" drive=\"12.5\"\r\n"
                            "               softLevel=\"2\">\r\n"
                            "  <Kit pack=\"vol3\">\r\n"
                            "    <Pad index=\"0\" sound=\"Kicks/Kick 01.wav\" locked=\"1\" level=\"-6.5\" muted=\"0\"/>\r\n"
                            "    <Pad index=\"1\" sound=\"\" locked=\"0\" level=\"0.0\" muted=\"1\"/>\r\n";
    // Untouched pads are written out as well, with their default values. Pads 0, 1 and 31 differ
    // from these and are spelled out separately.
    for (int pad = 2; pad < 31; ++pad)
        expected << "    <Pad index=\"" << pad << "\" sound=\"\" locked=\"0\" level=\"0.0\" muted=\"0\"/>\r\n";
    expected << "    <Pad index=\"31\" sound=\"\" locked=\"0\" level=\"6.0\" muted=\"0\"/>\r\n"
                "  </Kit>\r\n"
                "</BrindlePreset>\r\n";

    // Compares the whole text, so the order of attributes, the indentation and the number formats
    // are fixed along with the values.
    EXPECT_EQ (kit::presetFileFor (folder, s.name).loadFileAsString(), expected);
}

TEST_F (PresetFixture, ListsOnlyPresetFilesDirectlyInTheFolder)
{
    // The content "x" is no preset, so listing goes by name and kind of file without parsing. The
    // extension matches in any case, a leading dot does not hide a file, and ".bak" after the
    // extension rules one out.
    for (auto name : { "b.VOL8KIT", ".hidden.vol8kit", "a.vol8kit", "notes.txt", "a.vol8kit.bak" })
        ASSERT_TRUE (writeText (folder.getChildFile (name), "x"));
    ASSERT_TRUE (writeText (folder.getChildFile ("Sub/c.vol8kit"), "x"));
    // The right extension is not enough: a folder of that name must stay out of the list.
    ASSERT_TRUE (folder.getChildFile ("folder.vol8kit").createDirectory());
    // Links are judged by their target: this one leads to a regular file and is listed, while
    // "dir.vol8kit" below leads to a folder and is not.
    ASSERT_TRUE (folder.getChildFile ("a.vol8kit").createSymbolicLink (folder.getChildFile ("link.vol8kit"), true));
    ASSERT_TRUE (temp.get().getChildFile ("elsewhere").createDirectory());
    ASSERT_TRUE (temp.get().getChildFile ("elsewhere").createSymbolicLink (folder.getChildFile ("dir.vol8kit"), true));
    ASSERT_EQ (mkfifo (folder.getChildFile ("pipe.vol8kit").getFullPathName().toRawUTF8(), 0600), 0);
    for (const auto& name : test::nonUtf8Names())
        ASSERT_TRUE (test::addRawNamedSound (folder, name + ".vol8kit")); // never listed

    EXPECT_EQ (namesOf (kit::findPresetFiles (folder)),
               juce::StringArray ({ ".hidden.vol8kit", "a.vol8kit", "b.VOL8KIT", "link.vol8kit" }));
    // A missing folder and an empty File both give an empty list rather than an error, so callers
    // need not check first.
    EXPECT_TRUE (kit::findPresetFiles (folder.getChildFile ("missing")).isEmpty());
    EXPECT_TRUE (kit::findPresetFiles (juce::File()).isEmpty());
}

TEST_F (PresetFixture, AFifoNeverBlocksLoadingOrThePackLookUp)
{
    const auto pipe = folder.getChildFile ("x.vol8kit");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto link = folder.getChildFile ("y.vol8kit");
    // The link has the FIFO as its target, so a check of the file's kind has to look through links
    // to catch it.
    ASSERT_TRUE (pipe.createSymbolicLink (link, true));

    // Opening a FIFO for reading would wait here for a writer that never comes.
    EXPECT_FALSE (kit::loadPresetFile (pipe, pack).has_value());
    EXPECT_FALSE (kit::loadPresetFile (link, pack).has_value());
    EXPECT_EQ (kit::packOfPresetFile (pipe), "vol8");
    // A device that yields zero bytes without end: a read up to the end of the file would not
    // return.
    EXPECT_FALSE (kit::loadPresetFile (juce::File ("/dev/zero"), pack).has_value());
}

TEST_F (PresetFixture, OtherPacksPresetsNameTheirPackWithoutLoading)
{
    auto foreign = state ("Foreign", 4);
    foreign.kit.pack = "vol3";
    // This key is not among the pack's 40, so pad 0 is the one pad that loading has to empty; pad
    // 1 keeps key (1 + 4) % 40 = 5.
    foreign.kit.sounds[0] = "Kicks/Not In This Pack.wav";
    ASSERT_TRUE (kit::savePresetFile (folder, foreign));
    EXPECT_EQ (kit::packOfPresetFile (kit::presetFileFor (folder, "Foreign")), "vol3");

    const auto noPack = folder.getChildFile ("noPack.vol8kit");
    // Root and Kit are matched without regard to case, and a Kit with no pack attribute counts as
    // "vol8".
    ASSERT_TRUE (writeText (noPack, "<brindlepreset><KIT/></brindlepreset>"));
    const auto notXml = folder.getChildFile ("notXml.vol8kit");
    ASSERT_TRUE (writeText (notXml, "not a preset"));
    const auto otherRoot = folder.getChildFile ("otherRoot.vol8kit");
    // Carries a pack id under a foreign root. The answer below is "vol8" and not "vol2", so the
    // root's name decides before the attribute is used.
    ASSERT_TRUE (writeText (otherRoot, "<Other><Kit pack=\"vol2\"/></Other>"));

    EXPECT_EQ (kit::packOfPresetFile (noPack), "vol8");
    EXPECT_EQ (kit::packOfPresetFile (notXml), "vol8");
    EXPECT_EQ (kit::packOfPresetFile (otherRoot), "vol8");
    EXPECT_EQ (kit::packOfPresetFile (folder.getChildFile ("missing.vol8kit")), "vol8");

    // Loaded anyway into this pack, the sound it lacks leaves its pad empty.
    const auto loaded = kit::loadPresetFile (kit::presetFileFor (folder, "Foreign"), pack);
    ASSERT_TRUE (loaded.has_value());
    EXPECT_EQ (loaded->kit.sounds[0], "");
    EXPECT_EQ (loaded->kit.sounds[1], foreign.kit.sounds[1]);
}

TEST_F (PresetFixture, NamesMapToLegalFilesInsideTheFolder)
{
    const juce::String longName = juce::String::repeatedString ("x", 300);
    // The extension takes 8 bytes. 123 of these two-byte letters make 246 + 8 = 254 bytes; one
    // more would make 256, past the 255 that common file systems allow for a name. The cut
    // therefore counts bytes as well as characters.
    const juce::String wideName = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa4"), 127); // 254 bytes

    struct Case { juce::String name, fileName; };
    // Characters that are illegal in file names are dropped, then dots and spaces go from both
    // ends, and an empty rest becomes "Untitled". "../../Evil" loses its slashes, leaving
    // "....Evil", and then its leading dots. Dots inside a name stay, as in "v1.2 Kit".
    const Case cases[] = {
        { "  Kick Room  ", "Kick Room.vol8kit" },
        { "", "Untitled.vol8kit" },
        { "   ", "Untitled.vol8kit" },
        { "???", "Untitled.vol8kit" },
        { "Kick: \"Big\" <1>?", "Kick Big 1.vol8kit" },
        { "a/b\\c", "abc.vol8kit" },
        { "..", "Untitled.vol8kit" },
        { "...", "Untitled.vol8kit" },
        { ". . .", "Untitled.vol8kit" },
        { "../../etc/passwd", "etcpasswd.vol8kit" },
        { "../../Evil", "Evil.vol8kit" },
        { ".hidden", "hidden.vol8kit" },
        { ". Evil", "Evil.vol8kit" },
        { "Kick.", "Kick.vol8kit" },
        { "Kick . . ", "Kick.vol8kit" },
        { "v1.2 Kit", "v1.2 Kit.vol8kit" },
        { "/etc/passwd", "etcpasswd.vol8kit" },
        { "~", "~.vol8kit" },
        { "~root", "~root.vol8kit" },
        { "~/x", "~x.vol8kit" },
        { longName, juce::String::repeatedString ("x", 128) + ".vol8kit" },
        { wideName, juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa4"), 123) + ".vol8kit" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        const auto file = kit::presetFileFor (folder, c.name);
        EXPECT_EQ (file.getFileName(), c.fileName);
        // This matters most for the names that start with "~", because JUCE takes a path beginning
        // with that character as absolute, and a plain child look-up would leave the folder.
        EXPECT_EQ (file.getParentDirectory(), folder);

        ASSERT_TRUE (kit::savePresetFile (folder, state (c.name, 1)));
        EXPECT_TRUE (file.existsAsFile());
        // The name kept inside the file is merely trimmed: the 300 letters come back whole
        // although the file name holds 128 of them.
        EXPECT_EQ (kit::loadPresetFile (file, pack)->name, c.name.trim());
        // Several names map to "Untitled.vol8kit", so each case must remove its file or the next
        // would find it already there.
        ASSERT_TRUE (file.deleteFile());
    }

    // Nothing was written anywhere but the folder.
    EXPECT_TRUE (entries().isEmpty());
    // The one entry is the preset folder itself. A name that climbed out of it would have left a
    // second one here.
    EXPECT_EQ (temp.get().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
    EXPECT_EQ (kit::presetFileFor (juce::File(), "Kick"), juce::File());
}

TEST_F (PresetFixture, AFailedSaveKeepsThePreviousFileAndLeavesNothingBehind)
{
    const auto original = state ("Keep", 1);
    ASSERT_TRUE (kit::savePresetFile (folder, original));
    const auto before = kit::presetFileFor (folder, "Keep").loadFileAsString();

    // Writes beyond 100 bytes fail: the new file can't be written whole.
    const auto oldHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit oldLimit {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &oldLimit), 0);
    rlimit small = oldLimit;
    // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit holds for the whole process: a
    // failing assertion here would leave the test with the limit still set.
    const bool saved = kit::savePresetFile (folder, state ("Keep", 2));
    setrlimit (RLIMIT_FSIZE, &oldLimit);
    std::signal (SIGXFSZ, oldHandler);

    EXPECT_FALSE (saved);
    // The old text must be there in full, so a save may not empty or overwrite the existing file
    // before the new one is complete.
    EXPECT_EQ (kit::presetFileFor (folder, "Keep").loadFileAsString(), before);
    EXPECT_EQ (entries(), juce::StringArray ({ "Keep.vol8kit" }));

    // A folder in the way of the file.
    ASSERT_TRUE (folder.getChildFile ("Taken.vol8kit/inside").createDirectory());
    EXPECT_FALSE (kit::savePresetFile (folder, state ("Taken", 1)));
    EXPECT_TRUE (folder.getChildFile ("Taken.vol8kit/inside").isDirectory());
    EXPECT_EQ (entries(), juce::StringArray ({ "Keep.vol8kit", "Taken.vol8kit" }));

    // A file in the way of the folder.
    const auto blocked = temp.get().getChildFile ("blocked");
    // A regular file stands where the preset folder should be, so the folder cannot be made and
    // the save has to report failure.
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    EXPECT_FALSE (kit::savePresetFile (blocked, original));
}

TEST_F (PresetFixture, ASaveThatTheReaderWouldRefuseFails)
{
    // Each drum is written as "&#129345;": nine bytes a character.
    const juce::String drum (juce::CharPointer_UTF8 ("\xf0\x9f\xa5\x81"));
    struct Case { const char* what; juce::String name; bool saved; };
    // At nine bytes each, 10,000 drums come to 90,000 bytes and 120,000 to 1,080,000, though the
    // latter would be 480,000 as plain UTF-8. The size that counts is thus that of the escaped
    // text. The letters need no escaping and are too many by themselves.
    const Case cases[] {
        { "10,000 drums", juce::String::repeatedString (drum, 10000), true },
        { "120,000 drums", juce::String::repeatedString (drum, 120000), false },
        { "1,100,000 letters", juce::String::repeatedString ("x", 1100000), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_EQ (kit::savePresetFile (folder, state (c.name, 1)), c.saved);

        if (! c.saved)
        {
            // A refused save leaves neither a preset nor a partial file.
            EXPECT_EQ (entries(), juce::StringArray());
            continue;
        }

        const auto files = kit::findPresetFiles (folder);
        ASSERT_EQ (files.size(), 1);
        const auto loaded = kit::loadPresetFile (files[0], pack);
        ASSERT_TRUE (loaded.has_value());
        EXPECT_EQ (loaded->name, c.name);
        // The refused cases expect an empty folder, so the accepted one has to clear up after
        // itself.
        ASSERT_TRUE (files[0].deleteFile());
    }
}

TEST_F (PresetFixture, ReadsTheLegacySoftSwitchAndClampsEverything)
{
    struct Case { const char* attributes; int softLevel; float drive; };
    // The old on/off switch stands for level 2 when on, and softLevel wins where both are given.
    // Finite values are clamped, the level to 0..3 and the drive to 0..100. Values that are not
    // finite become 0 and not the nearest end: "inf" gives 0, not 100, and "1e999" overflows to
    // the same.
    const Case cases[] = {
        { "soft=\"1\"", 2, 0.0f },
        { "soft=\"true\"", 2, 0.0f },
        { "soft=\"0\"", 0, 0.0f },
        { "", 0, 0.0f },
        { "soft=\"1\" softLevel=\"1\"", 1, 0.0f },
        { "softLevel=\"7\" drive=\"150\"", 3, 100.0f },
        { "softLevel=\"-2\" drive=\"-5\"", 0, 0.0f },
        { "softLevel=\"4294967297\"", 3, 0.0f }, // no 32-bit wrap to 1
        { "softLevel=\"x\" drive=\"55.5\"", 0, 55.5f },
        { "drive=\"nan\"", 0, 0.0f },
        { "drive=\"inf\"", 0, 0.0f },
        { "drive=\"-inf\"", 0, 0.0f },
        { "drive=\"1e999\"", 0, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        const auto s = fromText (presetText (c.attributes));
        ASSERT_TRUE (s.has_value());
        EXPECT_EQ (s->softLevel, c.softLevel);
        EXPECT_EQ (s->drive, c.drive);
    }
}

TEST_F (PresetFixture, ReadsPadElementsByIndex)
{
    // Pad 4 appears twice and the later element wins. Pad 2 shows that a bad level falls back to 0
    // without losing the mute beside it. The index 4294967302 is 2^32 + 6, so a 32-bit wrap would
    // overwrite pad 6; a missing index or "abc" read as 0 would overwrite pad 0.
    const auto s = fromText (presetText ("name=\"Pads\"",
        "<Pad index=\"0\" level=\"-2\" muted=\"1\"/>"
        "<Pad index=\"6\" level=\"-80\" muted=\"yes\"/>"
        "<Pad index=\"1\" level=\"12\"/>"
        "<Pad index=\"2\" level=\"nan\" muted=\"1\"/>"
        "<Pad index=\"3\" level=\"inf\"/>"
        "<Pad index=\"4\" level=\"-3\"/><Pad index=\"4\" level=\"-4.5\" muted=\"true\"/>"
        "<Other index=\"5\" level=\"-7\"/>"
        "<Pad index=\"40\" level=\"-9\" muted=\"1\"/>"
        "<Pad index=\"-1\" level=\"-9\" muted=\"1\"/>"
        "<Pad index=\"4294967302\" level=\"-9\" muted=\"1\"/>"
        "<Pad level=\"-9\" muted=\"1\"/>"
        "<Pad index=\"abc\" level=\"-1\"/>"
        "text between"));
    ASSERT_TRUE (s.has_value());
    EXPECT_EQ (s->name, "Pads");

    // An index that is not an integer from 0 to 31 and an element that is no "Pad" name no
    // pad, exactly as for the kit's own reader.
    const float levels[] = { -2.0f, 6.0f, 0.0f, 0.0f, -4.5f, 0.0f, -60.0f };
    const bool mutes[] = { true, false, true, false, true, false, true };
    for (int pad = 0; pad < 7; ++pad)
    {
        EXPECT_EQ (s->levelDb[(size_t) pad], levels[pad]) << "pad " << pad;
        EXPECT_EQ (s->muted[(size_t) pad], mutes[pad]) << "pad " << pad;
    }
    // Pads that no element names keep level 0 and are not muted, also after the out-of-range
    // indices 40 and -1.
    for (int pad = 7; pad < numPads; ++pad)
    {
        EXPECT_EQ (s->levelDb[(size_t) pad], 0.0f);
        EXPECT_FALSE (s->muted[(size_t) pad]);
    }
}

TEST_F (PresetFixture, TellsPresetsFromOtherDocuments)
{
    EXPECT_TRUE (fromText (presetText ("", {}, "brindlePRESET")).has_value());
    // An empty kit in lower case is enough: a preset needs a Kit element but no pads.
    EXPECT_TRUE (fromText ("<BrindlePreset><kit/></BrindlePreset>").has_value());
    EXPECT_FALSE (fromText (presetText ("", {}, "BrindleState")).has_value());
    EXPECT_FALSE (fromText ("<BrindlePreset name=\"x\"/>").has_value());
    // A Pad directly under the root does not stand in for the Kit element.
    EXPECT_FALSE (fromText ("<BrindlePreset><Pad index=\"1\"/></BrindlePreset>").has_value());
    EXPECT_FALSE (fromText ("").has_value());
    EXPECT_FALSE (fromText ("<BrindlePreset><Kit>").has_value());
}

TEST_F (PresetFixture, NeverFollowsOrExpandsADocumentType)
{
    // The pad refers to the entity, so a parser that accepted the document type would have to
    // resolve it.
    const auto pads = juce::String ("<Pad index=\"0\" sound=\"&e;\"/>");
    // The first names an external document type, the second an external entity, both on an endless
    // device. The third defines an entity by itself, so expanding it would not end; its document
    // type also follows an XML declaration, so a check of the first characters alone would miss
    // it.
    const juce::String texts[] = {
        "<!DOCTYPE r SYSTEM \"/dev/zero\"><BrindlePreset><Kit>" + pads + "</Kit></BrindlePreset>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"/dev/zero\">]><BrindlePreset><Kit>" + pads + "</Kit></BrindlePreset>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"x&e;\">]><BrindlePreset><Kit>" + pads + "</Kit></BrindlePreset>",
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text.toStdString());
        const auto file = folder.getChildFile ("dtd.vol8kit");
        ASSERT_TRUE (writeText (file, text));
        EXPECT_FALSE (kit::loadPresetFile (file, pack).has_value());
        EXPECT_EQ (kit::packOfPresetFile (file), "vol8");
    }
}

TEST_F (PresetFixture, RefusesProcessingInstructionsInsideElements)
{
    // The parser loops for ever on a processing instruction followed by text in an element.
    EXPECT_FALSE (fromText (presetText ("", "<?x?>text")).has_value());
    // The pack look-up parses the text on its own path, so it needs the same check before parsing.
    // Without it this test would hang instead of failing.
    EXPECT_EQ (kit::packOfPresetText ("<BrindlePreset><Kit><?x?>t</Kit></BrindlePreset>"), "vol8");

    // The declaration our own files start with is fine.
    EXPECT_TRUE (fromText ("  <?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + presetText ("")).has_value());
}

TEST_F (PresetFixture, TakesOnlyWellFormedReferences)
{
    // The parser reads past the end of a text ending in "&#x", and parses an unknown entity's
    // text as markup, reading past that text's end in the same way.
    const juce::String texts[] = { "<s>&#x", "<s>&#x4", "<BrindlePreset name=\"&#x41", "<s>&<T>&#x;",
                                   presetText ("name=\"&<T>&#x;\""), presetText ("name=\"&nbsp;\""),
                                   presetText ("name=\"a & b\""), presetText ("name=\"&#;\"") };
    for (const auto& text : texts)
    {
        SCOPED_TRACE (text.toStdString());
        EXPECT_FALSE (fromText (text).has_value());
        EXPECT_EQ (kit::packOfPresetText (text), "vol8");
    }

    // The five entities that XML predefines, then A, B and C as decimal 65 and hexadecimal 42 and
    // 43. The capital "X" is accepted as well, although XML itself allows just the small one.
    const auto s = fromText (presetText ("name=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#X43;\""));
    ASSERT_TRUE (s.has_value());
    EXPECT_EQ (s->name, "&<>\"'ABC");
}

TEST_F (PresetFixture, RefusesFilesTooLargeOrTooDeepToParse)
{
    // Each nested element is one more level of the parser's recursion.
    const auto deep = "<BrindlePreset><Kit>" + juce::String::repeatedString ("<a>", 100000) + "</Kit></BrindlePreset>";
    EXPECT_FALSE (fromText (deep).has_value());
    EXPECT_EQ (kit::packOfPresetText (deep), "vol8");

    // Nesting within the limit still parses.
    const auto nested = "<BrindlePreset><Kit pack=\"vol2\">" + juce::String::repeatedString ("<a>", 500)
                        + juce::String::repeatedString ("</a>", 500) + "</Kit></BrindlePreset>";
    EXPECT_TRUE (fromText (nested).has_value());
    EXPECT_EQ (kit::packOfPresetText (nested), "vol2");

    // A preset padded past the size cap.
    const auto big = folder.getChildFile ("big.vol8kit");
    const auto text = presetText ("name=\"Big\"");
    // The spaces alone fill the cap, so the markup around them takes the file past it.
    ASSERT_TRUE (writeText (big, text + "<!--" + juce::String::repeatedString (" ", (int) kit::maxPresetFileBytes) + "-->"));
    // The same text parses when handed over directly, so it is the file's size that makes the load
    // below fail and not its content.
    EXPECT_TRUE (fromText (big.loadFileAsString()).has_value());
    EXPECT_FALSE (kit::loadPresetFile (big, pack).has_value());
    EXPECT_EQ (kit::packOfPresetFile (big), "vol8");
}

TEST_F (PresetFixture, ReadsUtf8AndUtf16Text)
{
    // The literal is split before "code" because "c" is a hexadecimal digit and would otherwise be
    // read as part of the escape before it.
    const juce::String name (juce::CharPointer_UTF8 ("\xc3\x9cn\xc3\xaf" "code \xf0\x9f\xa5\x81")); // a drum, outside the BMP
    const auto text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + presetText ("name=\"" + name + "\"");
    const auto file = folder.getChildFile ("bom.vol8kit");

    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
    ASSERT_TRUE (kit::loadPresetFile (file, pack).has_value());
    EXPECT_EQ (kit::loadPresetFile (file, pack)->name, name);

    // The three bytes are the UTF-8 byte order mark, which must not reach the parser as text.
    const auto utf8Marked = "\xef\xbb\xbf" + text.toStdString();
    ASSERT_TRUE (file.replaceWithData (utf8Marked.data(), utf8Marked.size()));
    EXPECT_EQ (kit::loadPresetFile (file, pack)->name, name);

    // Written unit by unit: File::replaceWithText writes a character outside the BMP as one
    // unit, not as its surrogate pair.
    for (const bool bigEndianOrder : { false, true })
    {
        juce::MemoryOutputStream utf16;
        const auto add = [&] (juce::uint16 unit)
        {
            bigEndianOrder ? utf16.writeShortBigEndian ((short) unit) : utf16.writeShort ((short) unit);
        };
        // The mark goes through the same function as the text, so its bytes come out as FF FE or
        // FE FF and tell the reader the order. The declaration inside still says UTF-8, so the
        // mark has to win.
        add (0xfeff);
        const auto units = text.toUTF16();
        // The converted text ends in a zero unit. The drum takes two units on the way, D83E and
        // DD41.
        for (size_t i = 0; units.getAddress()[i] != 0; ++i)
            add ((juce::uint16) units.getAddress()[i]);
        ASSERT_TRUE (file.replaceWithData (utf16.getData(), utf16.getDataSize()));
        EXPECT_EQ (kit::loadPresetFile (file, pack)->name, name) << (bigEndianOrder ? "big-endian" : "little-endian");
    }

    // Bytes that are not UTF-8 are read as Latin-1.
    const char latin1[] = "<BrindlePreset name=\"Caf\xe9\"><Kit/></BrindlePreset>";
    // The size leaves out the literal's closing zero, which is not part of the file.
    ASSERT_TRUE (file.replaceWithData (latin1, sizeof (latin1) - 1));
    EXPECT_EQ (kit::loadPresetFile (file, pack)->name, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));

    // An overlong sequence passes JUCE's own UTF-8 check, and copying such a string (trimming
    // the leading space here) wrote past the end of the copy.
    const auto overlong = " <BrindlePreset name=\"" + std::string (16, 'x') + "\"><Kit/></BrindlePreset>";
    auto bytes = overlong;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 'x')
            bytes.replace (i, 1, "\xc1\x83");
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    EXPECT_EQ (kit::loadPresetFile (file, pack)->name,
               juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\x81\xc2\x83"), 16));
}

TEST (PresetsFolder, IsInTheDataFolderAndMadeOnlyBySaving)
{
    const auto presets = kit::presetsFolder();
    EXPECT_EQ (presets, userDataFolder().getChildFile ("Presets"));
    // Checked before anything is written, since the save below goes to the data folder and not to
    // a fixture's temporary one.
    EXPECT_TRUE (presets.isAChildOf (test::shellSandbox()));

    // Another test in the same process may have made the folder already. If it is missing, asking
    // for its path and listing it must not create it.
    if (! presets.exists())
    {
        EXPECT_TRUE (kit::findPresetFiles (presets).isEmpty());
        EXPECT_FALSE (presets.exists());
    }

    library::Pack pack;
    kit::KitState s;
    s.name = "Sandboxed";
    ASSERT_TRUE (kit::savePresetFile (presets, s));
    const auto file = kit::presetFileFor (presets, "Sandboxed");
    // Looks for its own file and does not compare the whole list, as this folder is shared with
    // other tests.
    EXPECT_TRUE (kit::findPresetFiles (presets).contains (file));
    EXPECT_TRUE (kit::loadPresetFile (file, pack).has_value());
    EXPECT_TRUE (file.deleteFile());
}

TEST_F (PresetFixture, ReadingForLoadingTellsPresetsAndTheirPackFromEverythingElse)
{
    auto foreign = state ("Foreign", 4);
    foreign.kit.pack = "vol3";
    ASSERT_TRUE (kit::savePresetFile (folder, foreign));

    // Returns the pack id together with the text, so a caller can choose the pack first and then
    // parse that same text.
    const auto read = kit::readPresetForLoading (kit::presetFileFor (folder, "Foreign"));
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->packId, "vol3");
    // The text read once is what the load parses, whatever happens to the file afterwards.
    ASSERT_TRUE (kit::presetFileFor (folder, "Foreign").deleteFile());
    const auto loaded = fromText (read->text);
    ASSERT_TRUE (loaded.has_value());
    EXPECT_EQ (loaded->name, "Foreign");

    const auto noPack = folder.getChildFile ("noPack.vol8kit");
    ASSERT_TRUE (writeText (noPack, "<brindlepreset><KIT/></brindlepreset>"));
    // A valid preset that names no pack gives a value with "vol8", unlike the texts below, which
    // give no value at all. packOfPresetFile answers "vol8" to both and cannot tell them apart.
    ASSERT_TRUE (kit::readPresetForLoading (noPack).has_value());
    EXPECT_EQ (kit::readPresetForLoading (noPack)->packId, "vol8");

    // Each of these once read as a Vol. 8 preset, so loading it switched to Vol. 8 for nothing.
    for (const auto& [name, text] : { std::pair<juce::String, juce::String> { "notXml", "not a preset" },
                                      { "otherRoot", "<Other><Kit pack=\"vol2\"/></Other>" },
                                      { "noKit", "<BrindlePreset name=\"x\"/>" },
                                      { "cut", "<BrindlePreset><Kit pack=\"vol2\">" } })
    {
        // "otherRoot" and "cut" both hold a pack id in plain sight, so finding the attribute is
        // not enough: the text must parse as a whole and have the right root.
        const auto file = folder.getChildFile (name + ".vol8kit");
        ASSERT_TRUE (writeText (file, text));
        EXPECT_FALSE (kit::readPresetForLoading (file).has_value()) << name;
    }

    EXPECT_FALSE (kit::readPresetForLoading (folder.getChildFile ("missing.vol8kit")).has_value());
    EXPECT_FALSE (kit::readPresetForLoading (folder).has_value());
}
