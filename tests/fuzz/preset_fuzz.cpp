// Preset parsing on arbitrary bytes: a preset comes back with every value in range and the
// same values after writing it again, or nothing; never a crash, a leak or a runaway parse.
// The fuzzer adds a few preset files of its own to the corpus folder it is given.
#include "kit/Presets.h"
#include "library/Pack.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
// Both sides draw on these keys: fuzzPack registers them and writeSeeds hands them to the pads, so
// the sounds of the full seed are ones the pack accepts.
const juce::StringArray& packKeys()
{
    static const juce::StringArray keys { "Kicks/Kick 1.wav", "Snares/Snare 1.wav", "HiHats/Open Hat 1.wav",
                                          "HiHats/Closed Hat 1.wav", "Percussion/Perc 1.wav", "Foley/Foley 1.wav" };
    return keys;
}

// Sound files are never read here; the pack only has to know the keys.
const library::Pack& fuzzPack()
{
    static library::Pack pack;
    // The initialiser of this static runs once, so the pack is built on the first call and later
    // inputs share it instead of paying for a rebuild each.
    static const bool filled = []
    {
        library::PackScan scan;
        scan.folder = "/nonexistent/pack";
        for (const auto& key : packKeys())
            scan.sounds.push_back ({ key, scan.folder + "/" + key });
        pack.rebuild (scan.folder, { "vol8", "Vol. 8" }, scan);
        return true;
    }();
    juce::ignoreUnused (filled);
    return pack;
}

// Aborting makes the fuzzer keep the input as a crash, and unlike assert it also works in builds
// with NDEBUG.
void check (bool condition)
{
    if (! condition)
        std::abort();
}

// A file already there is left alone, so after changing a seed's text the old file must be deleted
// from the corpus folder before the new text appears.
void writeSeed (const juce::File& folder, const juce::String& name, const juce::String& text)
{
    const auto file = folder.getChildFile (name);
    if (! file.existsAsFile())
        file.replaceWithText (text, false, false, nullptr);
}

void writeSeeds (const juce::File& folder)
{
    kit::KitState state;
    // The ampersand and quotes must be escaped in an XML attribute, so this name exercises
    // escaping both ways.
    state.name = "Seed & \"Kit\"";
    for (int pad = 0; pad < numPads; ++pad)
    {
        // The keys repeat over the pads: with six of them, pad 7 gets key 1, the snare.
        state.kit.sounds[(size_t) pad] = packKeys()[pad % packKeys().size()];
        state.kit.locked[(size_t) pad] = pad % 3 == 0;
        // Pad 10 gets -15 dB; the -60 dB floor checked below would be reached at pad 40.
        state.levelDb[(size_t) pad] = -1.5f * (float) pad;
        state.muted[(size_t) pad] = pad % 4 == 1;
    }
    state.drive = 37.5f;
    state.softLevel = 2;
    writeSeed (folder, "preset-full.vol8kit", state.toXml()->toString());

    const auto utf16 = folder.getChildFile ("preset-utf16.vol8kit");
    // The two true flags write UTF-16 with a byte order mark, so decoding of that encoding starts
    // from a valid example.
    if (! utf16.existsAsFile())
        utf16.replaceWithText (state.toXml()->toString(), true, true, nullptr);

    // Drive 150, level -80 and the nan level would all fail the range checks below if they came
    // through unchanged.
    writeSeed (folder, "preset-legacy.vol8kit",
               "<BrindlePreset name=\"old\" soft=\"1\" drive=\"150\"><Kit pack=\"vol3\">"
               "<Pad index=\"0\" sound=\"Kicks/Kick 1.wav\" level=\"nan\" muted=\"true\"/>"
               "<Pad index=\"40\" level=\"-80\"/><Other index=\"x\" level=\"inf\"/></Kit></BrindlePreset>");
    // The index is 2^32 + 1, which becomes 1 if cut to 32 bits, and 1e999 is too large for a
    // double.
    writeSeed (folder, "preset-entities.vol8kit",
               "<?xml version=\"1.0\"?><!-- c --><brindlepreset name=\"&amp;&#x41;&#65;&lt;\"><KIT>"
               "<![CDATA[x]]><Pad index=\"4294967297\" level=\"1e999\"/></KIT></brindlepreset>");
    // The entity refers to itself, so expanding it without a limit would never end.
    writeSeed (folder, "preset-doctype.vol8kit",
               "<!DOCTYPE r [<!ENTITY e \"x&e;\">]><BrindlePreset><Kit><Pad sound=\"&e;\"/></Kit></BrindlePreset>");
}

// Floats are compared exactly, so levels and drive must survive the trip through text without
// rounding. A value added to KitState is covered only once it is compared here too.
bool sameValues (const kit::KitState& a, const kit::KitState& b)
{
    return a.name == b.name && a.kit.sounds == b.kit.sounds && a.kit.locked == b.kit.locked && a.levelDb == b.levelDb
        && a.muted == b.muted && a.drive == b.drive && a.softLevel == b.softLevel;
}
}

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
    {
        const juce::String arg ((*argv)[i]);
        // The arguments also hold the fuzzer's own options; of the rest, only existing folders get
        // seeds, as a single input file may be named too.
        if (arg.startsWithChar ('-'))
            continue;

        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
        if (folder.isDirectory())
            writeSeeds (folder);
    }

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto text = kit::presetTextFromBytes (data, size);
    const auto& pack = fuzzPack();

    // The result is dropped because this call only has to return, whatever the text.
    kit::packOfPresetText (text);

    if (const auto state = kit::presetFromText (text, pack))
    {
        // Comparisons with NaN are false, so this rejects a NaN drive as well.
        check (state->drive >= 0.0f && state->drive <= 100.0f);
        check (state->softLevel >= 0 && state->softLevel <= 3);

        for (int pad = 0; pad < numPads; ++pad)
        {
            const auto level = state->levelDb[(size_t) pad];
            check (std::isfinite (level) && level >= -60.0f && level <= 6.0f);

            const auto& sound = state->kit.sounds[(size_t) pad];
            check (sound.isEmpty() || pack.has (sound));
        }

        // What was read is written and read back unchanged.
        const auto again = kit::presetFromText (state->toXml()->toString(), pack);
        // has_value comes first, so an empty result aborts through check instead of being
        // dereferenced.
        check (again.has_value() && sameValues (*state, *again));
    }

    return 0;
}
