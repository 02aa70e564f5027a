#pragma once

#include "kit/KitState.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace library { class Pack; }

// Preset files: one ".vol8kit" file per preset in the data folder's "Presets" folder.
namespace kit
{
// Larger files are no presets and are never read whole.
constexpr juce::int64 maxPresetFileBytes = 1 << 20;

// The longest name the Save Preset dialog takes: a kit's name, and short enough that its file
// name holds all of it, even in four-byte characters.
constexpr int maxPresetNameLength = 60;

juce::File presetsFolder();

// folder/<legal name>.vol8kit, "Untitled" when nothing legal is left of the trimmed name.
// Always a direct child of folder, whatever the name holds, and never a hidden file.
juce::File presetFileFor (const juce::File& folder, const juce::String& name);

// Writes a temporary file first and renames it over the preset, so a failed save leaves the
// previous file as it was and nothing the listing would take for a preset. Fails without
// writing when the readers would refuse the file (a name so long it passes their size cap).
bool savePresetFile (const juce::File& folder, const KitState& state);

std::optional<KitState> loadPresetFile (const juce::File& file, const library::Pack& pack);

// The preset files directly inside folder, by full path ignoring case. Only regular files
// (or links to one) are listed.
juce::Array<juce::File> findPresetFiles (const juce::File& folder);

// The pack a preset file's kit belongs to, without loading it; "vol8" for anything else.
juce::String packOfPresetFile (const juce::File& file);

// A preset file read once for loading: its text and the pack its kit names. Empty when the
// file can't be read or doesn't parse as a preset, so a caller can check it before switching
// packs for it and then load from the same text.
struct PresetFileText
{
    juce::String text;
    juce::String packId;
};

std::optional<PresetFileText> readPresetForLoading (const juce::File& file);

// The parsing behind the readers, on text already read.
std::optional<KitState> presetFromText (const juce::String& text, const library::Pack& pack);
juce::String packOfPresetText (const juce::String& text);

// The text of a regular file of at most maxPresetFileBytes; empty otherwise. FIFOs and
// devices are never opened.
std::optional<juce::String> readPresetText (const juce::File& file);
// Bytes as a file's text, up to the first zero: UTF-16 after a byte-order mark, else
// UTF-8 when it is well-formed and Latin-1 when it is not.
juce::String presetTextFromBytes (const void* data, size_t size);
}
