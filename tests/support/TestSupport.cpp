/*
 * Gives the tests throwaway folders, synthesised audio, sound files and ready-made samples. The
 * audio builders return float buffers, which writeSound puts on disk and makeSample turns into a
 * Sample; the shorter variants of both build a buffer first and hand it on. TempFolder ties a new
 * folder to its own lifetime and clears it through removeTree.
 */
#include "TestSupport.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace test
{
juce::File newTemporaryFolder (const juce::String& prefix)
{
    const auto base = juce::File::getSpecialLocation (juce::File::tempDirectory);
    juce::Random random;

    for (;;)
    {
        // The process id keeps parallel runs apart in most cases, and the random part keeps apart
        // folders made by one process.
        const auto folder = base.getChildFile (prefix + "-" + juce::String ((int) getpid()) + "-"
                                               + juce::String::toHexString (random.nextInt64()));

        // mkdir fails on an existing name, so two processes can never share a folder.
        if (mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0)
            return folder;

        // Only a name that is already taken is worth another try. On other errors the path comes
        // back with no folder made.
        if (errno != EEXIST)
            return folder;
    }
}

TempFolder::TempFolder() : folder (newTemporaryFolder ("ztr1-test")) {}

void removeTree (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return;

    // With an error_code, remove_all reports file errors there instead of throwing, which matters
    // because a destructor calls this.
    std::error_code ignored;
    std::filesystem::remove_all (std::filesystem::path (folder.getFullPathName().toStdString()), ignored);
}

TempFolder::~TempFolder()
{
    removeTree (folder);
}

juce::AudioBuffer<float> sine (double frequency, double seconds, double rate, int channels, float level)
{
    juce::AudioBuffer<float> b (channels, (int) std::round (seconds * rate));

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (c, i, level * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate));

    return b;
}

juce::AudioBuffer<float> noiseBurst (double seconds, double rate, int channels, float level, int seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> b (channels, (int) std::round (seconds * rate));
    // The envelope falls by a factor of e in a quarter of the length, so it ends near e^-4, about
    // 0.018. The floor of 1 keeps a zero length from dividing by zero.
    const double decay = 1.0 / std::max (1.0, seconds * rate * 0.25);

    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        const auto env = (float) std::exp (-i * decay);
        // Channels share the envelope but draw their own random values, so they differ from each
        // other.
        for (int c = 0; c < channels; ++c)
            b.setSample (c, i, level * env * (random.nextFloat() * 2.0f - 1.0f));
    }

    return b;
}

juce::AudioBuffer<float> constant (float value, int length, int channels)
{
    juce::AudioBuffer<float> b (channels, length);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (b.getWritePointer (c), value, length);
    return b;
}

bool writeSound (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits)
{
    file.getParentDirectory().createDirectory();
    // JUCE opens an existing file at its end, so an old file would otherwise stay in front of the
    // new data.
    file.deleteFile();

    std::unique_ptr<juce::AudioFormat> format;
    const auto ext = file.getFileExtension().toLowerCase();

    if (ext == ".aif" || ext == ".aiff")
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();

    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), rate, (unsigned int) audio.getNumChannels(), bits, {}, 0));

    if (writer == nullptr)
        return false;

    // The writer now owns the stream, so the unique_ptr must let go. When no writer was made, the
    // unique_ptr still frees it.
    stream.release();
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

bool writeShortSound (const juce::File& file, double frequency, double seconds, double rate)
{
    auto audio = sine (frequency, seconds, rate, 1, 0.5f);

    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, audio.getSample (0, i) * (float) std::exp (-5.0 * i / audio.getNumSamples()));

    return writeSound (file, audio, rate);
}

Sample* makeSample (const juce::AudioBuffer<float>& audio, double rate)
{
    auto* s = new Sample();
    s->buffer.setSize (2, audio.getNumSamples());

    // The result is stereo whatever comes in: for mono input min (c, 0) copies channel 0 twice,
    // and channels past the second are dropped.
    for (int c = 0; c < 2; ++c)
        s->buffer.copyFrom (c, 0, audio, std::min (c, audio.getNumChannels() - 1), 0, audio.getNumSamples());

    s->sampleRate = rate;
    return s;
}

Sample* makeSample (float value, int length, double rate)
{
    return makeSample (constant (value, length), rate);
}
}
