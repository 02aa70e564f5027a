#pragma once

#include "core/Sample.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace test
{
// A new empty folder under the system's temporary folder, unique even among test processes
// that run at the same time.
juce::File newTemporaryFolder (const juce::String& prefix);

// Deletes a folder with everything in it, links not followed. Unlike juce::File's own, it takes
// names that are not UTF-8, which the tests make on purpose.
void removeTree (const juce::File& folder);

// A fresh folder under the system's temporary folder, deleted with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    const juce::File& get() const noexcept { return folder; }
    juce::File operator/ (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (TempFolder)
};

// Synthesised one-shots.
juce::AudioBuffer<float> sine (double frequency, double seconds, double rate, int channels = 2, float level = 0.5f);
juce::AudioBuffer<float> noiseBurst (double seconds, double rate, int channels = 2, float level = 0.5f, int seed = 1);
juce::AudioBuffer<float> constant (float value, int length, int channels = 2);

// Writes a WAV (.wav) or AIFF (.aif/.aiff, chosen by the extension) file, creating its folder.
bool writeSound (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits = 16);
// A short decaying sine: enough to be found, loaded and played.
bool writeShortSound (const juce::File& file, double frequency = 220.0, double seconds = 0.05, double rate = 44100.0);

// A sample as the loader would publish it.
Sample* makeSample (const juce::AudioBuffer<float>& audio, double rate);
Sample* makeSample (float value, int length, double rate);
}
