/*
 * Scores the readable sounds of a pack against the others in their category by brightness and
 * punch, on a background thread. run() measures and ranks one category after another, then
 * publishes the finished map in one step under resultLock, where lookup() reads it.
 * ensureStarted() starts a run only if none is active or finished, while restart() throws the
 * scores away and begins again.
 */
#include "PackCharacter.h"

#include "kit/SoundFile.h"
#include "kit/WorkerPriority.h"
#include "library/Pack.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace library
{
namespace
{
constexpr double analysedSeconds = 0.3;
constexpr double punchSeconds = 0.05;

struct Measure
{
    juce::String key;
    float brightness = 0.0f;
    float punch = 0.0f;
};

// Brightness and punch of the first 0.3 s of the first channel; nothing for an unreadable file.
std::optional<Measure> measure (const juce::String& key, const juce::String& path, juce::AudioFormatManager& formats)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};

    auto opened = kit::openSoundFile (juce::File (path), formats);

    if (opened.reader == nullptr)
        return {};

    const double r = opened.reader->sampleRate;
    const auto window = (int) std::floor (analysedSeconds * r);
    const auto m = (int) std::min ((juce::int64) window, opened.frames);

    // At least one sample keeps the buffer non-empty; a file with no frames then returns below
    // with both values at 0.
    std::vector<float> x ((size_t) std::max (1, m), 0.0f);
    float* dest[1] = { x.data() };

    if (m > 0)
        opened.reader->read (dest, 1, 0, m);

    Measure result { key };
    const int count = std::min (window, (int) x.size());

    if (count <= 1)
        return result;

    // One NaN or infinity would spread through the sums and spoil the comparisons in run().
    for (auto& v : x)
        if (! std::isfinite (v))
            v = 0.0f;

    double s = 0.0, d = 0.0;
    for (int i = 1; i < count; ++i)
    {
        s += (double) x[(size_t) i] * x[(size_t) i];
        const double step = (double) x[(size_t) i] - x[(size_t) i - 1];
        d += step * step;
    }

    const double rms = std::sqrt (s / count);
    // Energy of the sample-to-sample steps over energy of the signal: a constant level gives 0,
    // while 1, -1, 1 gives 8 / 2 = 4.
    result.brightness = s > 0.0 ? (float) (d / s) : 0.0f;

    if (rms > 0.0)
    {
        const int head = std::min ((int) std::floor (punchSeconds * r), count);
        float peak = 0.0f;
        for (int i = 0; i < head; ++i)
            peak = std::max (peak, std::abs (x[(size_t) i]));
        result.punch = (float) (peak / rms);
    }

    return result;
}
}

PackCharacter::PackCharacter (const Pack& p)
    : juce::Thread ("ZTR-1 character"), pack (p)
{
}

PackCharacter::~PackCharacter()
{
    stopThread (5000);
}

void PackCharacter::ensureStarted()
{
    if (! isThreadRunning() && ! done.load())
        startThread (juce::Thread::Priority::low);
}

void PackCharacter::restart()
{
    // The old run must end before the clear, or it could publish the former scores afterwards.
    stopThread (5000);
    done = false;

    {
        const juce::ScopedLock sl (resultLock);
        results.clear();
    }

    if (! isThreadRunning())
        startThread (juce::Thread::Priority::low);
}

float PackCharacter::lookup (const juce::String& soundKey) const
{
    const juce::ScopedLock sl (resultLock);
    const auto found = results.find (soundKey);
    // NaN compares unequal even to itself, so callers need std::isnan to spot a sound without a
    // score.
    return found != results.end() ? found->second : std::numeric_limits<float>::quiet_NaN();
}

void PackCharacter::run()
{
    kit::lowerThisThreadsPriority();

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::map<juce::String, float> found;

    for (const auto& category : pack.categories())
    {
        std::vector<Measure> measures;

        for (const auto& key : category.sounds)
        {
            // A stop takes effect only between sounds, and leaves results and done as they were.
            if (threadShouldExit())
                return;

            if (auto m = measure (key, pack.fileFor (key), formats))
                measures.push_back (*m);
        }

        // Rank within the category: ties count as not lower.
        const auto d = (float) std::max ((int) measures.size() - 1, 1);

        for (const auto& r : measures)
        {
            int dimmer = 0, softer = 0;
            for (const auto& other : measures)
            {
                dimmer += other.brightness < r.brightness ? 1 : 0;
                softer += other.punch < r.punch ? 1 : 0;
            }

            // 0 means brighter and punchier than every other sound, 1 that none is lower in
            // either. Among three sounds d is 2, so one brighter than both others and punchier
            // than one gets 1 - (2/2 + 1/2) / 2 = 0.25. A lone sound gets 1.
            found[r.key] = 1.0f - ((float) dimmer / d + (float) softer / d) / 2.0f;
        }
    }

    {
        const juce::ScopedLock sl (resultLock);
        results = std::move (found);
    }

    // Set last, so that a finished run already has its scores in place.
    done = true;
}
}
