/*
 * Loads a property set from an XML file once, at construction, and writes the whole set back after
 * changes. A change sets needsWriting and, given a delay, restarts the timer; the timer and the
 * destructor both go through saveIfNeeded, which saves only when that flag is set. The flag is
 * cleared only once the rename has succeeded, so after a failed save the next saveIfNeeded tries
 * again.
 */
#include "core/SettingsFile.h"

#include "core/Platform.h"
#include "core/SafeXml.h"

#include <cstdio>

namespace settings
{
namespace
{
const juce::String rootTag { "PROPERTIES" };
const juce::String valueTag { "VALUE" };

// The name stays in the target's own directory because rename() can't cross file systems. The link
// test catches a dangling link, which exists() reports as absent. After 16 taken names an empty
// File tells save to give up.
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
    // Asks for one byte over the limit, so a file that grew after the size check is noticed and
    // refused instead of being cut short and parsed.
    in.readIntoMemoryBlock (bytes, (ssize_t) maxSettingsFileBytes + 1);

    if ((juce::int64) bytes.getSize() > maxSettingsFileBytes)
        return {};

    auto xml = safexml::parse (static_cast<const char*> (bytes.getData()), bytes.getSize());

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
