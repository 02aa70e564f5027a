// Writes the seed corpus of a fuzzer: small valid WAV and AIFF files of the shapes the readers
// know, and a few with the broken headers that once mattered. Usage: ztr_fuzz_seeds <dir>
#include "support/SoundBytes.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>

namespace
{
// A sine that starts from zero and decays, never above 0.5 in size. Channel c runs at c + 1 times
// the base frequency, so the channels differ.
juce::AudioBuffer<float> tone (int channels, int length)
{
    juce::AudioBuffer<float> b (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            b.setSample (c, i, 0.5f * std::sin (0.05f * (float) (i * (c + 1))) * std::exp (-0.01f * (float) i));
    return b;
}

bool writeWith (juce::AudioFormat& format, const juce::File& file, int channels, int bits, double rate, int length)
{
    // An output stream opened on an existing file appends to it, so a second run would otherwise
    // lengthen the old seed.
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), rate, (unsigned int) channels, bits, {}, 0));
    if (writer == nullptr)
        return false;

    // The writer owns the stream once it has been created, so the unique_ptr must let go or it
    // would be deleted twice. When creation fails, the unique_ptr still frees it.
    stream.release();
    const auto audio = tone (channels, length);
    return writer->writeFromAudioSampleBuffer (audio, 0, length);
}
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ztr_fuzz_seeds <corpus folder>\n";
        return 2;
    }

    const juce::File dir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    dir.createDirectory();

    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    bool ok = true;

    // &= evaluates its right side even when ok is already false, so one failed seed doesn't keep
    // the others from being written.
    ok &= writeWith (wav, dir.getChildFile ("mono16.wav"), 1, 16, 44100.0, 300);
    ok &= writeWith (wav, dir.getChildFile ("stereo24.wav"), 2, 24, 48000.0, 200);
    ok &= writeWith (wav, dir.getChildFile ("float32.wav"), 2, 32, 96000.0, 100);
    ok &= writeWith (wav, dir.getChildFile ("three8.wav"), 3, 8, 22050.0, 100);
    ok &= writeWith (aiff, dir.getChildFile ("mono16.aif"), 1, 16, 44100.0, 300);
    ok &= writeWith (aiff, dir.getChildFile ("stereo24.aif"), 2, 24, 32000.0, 150);

    // Headers that claim what the file cannot hold.
    const auto pcm = test::int16s (std::vector<int> (40, 1200));
    // Forty 16-bit samples are 80 bytes, against a claimed data size of 0x7ffffff0 and a rate of
    // 2000000000.
    ok &= test::writeBytes (dir.getChildFile ("fast.wav"),
                            test::riffFile ({ { "fmt ", test::wavFormat (1, 1, 2000000000, 16) }, { "data", pcm, 0x7ffffff0 } }));
    ok &= test::writeBytes (dir.getChildFile ("bext.wav"),
                            test::riffFile ({ { "fmt ", test::wavFormat (1, 2, 44100, 16) }, { "bext", test::zeros (16), 0x7ffffff0 },
                                             { "data", pcm } }));
    // 4000 channels of 16 bits need 8000 bytes a frame, so 64 bytes don't fill even one.
    ok &= test::writeBytes (dir.getChildFile ("wide.wav"),
                            test::riffFile ({ { "fmt ", test::wavFormat (1, 4000, 44100, 16) }, { "data", test::zeros (64) } }));
    // Format 3 is floating point, which can hold NaN and infinity as sample values.
    ok &= test::writeBytes (dir.getChildFile ("nan.wav"),
                            test::riffFile ({ { "fmt ", test::wavFormat (3, 1, 44100, 32) },
                                             { "data", test::floats ({ 0.5f, std::nanf (""), INFINITY, -0.25f }) } }));
    // Here the frame count in COMM is the false claim, with 40 samples behind it.
    ok &= test::writeBytes (dir.getChildFile ("long.aif"),
                            test::aiffFile ({ { "COMM", test::aiffCommon (1, 0x7ffffff0, 16, 44100.0) },
                                              { "SSND", test::aiffSoundData (test::int16s (std::vector<int> (40, 900), true)) } }));

    if (! ok)
        std::cerr << "could not write every seed into " << dir.getFullPathName() << "\n";

    // 1 means a seed is missing, 2 above means wrong usage.
    return ok ? 0 : 1;
}
