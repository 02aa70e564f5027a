/*
 * Keeps the samples of the requested kit ready for the audio thread. The setters record a request
 * under requestLock, clear upToDate and wake the loader thread, whose loop copies the request and
 * runs a pass over it. A pass compares the request with what was last loaded, gives the pads that
 * differ to the helper threads, and publishes each result from the loader thread through
 * SampleHandOff. The loop also frees the samples the audio side has retired, and looks at the soft
 * level between passes.
 */
#include "KitLoader.h"

#include "kit/SamplePrep.h"
#include "kit/WorkerPriority.h"
#include "library/Pack.h"

#include <cmath>

namespace kit
{
namespace
{
constexpr double longestSeconds = 60.0;
constexpr int waveformPeaks = 200;
constexpr int idleWaitMs = 100;
}

// One pad of a pass: prepared on a helper thread, published by the loader thread.
struct KitLoader::PadWork
{
    int pad = 0;
    juce::String key;
    juce::String path;
    std::unique_ptr<Sample> sample;
    PadWaveform waveform;
    // Tells a load cut short by shutdown from a file that could not be loaded, as both leave
    // sample null.
    bool interrupted = false;
    bool published = false;
    // The helper writes the other results before setting this, and the loader reads them only
    // after seeing it true.
    std::atomic<bool> done { false };
};

PadWaveform computeWaveform (const Sample* sample)
{
    PadWaveform w;

    if (sample == nullptr || sample->buffer.getNumSamples() == 0 || ! (sample->sampleRate > 0.0))
        return w;

    // 64-bit, because n * i below can pass the int range: 60 s at 192 kHz is 11,520,000 samples,
    // times 199 about 2.29 billion.
    const auto n = (juce::int64) sample->buffer.getNumSamples();
    w.seconds = (double) n / sample->sampleRate;
    w.peaks.resize ((size_t) waveformPeaks);

    for (int i = 0; i < waveformPeaks; ++i)
    {
        const auto start = n * i / waveformPeaks;
        const auto end = n * (i + 1) / waveformPeaks;
        // With fewer samples than peaks some slices are empty and are widened to one sample: for n
        // = 100, slice 0 runs from 0 to 0 and reads sample 0.
        const auto length = std::max ((juce::int64) 1, end - start);
        w.peaks[(size_t) i] = sample->buffer.getMagnitude ((int) start, (int) length);
    }

    const float top = *std::max_element (w.peaks.begin(), w.peaks.end());

    // Silence keeps its zero peaks instead of being divided by zero.
    if (top > 0.0f)
        for (auto& p : w.peaks)
            p /= top;

    return w;
}

SoftSettings softSettingsForLevel (float rawLevel)
{
    // So 1.5 and 2.5 both give 2, and 0.5 gives 0.
    const float level = std::nearbyint (rawLevel); // halves to even

    // The cast to an index happens only after a match, so NaN, negative and larger levels end at
    // entry 0.
    if (level == 1.0f || level == 2.0f || level == 3.0f)
        return softModeTable[(size_t) level];

    return softModeTable[0];
}

int KitLoader::defaultHelperThreads()
{
    // Enough cores to make a whole new kit playable at once, leaving the rest to the host.
    return juce::jlimit (1, 6, juce::SystemStats::getNumCpus() / 2);
}

KitLoader::KitLoader (library::Pack& p, SampleHandOff& h, int helperThreads, LoadBudget& b)
    : juce::Thread ("ZTR-1 loader"),
      pack (p),
      handOff (h),
      budget (b),
      helpers (helperThreads)
{
    for (auto& f : fileMissing)
        f.store (false);

    startThread (juce::Thread::Priority::low);
}

KitLoader::~KitLoader()
{
    stopThread (5000);
}

void KitLoader::setKit (const Kit& kit)
{
    {
        const juce::ScopedLock sl (requestLock);
        requestKit = kit;
        // Cleared under the lock that runPass holds when it sets the flag, so a pass that is just
        // ending can't mark this newer request as loaded.
        upToDate = false;
    }
    notify();
}

void KitLoader::setSampleRate (double rate)
{
    {
        const juce::ScopedLock sl (requestLock);
        requestRate = rate;
        upToDate = false;
    }
    notify();
}

void KitLoader::forceReload()
{
    {
        const juce::ScopedLock sl (requestLock);
        reloadAll = true;
        upToDate = false;
    }
    notify();
}

void KitLoader::setSoftModeSource (const std::atomic<float>* rawLevel)
{
    // Only the pointer is kept and it is read again on later rounds, so the value must outlive its
    // use here.
    softLevel.store (rawLevel);
    notify();
}

SoftSettings KitLoader::currentSoftSettings() const
{
    if (const auto* level = softLevel.load())
    {
        const float value = level->load();

        // A level that rounds to 0 or less, or is NaN, falls back to requestSoft; one above 3
        // still goes to the table and gets entry 0.
        if (std::nearbyint (value) > 0.0f)
            return softSettingsForLevel (value);
    }

    return requestSoft;
}

PadWaveform KitLoader::getPadWaveform (int pad) const
{
    if (pad < 0 || pad >= numPads)
        return {};

    const juce::ScopedLock sl (waveformLock);
    return waveforms[(size_t) pad];
}

bool KitLoader::isFileMissing (int pad) const
{
    return pad >= 0 && pad < numPads && fileMissing[(size_t) pad].load();
}

void KitLoader::run()
{
    lowerThisThreadsPriority();

    while (! threadShouldExit())
    {
        Kit kit;
        double rate = 0.0;
        SoftSettings soft;
        bool everything = false;

        {
            const juce::ScopedLock sl (requestLock);
            kit = requestKit;
            rate = requestRate;
            soft = currentSoftSettings();

            // Without a sample rate nothing can be loaded, so a forced reload stays pending until
            // there is one.
            if (reloadAll && rate > 0.0)
            {
                reloadAll = false;
                everything = true;
            }
        }

        if (rate > 0.0)
            runPass (kit, rate, soft, everything);

        handOff.freeRetired();

        if (threadShouldExit() || (rate > 0.0 && ! upToDate.load()))
            continue;

        // The wait is timed because a change of the soft level wakes nobody: it is noticed by the
        // comparison below, and the next round loads it.
        wait (idleWaitMs);

        const juce::ScopedLock sl (requestLock);
        if (currentSoftSettings() != loadedSoft)
            upToDate = false;
    }
}

void KitLoader::runPass (const Kit& kit, double rate, const SoftSettings& soft, bool everything)
{
    // Rate and soft settings are baked into the samples, so a change of either reloads all pads;
    // otherwise only pads with a new key are loaded.
    const bool all = everything || rate != loadedRate || soft != loadedSoft;
    std::vector<std::unique_ptr<PadWork>> work;

    for (int pad = 0; pad < numPads; ++pad)
    {
        const auto& key = kit.sounds[(size_t) pad];

        if (! all && key == loadedKit.sounds[(size_t) pad])
            continue;

        auto w = std::make_unique<PadWork>();
        w->pad = pad;
        w->key = key;
        w->path = key.isEmpty() ? juce::String() : pack.fileFor (key);
        work.push_back (std::move (w));
    }

    const auto stop = [this] { return threadShouldExit(); };

    for (auto& w : work)
    {
        // Stays valid while the helper runs: the vector owns each PadWork by pointer, and this
        // method returns only when all are done.
        auto* job = w.get();

        if (job->key.isEmpty())
        {
            job->done = true;
            continue;
        }

        helpers.add ([this, job, rate, soft, stop]
        {
            if (! threadShouldExit())
            {
                job->sample = loadSample (job->path, rate, longestSeconds, stop, &budget);

                // Memory that runs out after the load makes the pad's file count as missing:
                // an exception must never leave a helper thread.
                try
                {
                    if (job->sample != nullptr)
                    {
                        soften (job->sample->buffer, rate, soft);
                        job->waveform = computeWaveform (job->sample.get());
                    }
                }
                catch (const std::bad_alloc&)
                {
                    job->sample.reset();
                    job->waveform = {};
                }
            }

            job->interrupted = job->sample == nullptr && threadShouldExit();
            // The helper's last touch of the job, since runPass may return and free it right
            // after. What follows uses only the loader's own member.
            job->done.store (true, std::memory_order_release);
            padDone.signal();
        });
    }

    // Publish each pad as soon as it is ready. On exit, wait only for the jobs in flight, which
    // stop at their next check, and publish nothing more.
    for (;;)
    {
        bool allDone = true;

        for (auto& w : work)
        {
            if (! w->done.load (std::memory_order_acquire))
            {
                allDone = false;
                continue;
            }

            if (! w->published && ! w->interrupted && ! threadShouldExit())
                publish (*w, rate);

            // Also set for interrupted pads, meaning only that this pad needs no further look.
            w->published = true;
        }

        if (allDone)
            break;

        // Several pads may finish before one wake-up, so each round scans the whole list again.
        padDone.wait (20);
    }

    if (threadShouldExit())
        return;

    loadedRate = rate;
    loadedSoft = soft;

    // A request that came during the pass (a forced reload included) leaves it not up to
    // date, and the next pass starts at once.
    {
        const juce::ScopedLock sl (requestLock);
        if (requestKit.hasSameSounds (loadedKit) && requestRate == loadedRate && currentSoftSettings() == loadedSoft
            && ! reloadAll)
            upToDate = true;
    }

    ++finishedPasses;
}

void KitLoader::publish (PadWork& work, double rate)
{
    const auto pad = (size_t) work.pad;
    // A pad with no key is empty on purpose and doesn't count as missing.
    fileMissing[pad].store (work.key.isNotEmpty() && work.sample == nullptr);

    {
        const juce::ScopedLock sl (waveformLock);
        waveforms[pad] = std::move (work.waveform);
    }

    if (work.sample == nullptr)
    {
        // An empty sample tells the engine to drop the pad's old sound.
        work.sample = std::make_unique<Sample>();
        work.sample->buffer.setSize (2, 0);
        work.sample->sampleRate = rate;
    }

    // Ownership passes to the hand-off here.
    handOff.publish (work.pad, work.sample.release());
    // Recorded for a missing file too, so the next pass doesn't try it again until the key changes
    // or everything is reloaded.
    loadedKit.sounds[pad] = work.key;
}
}
