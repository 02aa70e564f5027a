/*
 * Pins down how a pack folder on disk becomes a list of categorised drum sounds, first through the
 * name rules on plain strings, then through whole scans of small trees. The scan tests mostly
 * write files with add(), call scan() and compare the lists in the result: sounds, rejected,
 * duplicates, unsorted files and unsorted folders. A sound's key is its category, a slash and its
 * file name, so one comparison of keys covers what was kept, where it went and in which order. The
 * fixture only names the pack folder; nothing exists there until a test writes into it.
 */
#include "library/PackScan.h"
#include "support/PackTrees.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using library::scanPack;

namespace
{
struct PackScanFixture : testing::Test
{
    // Must stay above pack, whose initialiser uses it: members are built in the order they are
    // declared.
    test::TempFolder temp;
    // The name matters: the scan reads the identity from it, here id "vol3" and title "Vol. 3".
    juce::File pack = temp / "Norvik - Drum Kit Vol. 3";

    // A failed ASSERT leaves only this helper, not the calling test, which goes on and then fails
    // on its own checks as well.
    void add (const juce::StringArray& paths) { ASSERT_TRUE (test::addSounds (pack, paths)); }

    library::PackScan scan() const { return scanPack (pack.getFullPathName()); }

    // Keeps the order of s.sounds, so comparing the result also checks the sorting.
    static juce::StringArray keys (const library::PackScan& s)
    {
        juce::StringArray k;
        for (const auto& sound : s.sounds)
            k.add (sound.key);
        return k;
    }

    juce::String inPack (const juce::String& relative) const { return pack.getChildFile (relative).getFullPathName(); }
};
}

TEST (SoundCategories, TablesGiveTheFixedCategories)
{
    // This order is also the order in which a scan sorts its sounds by category, so moving an
    // entry changes more than this list.
    EXPECT_EQ (library::categoryNames(), juce::StringArray ({ "Kicks", "Snares", "HiHats", "Percussion", "Foley", "FX",
                                                              "Movie Dialogue", "Vox", "Extras" }));

    // An empty category means that the folder name decides nothing. Letter case is ignored
    // ("HATS"), but holding a known word is not enough: "Kick Drums" gives no category although
    // "Kicks" does.
    const struct { const char* folder; const char* category; } folders[] {
        { "Kicks", "Kicks" }, { "Snares & Claps", "Snares" }, { "Hi Hats", "HiHats" }, { "HATS", "HiHats" },
        { "Perc", "Percussion" }, { "Foley Textures", "Foley" }, { "Sound FX", "FX" }, { "Movie Dialogue", "Movie Dialogue" },
        { "Vocals", "Vox" }, { "Extras", "Extras" }, { "Kick Drums", "" }, { "Misc", "" },
    };
    for (const auto& f : folders)
        EXPECT_EQ (library::categoryOfFolderName (f.folder), f.category) << f.folder;

    // File names are searched for words, and a word must stand alone: "Kick01" gives nothing. When
    // several words match, the order of the category list does not settle it: "Vocal FX" is Vox,
    // though FX comes earlier in that list.
    const struct { const char* name; const char* category; } files[] {
        { "Kick Snare Combo", "Kicks" }, { "Crash Hat", "HiHats" }, { "Rimshot Tight", "Snares" }, { "Vocal FX", "Vox" },
        { "Riser Texture", "FX" }, { "Foley Tom", "Foley" }, { "Cowbell", "Percussion" }, { "Kick01", "" }, { "Untitled", "" },
    };
    for (const auto& f : files)
        EXPECT_EQ (library::categoryOfFileName (f.name), f.category) << f.name;
}

TEST (SoundCategories, KeyTokensSkipWordsAndNonDrumNames)
{
    // A chord quality needs a number after it: "amin9" passes, while "amaj" and "min" do not. The
    // root note may be missing ("maj7"), but a wrong root ("hmaj7") or anything after the number
    // ("maj7b5") spoils the match.
    for (auto* w : { "cmaj7", "amin9", "min11", "maj7", "gmin0" })
        EXPECT_TRUE (library::isMusicalKeyToken (w)) << w;
    for (auto* w : { "minor", "amaj", "min", "maj7b5", "hmaj7", "" })
        EXPECT_FALSE (library::isMusicalKeyToken (w)) << w;

    for (auto* name : { "Loops", "MIDI Files", "808 Bass", "Project Files", "Drum Kits", "Chords" })
        EXPECT_TRUE (library::hasSkipWord (name)) << name;
    // Words are compared whole, so "Looped" is not taken for "Loops".
    for (auto* name : { "Kicks", "Looped", "Kit" })
        EXPECT_FALSE (library::hasSkipWord (name)) << name;

    // The category has a say: "Bass" rules a sound out among the Kicks but not in Foley, while
    // "Ambience" does so even in Foley. "Amin Kick" stays because "Amin" has no number and so is
    // no key token.
    EXPECT_TRUE (library::isNonDrumSound ("Kick Bass Hit", "Kicks"));
    EXPECT_FALSE (library::isNonDrumSound ("Bass Drop Foley", "Foley"));
    EXPECT_TRUE (library::isNonDrumSound ("Rain Ambience", "Foley"));
    EXPECT_TRUE (library::isNonDrumSound ("Cmaj7 Stab", "Kicks"));
    EXPECT_FALSE (library::isNonDrumSound ("Amin Kick", "Kicks"));

    EXPECT_TRUE (library::isOneShotsFolderName ("One Shots", false));
    EXPECT_TRUE (library::isOneShotsFolderName ("Drum One-Shots", false));
    EXPECT_TRUE (library::isOneShotsFolderName ("FX & Vox", false));
    // Only the flag differs from the last check here: the plain name "Drums" is not enough by
    // itself. The scans show the same split between One Shots/Drums and Other/Drums.
    EXPECT_TRUE (library::isOneShotsFolderName ("Drums", true));
    EXPECT_FALSE (library::isOneShotsFolderName ("Drums", false));
}

TEST (SoundCategories, MajorityNeedsHalfAndBreaksTiesByName)
{
    // Two of four names say Kicks, which is exactly half and enough. "Thing" has no category but
    // still counts towards the four.
    const juce::StringArray misc { "/p/Kick 1.wav", "/p/Kick 2.wav", "/p/Snare.wav", "/p/Thing.wav" };
    EXPECT_EQ (library::majorityCategory (misc), "Kicks");

    // One of four is below half, so there is no majority, yet the note still names the leading
    // category to help whoever sorts the folder by hand.
    const juce::StringArray few { "/p/Kick.wav", "/p/A.wav", "/p/B.wav", "/p/C.wav" };
    EXPECT_EQ (library::majorityCategory (few), "");
    EXPECT_EQ (library::majorityNote (few), "Kicks (1 of 4 names)");
    EXPECT_EQ (library::majorityNote ({ "/p/A.wav" }), "");

    // Equal counts: the category whose name sorts first in code-point order.
    const auto tie = library::countCategories ({ "/p/Tom.wav", "/p/Snare.wav", "/p/Riser.wav", "/p/Texture.wav" });
    // Capital X has a lower code than a small o, so "FX" would come even before "Foley"; a
    // comparison that ignores case would turn that round.
    EXPECT_EQ (tie.first, "FX");
    EXPECT_EQ (tie.second, 1);
    // Kicks leads the category list, but H sorts before K: ties go by name, not by list position.
    EXPECT_EQ (library::countCategories ({ "/p/Kick.wav", "/p/Hat.wav" }).first, "HiHats");
}

TEST_F (PackScanFixture, CategoryFoldersDecideWhateverTheFileNamesSay)
{
    add ({ "Kicks/Snare Lookalike.wav", "Kicks/Kick Bass Hit.wav", "Kicks/Cmaj7 Stab.wav", "Kicks/Amin Kick.aiff",
           "Snares & Claps/Clap 1.aif", "Hi Hats/Open.wav", "Foley/Bass Drop Foley.wav" });

    const auto s = scan();
    ASSERT_TRUE (s.identity.has_value());
    EXPECT_EQ (s.identity->id, "vol3");
    EXPECT_EQ (s.folder, pack.getFullPathName());
    // Keys carry the category, not the folder's own name: "Snares & Claps/Clap 1.aif" becomes
    // "Snares/Clap 1.aif". "Snare Lookalike" stays in Kicks because its folder decides.
    EXPECT_EQ (keys (s), juce::StringArray ({ "Kicks/Amin Kick.aiff", "Kicks/Snare Lookalike.wav", "Snares/Clap 1.aif",
                                              "HiHats/Open.wav", "Foley/Bass Drop Foley.wav" }));
    EXPECT_EQ (s.sounds[0].path, inPack ("Kicks/Amin Kick.aiff"));
    // A category folder does not save a name that marks a non-drum sound. The full paths come out
    // in name order, not in the order the files were added.
    juce::StringArray rejected;
    rejected.add (inPack ("Kicks/Cmaj7 Stab.wav"));
    rejected.add (inPack ("Kicks/Kick Bass Hit.wav"));
    EXPECT_EQ (s.rejected, rejected);
}

TEST_F (PackScanFixture, OneShotsFxVoxAndDrumsFoldersSortByFileName)
{
    add ({ "One Shots/Snare 1.wav", "One Shots/Untitled.wav", "FX Vox/Laugh.wav", "FX Vox/Riser.wav",
           "One Shots/Drums/Tom.wav", "One Shots/Drums/Thing.wav",
           "Other/Drums/Conga.wav", "Other/Drums/Thing.wav", "Other/Drums/Stuff.wav" });

    const auto s = scan();
    EXPECT_EQ (keys (s), juce::StringArray ({ "Snares/Snare 1.wav", "Percussion/Tom.wav", "FX/Riser.wav", "Vox/Laugh.wav" }));
    // The size is asserted, not just expected, because the lines below index into the vector.
    ASSERT_EQ (s.unsortedFiles.size(), 2u);
    EXPECT_EQ (s.unsortedFiles[0].folder, inPack ("One Shots/Untitled.wav")); // a folder's files before its subfolders
    EXPECT_EQ (s.unsortedFiles[1].folder, inPack ("One Shots/Drums/Thing.wav"));
    // Other/Drums is judged as a whole. Only Conga has a category, 1 of 3 and less than half, so
    // the folder is reported and not even Conga becomes a sound.
    ASSERT_EQ (s.unsortedFolders.size(), 1u);
    EXPECT_EQ (s.unsortedFolders[0].folder, inPack ("Other/Drums"));
    EXPECT_EQ (s.unsortedFolders[0].fileCount, 3);
    EXPECT_EQ (s.unsortedFolders[0].note, "Percussion (1 of 3 names)");
}

TEST_F (PackScanFixture, MixedFoldersFallBackToTheMajority)
{
    add ({ "Misc/Kick 1.wav", "Misc/Kick 2.wav", "Misc/Snare.wav", "Misc/Thing.wav",
           "Few/Kick.wav", "Few/A.wav", "Few/B.wav", "Few/C.wav" });

    const auto s = scan();
    // Misc reaches half with 2 kicks of 4, so Kicks becomes the fallback for "Thing", while
    // "Snare" keeps the category of its own name. Few has 1 of 4 and gives no sounds at all.
    EXPECT_EQ (keys (s), juce::StringArray ({ "Kicks/Kick 1.wav", "Kicks/Kick 2.wav", "Kicks/Thing.wav", "Snares/Snare.wav" }));
    ASSERT_EQ (s.unsortedFolders.size(), 1u);
    EXPECT_EQ (s.unsortedFolders[0].folder, inPack ("Few"));
    EXPECT_EQ (s.unsortedFolders[0].fileCount, 4);
    EXPECT_EQ (s.unsortedFolders[0].note, "Kicks (1 of 4 names)");
}

TEST_F (PackScanFixture, SkipWordsHiddenAndDottedFoldersAreNotEntered)
{
    add ({ "Loops/Kick.wav", "MIDI Files/Kick.wav", "808 Bass/Kick.wav", ".cache/Kicks/Kick.wav", "Old Kit.bak/Kick.wav",
           "Kit v1.2 final/Kicks/Kick.wav", "Kicks/.Hidden Kick.wav", "Kicks/Kick.wav" });
    ASSERT_TRUE (test::addPlainFile (pack.getChildFile ("Kicks/Kick.txt")));

    const auto s = scan();
    // "Kit v1.2 final" ends in ".2 final", which is no extension, so it is walked.
    EXPECT_EQ (keys (s), juce::StringArray (juce::String ("Kicks/Kick.wav")));
    // This duplicate proves that the folder was walked: its file makes the same key as
    // Kicks/Kick.wav, which was met first.
    ASSERT_EQ (s.duplicates.size(), 1u);
    EXPECT_EQ (s.duplicates[0].path, inPack ("Kit v1.2 final/Kicks/Kick.wav"));
    // Three matches the folders with skip words: Loops, MIDI Files and 808 Bass. The hidden .cache
    // and the dotted Old Kit.bak are passed over without being counted.
    EXPECT_EQ (s.skippedFolders, 3);
}

TEST_F (PackScanFixture, FirstOfEachKeyWinsAndDepthStopsAtSix)
{
    add ({ "A/Kicks/Boom.wav", "B/Kicks/Boom.wav",
           "1/2/3/4/5/Kicks/Deep.wav",     // the Kicks folder is 6 levels down: found
           "1/2/3/4/5/6/Kicks/Deeper.wav" }); // 7 levels: not found

    const auto s = scan();
    EXPECT_EQ (keys (s), juce::StringArray ({ "Kicks/Boom.wav", "Kicks/Deep.wav" }));
    // Both Boom files make the key "Kicks/Boom.wav". A is visited before B, so A's file is kept
    // and B's goes to the duplicates.
    EXPECT_EQ (s.sounds[0].path, inPack ("A/Kicks/Boom.wav"));
    ASSERT_EQ (s.duplicates.size(), 1u);
    EXPECT_EQ (s.duplicates[0].path, inPack ("B/Kicks/Boom.wav"));
}

TEST_F (PackScanFixture, SoundsSortByCategoryThenDisplayNameIgnoringCase)
{
    // Written with the categories in reverse order, so a result left in the order of writing could
    // not pass.
    add ({ "Extras/Zap.wav", "Vox/Hey.wav", "Movie Dialogue/Line.wav", "FX/Boom.wav", "Foley/Step.wav",
           "Percussion/Tom.wav", "HiHats/Closed.wav", "Snares/Snare.wav",
           "Kicks/Norvik V8 - Kick 3.wav", "Kicks/kick 2.wav", "Kicks/B Kick.wav", "Kicks/A Kick.wav" });

    // By plain character codes "Norvik V8 - Kick 3.wav" would come before "kick 2.wav", as
    // capitals have lower codes. Ignoring case puts it after.
    EXPECT_EQ (keys (scan()), juce::StringArray ({ "Kicks/A Kick.wav", "Kicks/B Kick.wav", "Kicks/kick 2.wav",
                                                   "Kicks/Norvik V8 - Kick 3.wav", "Snares/Snare.wav", "HiHats/Closed.wav",
                                                   "Percussion/Tom.wav", "Foley/Step.wav", "FX/Boom.wav",
                                                   "Movie Dialogue/Line.wav", "Vox/Hey.wav", "Extras/Zap.wav" }));

    // The same order, pairwise, from the comparison function.
    const library::ScannedSound a { "Kicks/kick 2.wav", "/x/kick 2.wav" }, b { "Kicks/Kick 3.wav", "/x/Kick 3.wav" };
    EXPECT_TRUE (library::soundOrder (a, b));
    EXPECT_FALSE (library::soundOrder (b, a));
    // "Odd" is not in the category list, and such a category does not sort after Snares.
    EXPECT_TRUE (library::soundOrder ({ "Snares/Z.wav", "/x/Z.wav" }, { "Odd/A.wav", "/x/A.wav" }) == false);
}

TEST_F (PackScanFixture, PatternsMatchInAnyLetterCase)
{
    // Only the last two must be left out: ".wave" merely begins like a known extension, and "wav"
    // has no dot.
    add ({ "Kicks/KICK.WAV", "Kicks/Hat.Aif", "Kicks/Low.AIFF", "Kicks/Note.wave", "Kicks/wav" });

    EXPECT_EQ (keys (scan()), juce::StringArray ({ "Kicks/Hat.Aif", "Kicks/KICK.WAV", "Kicks/Low.AIFF" }));
    EXPECT_EQ (library::listAudioFiles (pack.getChildFile ("Kicks")).size(), 3);
}

TEST_F (PackScanFixture, OnlyRegularFilesCountAndLinksAreNeverFollowed)
{
    add ({ "Kicks/Kick.wav" });
    const auto kicks = pack.getChildFile ("Kicks");
    // A pipe named like a sound would block whoever opened it; it must not even be listed.
    ASSERT_EQ (mkfifo (kicks.getChildFile ("Pipe Kick.wav").getFullPathName().toRawUTF8(), 0644), 0);
    ASSERT_EQ (symlink (kicks.getChildFile ("Kick.wav").getFullPathName().toRawUTF8(),
                        kicks.getChildFile ("Linked Kick.wav").getFullPathName().toRawUTF8()), 0);
    // Following this link would lead the scan out of the pack and through the whole file system.
    ASSERT_EQ (symlink ("/", pack.getChildFile ("Root").getFullPathName().toRawUTF8()), 0);
    // Points from Kicks back to the pack, a cycle for any walk that follows links.
    ASSERT_EQ (symlink ("..", kicks.getChildFile ("Loop").getFullPathName().toRawUTF8()), 0);
    // This link carries a category folder's name, so a check of the name alone would let it in.
    ASSERT_EQ (symlink (pack.getFullPathName().toRawUTF8(), kicks.getChildFile ("Snares").getFullPathName().toRawUTF8()), 0);

    const auto s = scan();
    EXPECT_EQ (keys (s), juce::StringArray (juce::String ("Kicks/Kick.wav")));
    EXPECT_TRUE (s.duplicates.empty());
    EXPECT_TRUE (s.rejected.isEmpty());
    EXPECT_TRUE (s.unsortedFiles.empty());
}

TEST_F (PackScanFixture, NamesThatAreNotUtf8AreSkippedAndTheRestIsScanned)
{
    add ({ "Kicks/Kick.wav", "Snares/Snare.wav" });
    // Each name is tried in three places: as a sound in a category folder, as a folder in the
    // pack, and as a sound where file names decide.
    for (const auto& name : test::nonUtf8Names())
    {
        ASSERT_TRUE (test::addRawNamedSound (pack.getChildFile ("Kicks"), name));
        ASSERT_TRUE (test::addRawNamedFolder (pack, name));
        ASSERT_TRUE (test::addRawNamedSound (pack.getChildFile ("One Shots"), name));
    }

    const auto s = scan();
    EXPECT_EQ (keys (s), juce::StringArray ({ "Kicks/Kick.wav", "Snares/Snare.wav" }));
    // A readable name without a category in One Shots would be listed here, so an empty list shows
    // that the names were skipped, not just left unsorted.
    EXPECT_TRUE (s.unsortedFiles.empty());
    EXPECT_TRUE (s.rejected.isEmpty());
}

TEST_F (PackScanFixture, AMissingFolderOrAFileGivesNoSoundsButItsIdentity)
{
    // Nothing was added, so the folder does not exist; the identity comes from the path's last
    // name alone.
    auto s = scan();
    EXPECT_TRUE (s.sounds.empty());
    ASSERT_TRUE (s.identity.has_value());
    EXPECT_EQ (s.identity->title, "Vol. 3");

    ASSERT_TRUE (test::addPlainFile (temp / "Kicks"));
    EXPECT_TRUE (scanPack ((temp / "Kicks").getFullPathName()).sounds.empty());
    EXPECT_FALSE (scanPack ((temp / "Kicks").getFullPathName()).identity.has_value());
    // scanPack() takes a string, so it has to cope with text that is no absolute path, which
    // juce::File itself does not accept as input.
    EXPECT_TRUE (scanPack ("").sounds.empty());
    EXPECT_TRUE (scanPack ("relative/Kicks").sounds.empty());
}

TEST_F (PackScanFixture, ClassifyFilesRejectsThenFallsBack)
{
    library::PackScan s;
    // The last argument is the category for names that decide nothing. "Piano Kick" is rejected
    // although it says Kick, "Snare" follows its own name, and only "Thing" falls back to Extras.
    library::classifyFiles (s, { "/p/Piano Kick.wav", "/p/Snare.wav", "/p/Thing.wav" }, "Extras");
    EXPECT_EQ (s.rejected, juce::StringArray (juce::String ("/p/Piano Kick.wav")));
    EXPECT_EQ (keys (s), juce::StringArray ({ "Snares/Snare.wav", "Extras/Thing.wav" }));

    library::PackScan none;
    library::classifyFiles (none, { "/p/Thing.wav" }, "");
    ASSERT_EQ (none.unsortedFiles.size(), 1u);
    EXPECT_EQ (none.unsortedFiles[0].folder, "/p/Thing.wav");
    // For a single file the folder field holds the file's own path and the count stays 0; entries
    // for folders carry their number of files.
    EXPECT_EQ (none.unsortedFiles[0].fileCount, 0);
}
