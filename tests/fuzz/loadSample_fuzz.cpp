// kit::loadSample on arbitrary bytes: whatever a file claims, loading ends with a sample or
// nothing, within bounded memory, and a sample is stereo, finite and at the asked rate.
#include "kit/SamplePrep.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
// The one file each input is written to, in a folder removed at exit.
struct Scratch
{
    Scratch() { folder.createDirectory(); }
    ~Scratch() { folder.deleteRecursively(); }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("ztr1-fuzz", "", false);
    const juce::File file = folder.getChildFile ("input.wav");
};

const juce::File& scratchFile()
{
    static const Scratch scratch;
    return scratch.file;
}

void check (bool condition)
{
    if (! condition)
        std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto& file = scratchFile();
    file.replaceWithData (data, size);

    // The first byte picks the device rate, so resampling both ways gets exercised.
    const double rates[] = { 48000.0, 44100.0, 96000.0, 22050.0 };
    const double rate = rates[size > 0 ? data[0] % 4 : 0];

    if (auto sample = kit::loadSample (file.getFullPathName(), rate, 60.0))
    {
        check (sample->sampleRate == rate);
        check (sample->buffer.getNumChannels() == 2);
        check (sample->buffer.getNumSamples() > 0);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < sample->buffer.getNumSamples(); ++i)
                check (std::isfinite (sample->buffer.getSample (c, i)));

        check (sample->buffer.getSample (0, sample->buffer.getNumSamples() - 1) == 0.0f);
    }

    return 0;
}
