#include "SoundFile.h"

#include <sys/stat.h>

#include <vector>

namespace kit
{
namespace
{
constexpr int maxChannels = 64;

// The speaker positions a WAV channel mask may name (bits 0 to 17).
constexpr juce::uint32 knownSpeakers = 0x3ffff;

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
// a chunk claiming more than the file holds would ask for up to 4 GB.
bool isCopiedWhole (juce::uint32 tag, bool aiff) noexcept
{
    if (aiff)
        return tag == tagOf ("INST");

    return tag == tagOf ("bext") || tag == tagOf ("smpl") || tag == tagOf ("inst")
        || tag == tagOf ("INST") || tag == tagOf ("cue ");
}

// Four header bytes to be read as zeros.
struct Blanked
{
    juce::int64 position;
};

// A file stream that reads a few header fields as zeros.
class BlankingStream : public juce::InputStream
{
public:
    BlankingStream (std::unique_ptr<juce::FileInputStream> source, std::vector<Blanked> fields)
        : in (std::move (source)), blanked (std::move (fields)) {}

    juce::int64 getTotalLength() override { return in->getTotalLength(); }
    bool isExhausted() override { return in->isExhausted(); }
    juce::int64 getPosition() override { return in->getPosition(); }
    bool setPosition (juce::int64 position) override { return in->setPosition (position); }

    int read (void* dest, int bytes) override
    {
        const auto start = in->getPosition();
        const int got = in->read (dest, bytes);

        for (const auto& b : blanked)
            for (juce::int64 p = b.position; p < b.position + 4; ++p)
                if (p >= start && p < start + got)
                    static_cast<char*> (dest)[p - start] = 0;

        return got;
    }

private:
    std::unique_ptr<juce::FileInputStream> in;
    std::vector<Blanked> blanked;
};

// Walks the chunks of a WAV or AIFF file before a reader sees them. False for a header that
// cannot be a sound: a metadata chunk larger than the file or a channel count out of range.
// A WAV channel mask naming speakers that don't exist is blanked: the reader would turn its
// bits into channel types that don't exist either.
bool inspectHeader (juce::InputStream& in, std::vector<Blanked>& blanked)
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

        if ((! aiff && tag == tagOf ("fmt ")) || (aiff && tag == tagOf ("COMM")))
        {
            in.setPosition (aiff ? body : body + 2);
            const int channels = (juce::uint16) (aiff ? in.readShortBigEndian() : in.readShort());

            if (channels < 1 || channels > maxChannels)
                return false;

            if (! aiff && length >= 24)
            {
                in.setPosition (body);
                const auto format = (juce::uint16) in.readShort();
                in.setPosition (body + 20);
                const auto mask = (juce::uint32) in.readInt();

                if (format == 0xfffe && (mask & ~knownSpeakers) != 0)
                    blanked.push_back ({ body + 20 });
            }
        }

        auto next = aiff ? body + length : body + length + (length & 1);

        if (rf64 && tag == tagOf ("ds64") && length >= 16)
        {
            in.setPosition (body + 8);
            rf64DataSize = in.readInt64();
        }
        else if (rf64 && tag == tagOf ("data") && rf64DataSize > 0)
        {
            if (rf64DataSize > size)
                break; // the sound data runs to the end; nothing of ours follows it

            next = body + rf64DataSize + (rf64DataSize & 1);
        }

        if (next < body)
            break; // a negative 64-bit size: nothing after it can be trusted

        pos = aiff ? next + (next & 1) : next;
    }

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
    std::vector<Blanked> blanked;

    if (stream->failedToOpen() || ! inspectHeader (*stream, blanked) || ! stream->setPosition (0))
        return {};

    const auto fileBytes = stream->getTotalLength();
    std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<BlankingStream> (std::move (stream), std::move (blanked))));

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
