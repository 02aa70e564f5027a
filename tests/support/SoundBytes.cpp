/*
 * Builds WAV and AIFF files in memory, chunk by chunk, so that a test controls each byte,
 * including chunk sizes that do not match their bodies. Small helpers make the format and sample
 * bodies, riffFile and aiffFile wrap them in a container of the right byte order, and writeBytes
 * puts the result on disk. Numbers are cast to the width of their field without a check.
 */
#include "SoundBytes.h"

#include <cmath>

namespace test
{
namespace
{
juce::MemoryBlock container (const char* form, const char* type, const std::vector<Chunk>& chunks, bool bigEndian)
{
    // The body is built first because the outer header needs its length, which includes the four
    // type bytes and any padding.
    juce::MemoryOutputStream body;
    body.write (type, 4);

    for (const auto& c : chunks)
    {
        // A claimed size of 0 or more replaces the real one in the header alone; the body is still
        // written whole.
        const auto size = (juce::uint32) (c.claimedSize >= 0 ? c.claimedSize : (juce::int64) c.body.getSize());
        body.write (c.tag, 4);
        bigEndian ? body.writeIntBigEndian ((int) size) : body.writeInt ((int) size);
        body.write (c.body.getData(), c.body.getSize());

        // Chunks start at even offsets: a body of 3 bytes gets one zero after it, which its own
        // size does not count.
        if ((c.body.getSize() & 1) != 0)
            body.writeByte (0);
    }

    juce::MemoryOutputStream file;
    file.write (form, 4);
    bigEndian ? file.writeIntBigEndian ((int) body.getDataSize()) : file.writeInt ((int) body.getDataSize());
    file << body.getMemoryBlock();
    return file.getMemoryBlock();
}
}

juce::MemoryBlock riffFile (const std::vector<Chunk>& chunks) { return container ("RIFF", "WAVE", chunks, false); }
juce::MemoryBlock aiffFile (const std::vector<Chunk>& chunks) { return container ("FORM", "AIFF", chunks, true); }

juce::MemoryBlock wavFormat (int format, int channels, juce::int64 rate, int bits)
{
    juce::MemoryOutputStream out;
    // Two channels of 16 bits make 4 bytes a frame, so a rate of 44100 gives 176400 bytes a
    // second.
    const auto frameBytes = channels * bits / 8;
    out.writeShort ((short) format);
    out.writeShort ((short) channels);
    out.writeInt ((int) rate);
    out.writeInt ((int) (rate * frameBytes));
    out.writeShort ((short) frameBytes);
    out.writeShort ((short) bits);
    return out.getMemoryBlock();
}

juce::MemoryBlock aiffCommon (int channels, juce::int64 frames, int bits, double rate)
{
    juce::MemoryOutputStream out;
    out.writeShortBigEndian ((short) channels);
    out.writeIntBigEndian ((int) frames);
    out.writeShortBigEndian ((short) bits);

    // 80-bit extended: sign and exponent, then a 64-bit mantissa with an explicit leading 1.
    int exponent = 0;
    // For 44100 this gives about 0.673 and exponent 16, so the field becomes 16398. A mantissa of
    // at least 0.5, scaled by 2^64, has its top bit set, which is the explicit leading 1.
    const double mantissa = std::frexp (rate, &exponent); // rate = mantissa * 2^exponent, 0.5 <= m < 1
    out.writeShortBigEndian ((short) (16383 + exponent - 1));
    const auto bitsOfMantissa = (juce::uint64) std::ldexp (mantissa, 64);
    out.writeInt64BigEndian ((juce::int64) bitsOfMantissa);
    return out.getMemoryBlock();
}

juce::MemoryBlock aiffSoundData (const juce::MemoryBlock& frames)
{
    juce::MemoryOutputStream out;
    // The sound data chunk opens with two 32-bit fields, offset and block size, both 0 here; the
    // frames follow directly.
    out.writeIntBigEndian (0);
    out.writeIntBigEndian (0);
    out << frames;
    return out.getMemoryBlock();
}

juce::MemoryBlock floats (const std::vector<float>& values)
{
    juce::MemoryOutputStream out;
    for (auto v : values)
        out.writeFloat (v);
    return out.getMemoryBlock();
}

juce::MemoryBlock int16s (const std::vector<int>& values, bool bigEndian)
{
    juce::MemoryOutputStream out;
    // Values beyond 16 bits wrap: 40000 is stored as -25536.
    for (auto v : values)
        bigEndian ? out.writeShortBigEndian ((short) v) : out.writeShort ((short) v);
    return out.getMemoryBlock();
}

juce::MemoryBlock zeros (size_t bytes)
{
    return juce::MemoryBlock (bytes, true);
}

bool writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // The result is not checked here; if the folder cannot be made, the write below fails and
    // returns false.
    file.getParentDirectory().createDirectory();
    return file.replaceWithData (bytes.getData(), bytes.getSize());
}
}
