#include "core/SettingsFile.h"

#include "core/Platform.h"
#include "core/SafeXml.h"

#include <cstdio>
#include <optional>
#include <string>

namespace settings
{
namespace
{
const juce::String rootTag { "PROPERTIES" };
const juce::String valueTag { "VALUE" };

juce::File temporarySibling (const juce::File& file)
{
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const auto candidate = file.getSiblingFile ("." + file.getFileName() + "-"
                                                    + juce::String::toHexString (juce::Random().nextInt64()) + ".tmp");
        if (! candidate.exists() && ! platform::isSymbolicLink (candidate))
            return candidate;
    }

    return {};
}

// UTF-16 after its byte-order mark, as UTF-8; nothing for a stray surrogate or a cut unit.
// Decoded here: String::createStringFromData would split surrogate pairs.
std::optional<std::string> utf8FromUtf16 (const juce::uint8* bytes, size_t size, bool bigEndian)
{
    if (size % 2 != 0)
        return {};

    const auto unitAt = [&] (size_t at)
    {
        return (juce::uint32) (bigEndian ? (bytes[at] << 8) | bytes[at + 1] : (bytes[at + 1] << 8) | bytes[at]);
    };

    std::string text;
    text.reserve (size);

    for (size_t i = 2; i < size; i += 2)
    {
        auto c = unitAt (i);

        if (c >= 0xdc00 && c <= 0xdfff)
            return {};

        if (c >= 0xd800 && c <= 0xdbff)
        {
            const auto low = i + 2 < size ? unitAt (i + 2) : 0;

            if (low < 0xdc00 || low > 0xdfff)
                return {};

            c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
            i += 2;
        }

        if (c == 0)
            break;

        if (c < 0x80)
        {
            text += (char) c;
            continue;
        }

        static constexpr juce::uint32 leadBits[] { 0, 0xc0, 0xe0, 0xf0 };
        const int extra = c < 0x800 ? 1 : (c < 0x10000 ? 2 : 3);
        text += (char) (leadBits[extra] | (c >> (6 * extra)));

        for (int k = extra - 1; k >= 0; --k)
            text += (char) (0x80 | ((c >> (6 * k)) & 0x3f));
    }

    return text;
}
}

std::unique_ptr<juce::XmlElement> readSettingsXml (const juce::File& file)
{
    // Checked before opening: a FIFO would block the open, a device would never end.
    if (! platform::leadsToRegularFile (file) || file.getSize() > maxSettingsFileBytes)
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, (ssize_t) maxSettingsFileBytes + 1);

    if ((juce::int64) bytes.getSize() > maxSettingsFileBytes)
        return {};

    // Text editors may save with a byte-order mark, or in UTF-16 after one; both read as
    // juce::PropertiesFile reads them. Anything else goes to the parser as it stands, which
    // takes nothing but UTF-8.
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    auto size = bytes.getSize();
    std::unique_ptr<juce::XmlElement> xml;

    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                      || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
    {
        if (const auto text = utf8FromUtf16 (data, size, juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)))
            xml = safexml::parse (text->data(), text->size());
    }
    else
    {
        if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
        {
            data += 3;
            size -= 3;
        }

        xml = safexml::parse (reinterpret_cast<const char*> (data), size);
    }

    if (xml == nullptr || ! xml->hasTagName (rootTag))
        return {};

    return xml;
}

SettingsFile::SettingsFile (const juce::File& f, int millisecondsBeforeSaving)
    : juce::PropertySet (false), file (f), delayMs (millisecondsBeforeSaving)
{
    // Nothing there yet is a good start; anything there that can't be read starts empty.
    if (! file.exists() && ! platform::isSymbolicLink (file))
        return;

    const auto xml = readSettingsXml (file);

    if (xml == nullptr)
        return;

    // Filling the array directly bypasses propertyChanged, so loading neither marks the set as
    // unsaved nor starts the timer.
    auto& values = getAllProperties();

    for (auto* e : xml->getChildWithTagNameIterator (valueTag))
    {
        const auto name = e->getStringAttribute ("name");

        if (name.isEmpty())
            continue;

        // juce::PropertiesFile keeps a value that is XML as a child element.
        values.set (name, e->getFirstChildElement() != nullptr
                              ? e->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                              : e->getStringAttribute ("val"));
    }
}

SettingsFile::~SettingsFile()
{
    // The timer goes first, so no callback can arrive while the object is being torn down.
    stopTimer();
    saveIfNeeded();
}

bool SettingsFile::saveIfNeeded()
{
    const juce::ScopedLock sl (getLock());
    return ! needsWriting || save();
}

bool SettingsFile::save()
{
    const juce::ScopedLock sl (getLock());
    stopTimer();

    juce::XmlElement doc (rootTag);
    const auto& values = getAllProperties();

    for (int i = 0; i < values.size(); ++i)
    {
        auto* e = doc.createNewChildElement (valueTag);
        e->setAttribute ("name", values.getAllKeys()[i]);

        const auto& value = values.getAllValues()[i];

        // Text that parses as XML becomes a child element, which the constructor turns back into
        // single-line text; its spacing may therefore differ after a reload.
        if (auto child = safexml::parse (value))
            e->addChildElement (child.release());
        else
            e->setAttribute ("val", value);
    }

    if (file.getFullPathName().isEmpty())
        return false;

    const auto temporary = temporarySibling (file);

    if (temporary == juce::File() || ! file.getParentDirectory().createDirectory())
        return false;

    // The written size is checked too: a short write may only show up while flushing.
    juce::MemoryOutputStream text;
    doc.writeTo (text, juce::XmlElement::TextFormat());
    bool written = false;

    {
        juce::FileOutputStream out (temporary);
        written = out.openedOk() && out.write (text.getData(), text.getDataSize());
        out.flush();
        written = written && out.getStatus().wasOk();
    }

    // rename() replaces whatever stands at the path (a damaged file, a FIFO) in one step.
    if (written && temporary.getSize() == (juce::int64) text.getDataSize()
        && std::rename (temporary.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0)
    {
        needsWriting = false;
        return true;
    }

    // Reached when the write, the size check or the rename fails; needsWriting keeps its value.
    temporary.deleteFile();
    return false;
}

void SettingsFile::propertyChanged()
{
    needsWriting = true;

    if (delayMs > 0)
        startTimer (delayMs);
}

void SettingsFile::timerCallback()
{
    saveIfNeeded();
}
}
