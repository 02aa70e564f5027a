#include "SoundFile.h"

#include <sys/stat.h>

namespace kit
{
namespace
{
constexpr int maxChannels = 64;

juce::uint32 readTag (juce::InputStream& in)
{
    char tag[4] {};
    return in.read (tag, 4) == 4 ? juce::ByteOrder::littleEndianInt (tag) : 0;
}

constexpr juce::uint32 tagOf (const char (&name)[5]) noexcept
{
    return (juce::uint32) (juce::uint8) name[0] | ((juce::uint32) (juce::uint8) name[1] << 8)
         | ((juce::uint32) (juce::uint8) name[2] << 16) | ((juce::uint32) (juce::uint8) name[3] << 24);
}

// The WAV and AIFF readers allocate a whole metadata chunk by its claimed size before reading it;
// a chunk claiming more than the file holds would ask for up to 4 GB. Such a file is malformed.
bool isCopiedWhole (juce::uint32 tag, bool aiff) noexcept
{
    if (aiff)
        return tag == tagOf ("INST");

    return tag == tagOf ("bext") || tag == tagOf ("smpl") || tag == tagOf ("inst")
        || tag == tagOf ("INST") || tag == tagOf ("cue ");
}

bool chunksFitFile (juce::InputStream& in)
{
    const auto size = in.getTotalLength();
    const auto form = readTag (in);
    const bool riff = form == tagOf ("RIFF") || form == tagOf ("RF64");
    const bool aiff = form == tagOf ("FORM");

    if (! riff && ! aiff)
        return true; // not ours to judge; the readers will refuse it

    const bool rf64 = form == tagOf ("RF64");
    const auto formSize = aiff ? (juce::uint32) in.readIntBigEndian() : (juce::uint32) in.readInt();
    const auto end = rf64 ? size : std::min (size, (juce::int64) formSize + 8);
    juce::int64 rf64DataSize = 0;
    juce::int64 pos = 12;

    while (pos + 8 <= end)
    {
        in.setPosition (pos);
        const auto tag = readTag (in);
        const auto length = (juce::int64) (aiff ? (juce::uint32) in.readIntBigEndian() : (juce::uint32) in.readInt());
        const auto body = pos + 8;

        if (isCopiedWhole (tag, aiff) && length > size - body)
            return false;

        auto next = aiff ? body + length : body + length + (length & 1);

        if (rf64 && tag == tagOf ("ds64") && length >= 16)
        {
            in.setPosition (body + 8);
            rf64DataSize = in.readInt64();
        }
        else if (rf64 && tag == tagOf ("data") && rf64DataSize > 0)
        {
            next = body + rf64DataSize + (rf64DataSize & 1);
        }

        if (next < body)
            break; // a negative 64-bit size: nothing after it can be trusted

        pos = aiff ? next + (next & 1) : next;
    }

    in.setPosition (0);
    return true;
}

bool isReadableBitDepth (unsigned int bits) noexcept
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}
}

bool isRegularFile (const juce::File& file)
{
    struct stat info {};
    return file.getFullPathName().isNotEmpty()
        && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
        && S_ISREG (info.st_mode);
}

OpenedSound openSoundFile (const juce::File& file, juce::AudioFormatManager& formats)
{
    if (! isRegularFile (file))
        return {};

    auto stream = std::make_unique<juce::FileInputStream> (file);

    if (stream->failedToOpen() || ! chunksFitFile (*stream))
        return {};

    const auto fileBytes = stream->getTotalLength();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (stream)));

    if (reader == nullptr)
        return {};

    const auto rate = reader->sampleRate;
    const auto channels = (int) reader->numChannels;

    // A sample wider than the reader's scratch block makes it loop forever, and an odd sample
    // size leaves the buffer unwritten: both are broken headers.
    if (! (rate >= lowestFileRate && rate <= highestFileRate)
        || channels < 1 || channels > maxChannels
        || ! isReadableBitDepth (reader->bitsPerSample))
        return {};

    const auto frameBytes = (juce::int64) channels * (reader->bitsPerSample / 8);
    OpenedSound result;
    result.frames = juce::jlimit ((juce::int64) 0, fileBytes / frameBytes, reader->lengthInSamples);
    result.reader = std::move (reader);
    return result;
}
}
