#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace test
{
// Hand-built WAV and AIFF files, for headers that no well-behaved writer would produce.
struct Chunk
{
    const char* tag;
    juce::MemoryBlock body;
    juce::int64 claimedSize = -1; // -1: the real size of the body
};

juce::MemoryBlock riffFile (const std::vector<Chunk>& chunks);
juce::MemoryBlock aiffFile (const std::vector<Chunk>& chunks);

// "fmt " body: format 1 = integer PCM, 3 = IEEE float.
juce::MemoryBlock wavFormat (int format, int channels, juce::int64 rate, int bits);
// "COMM" body, rate as an 80-bit extended float.
juce::MemoryBlock aiffCommon (int channels, juce::int64 frames, int bits, double rate);
// "SSND" body: offset, block size, then the frames.
juce::MemoryBlock aiffSoundData (const juce::MemoryBlock& frames);

juce::MemoryBlock floats (const std::vector<float>& values);
juce::MemoryBlock int16s (const std::vector<int>& values, bool bigEndian = false);
juce::MemoryBlock zeros (size_t bytes);

bool writeBytes (const juce::File& file, const juce::MemoryBlock& bytes);
}
