#include "Presets.h"

#include "core/DataFolder.h"
#include "core/Parameters.h"
#include "core/Platform.h"
#include "core/SafeXml.h"
#include "kit/KitElement.h"
#include "kit/SoundFile.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace kit
{
namespace
{
// Most file systems hold names of at most 255 bytes.
constexpr size_t maxFileNameBytes = 255;

// Outside text, so only what JUCE's parser is safe on; a preset needs nothing more.
std::unique_ptr<juce::XmlElement> parsePreset (const juce::String& text)
{
    return safexml::parse (text);
}

// The first matching direct child wins. The pointer belongs to root's tree, so root has to outlive
// it.
const juce::XmlElement* kitElementOf (const juce::XmlElement& root)
{
    if (! root.getTagName().equalsIgnoreCase (presetRootTag))
        return nullptr;

    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (ids::kit.toString()))
            return child;

    return nullptr;
}

// Shortens a legal name until name + extension fit in one file-name component.
juce::String fitFileName (juce::String name, const juce::String& extension)
{
    const auto extensionBytes = extension.getNumBytesAsUTF8();

    // Measured in UTF-8 bytes but cut by whole characters, so no character is split. With an
    // 8-byte extension, 130 two-byte letters (260 bytes) shrink to 123: 246 + 8 = 254, while 124
    // would give 256.
    while (name.isNotEmpty() && name.getNumBytesAsUTF8() + extensionBytes > maxFileNameBytes)
        name = name.dropLastCharacters (1);

    return name;
}

// A leading dot hides the file in a file manager, and names ending in dots or spaces trouble
// other systems: neither is kept in the file name.
juce::String withoutEdgeDotsAndSpaces (juce::String name)
{
    for (;;)
    {
        auto trimmed = name.trimCharactersAtStart (".").trimStart().trimCharactersAtEnd (".").trimEnd();

        if (trimmed == name)
            return name;

        name = trimmed;
    }
}

bool isPresetFileName (const juce::String& fileName)
{
    return fileName.endsWithIgnoreCase (params::presetFileExtension);
}

// A name the listing never shows: it does not end in the preset extension.
juce::File temporaryFileIn (const juce::File& folder)
{
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const auto name = ".saving-" + juce::String::toHexString (juce::Random().nextInt64()) + ".tmp";
        const juce::File candidate (folder.getFullPathName() + juce::File::getSeparatorString() + name);

        // exists() follows links on POSIX and so misses a dangling one; writing through that would
        // create a file somewhere else.
        if (! candidate.exists() && ! platform::isSymbolicLink (candidate))
            return candidate;
    }

    return {};
}

// The file's text, or nothing when the readers would refuse it: such a preset would be listed
// and then never load. Every character past ASCII is written as a reference of up to nine
// bytes, so a long name alone can pass the size cap.
std::optional<juce::MemoryBlock> readableText (const juce::XmlElement& xml)
{
    juce::MemoryOutputStream text;
    xml.writeTo (text, juce::XmlElement::TextFormat());

    if ((juce::int64) text.getDataSize() > maxPresetFileBytes)
        return {};

    const auto root = safexml::parse (static_cast<const char*> (text.getData()), text.getDataSize());

    if (root == nullptr || kitElementOf (*root) == nullptr)
        return {};

    return text.getMemoryBlock();
}

// FileOutputStream reports a short write (a full disk, a size limit) as success when it only
// shows up while flushing its buffer, so the written size is checked too.
bool writeWhole (const juce::File& file, const juce::MemoryBlock& text)
{
    {
        juce::FileOutputStream out (file);

        if (! out.openedOk() || ! out.write (text.getData(), text.getSize()))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return file.getSize() == (juce::int64) text.getSize();
}
}

juce::File presetsFolder()
{
    return platform::childOf (userDataFolder(), "Presets");
}

juce::File presetFileFor (const juce::File& folder, const juce::String& name)
{
    auto legal = withoutEdgeDotsAndSpaces (juce::File::createLegalFileName (name.trim()));
    legal = withoutEdgeDotsAndSpaces (fitFileName (legal, params::presetFileExtension));

    if (legal.isEmpty())
        legal = "Untitled";

    if (folder.getFullPathName().isEmpty())
        return {};

    // Joined as text: File::getChildFile would read a leading "~" as someone's home folder.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + legal
                       + params::presetFileExtension);
}

bool savePresetFile (const juce::File& folder, const KitState& state)
{
    // The file holds the name as its file name was made from it.
    auto trimmed = state;
    trimmed.name = state.name.trim();
    const auto text = readableText (*trimmed.toXml());

    if (! text || ! folder.createDirectory().wasOk())
        return false;

    const auto target = presetFileFor (folder, state.name);
    const auto temporary = temporaryFileIn (folder);

    if (target == juce::File() || temporary == juce::File())
        return false;

    // rename() replaces the old file in one step; File::moveFileTo would delete it first.
    if (writeWhole (temporary, *text)
        && std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    temporary.deleteFile();
    return false;
}

std::optional<KitState> loadPresetFile (const juce::File& file, const library::Pack& pack)
{
    if (const auto text = readPresetText (file))
        return presetFromText (*text, pack);

    return {};
}

juce::Array<juce::File> findPresetFiles (const juce::File& folder)
{
    juce::Array<juce::File> files;

    if (folder.getFullPathName().isEmpty())
        return files;

    for (const auto& entry : platform::listFolder (folder))
    {
        if (! isPresetFileName (entry.name))
            continue;

        const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + entry.name);

        if (entry.kind == platform::EntryKind::file
            || (entry.kind == platform::EntryKind::link && isRegularFile (file)))
            files.add (file);
    }

    // Names that differ only in case fall back to an exact comparison, so "Kit" comes before "kit"
    // whatever order the folder was listed in.
    std::stable_sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        return order != 0 ? order < 0 : a.getFullPathName() < b.getFullPathName();
    });

    return files;
}

juce::String packOfPresetFile (const juce::File& file)
{
    if (const auto text = readPresetText (file))
        return packOfPresetText (*text);

    return vol8PackId;
}

std::optional<PresetFileText> readPresetForLoading (const juce::File& file)
{
    const auto text = readPresetText (file);

    if (! text)
        return {};

    const auto root = parsePreset (*text);

    if (root == nullptr)
        return {};

    // Stricter than packOfPresetText: without a kit element the result is empty, not the default
    // pack, so a caller can tell a bad file from one of that pack.
    const auto* kitElement = kitElementOf (*root);

    if (kitElement == nullptr)
        return {};

    return PresetFileText { *text, packOfTree (juce::ValueTree::fromXml (*kitElement)) };
}

std::optional<KitState> presetFromText (const juce::String& text, const library::Pack& pack)
{
    if (const auto root = parsePreset (text))
        return KitState::fromXml (*root, pack);

    return {};
}

juce::String packOfPresetText (const juce::String& text)
{
    if (const auto root = parsePreset (text))
        if (const auto* kitElement = kitElementOf (*root))
            return packOfTree (juce::ValueTree::fromXml (*kitElement));

    return vol8PackId;
}

std::optional<juce::String> readPresetText (const juce::File& file)
{
    // The kind is checked before opening because opening a FIFO can block until a writer appears.
    if (! isRegularFile (file) || file.getSize() > maxPresetFileBytes)
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock bytes;
    // Asks for one byte over the limit to catch a file that grew after the size check: 1048576
    // bytes pass, 1048577 are refused.
    in.readIntoMemoryBlock (bytes, (ssize_t) maxPresetFileBytes + 1);

    if ((juce::int64) bytes.getSize() > maxPresetFileBytes)
        return {};

    // An empty file gives an empty string inside a filled optional; an empty optional means the
    // file couldn't be read or was refused.
    return presetTextFromBytes (bytes.getData(), bytes.getSize());
}

juce::String presetTextFromBytes (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (bytes == nullptr || size == 0)
        return {};

    const bool bigEndian = size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes);

    if (bigEndian || (size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
    {
        // Decoded here rather than by String::createStringFromData, which splits surrogate pairs.
        std::vector<juce::CharPointer_UTF16::CharType> units;

        // Starts after the two-byte mark and ignores an odd last byte: of 7 bytes, the pairs at 2
        // and 4 are read and byte 6 is dropped.
        for (size_t i = 2; i + 1 < size; i += 2)
        {
            const auto unit = (juce::uint16) (bigEndian ? (bytes[i] << 8) | bytes[i + 1] : (bytes[i + 1] << 8) | bytes[i]);

            if (unit == 0)
                break;

            units.push_back ((juce::CharPointer_UTF16::CharType) unit);
        }

        units.push_back (0);
        return juce::String (juce::CharPointer_UTF16 (units.data()));
    }

    // Cut at the first zero before the encoding is judged, so bytes behind it can't turn valid
    // UTF-8 into Latin-1.
    size = (size_t) (std::find (bytes, bytes + size, 0) - bytes);

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }

    if (safexml::isStrictUtf8 (bytes, size))
        return juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), (int) size);

    // Not UTF-8: taken byte for byte as Latin-1, so a hand-edited name still reads.
    std::u32string latin1 (bytes, bytes + size);
    return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::juce_wchar*> (latin1.c_str())));
}
}
