#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

// A key-value file in the XML layout of juce::PropertiesFile, read through the safe XML reader
// instead of JUCE's own parser: a damaged file (a processing instruction makes that parser spin
// for ever, deep nesting overflows its stack), an oversized one, one that is not shortest-form
// UTF-8 (or UTF-16 after its byte-order mark, as text editors may save it) and anything but a
// regular file (a FIFO would block the read) all read as empty. The next save replaces such a
// file with a good one, in UTF-8.
namespace settings
{
// Larger files are no settings of ours and are never read whole.
constexpr juce::int64 maxSettingsFileBytes = 1 << 22;

// The file's root element when it passes every check above; nothing otherwise.
std::unique_ptr<juce::XmlElement> readSettingsXml (const juce::File& file);

class SettingsFile : public juce::PropertySet, private juce::Timer
{
public:
    // With a delay above zero a change is written that long after it (on the message thread);
    // with 0 only saveIfNeeded writes. Whatever is unsaved is written when destroyed.
    explicit SettingsFile (const juce::File& file, int millisecondsBeforeSaving = 0);
    ~SettingsFile() override;

    bool saveIfNeeded();
    // Writes a temporary sibling and renames it over the file, so a failed save leaves the
    // previous file as it was.
    bool save();

protected:
    void propertyChanged() override;

private:
    void timerCallback() override;

    juce::File file;
    int delayMs = 0;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};
}
