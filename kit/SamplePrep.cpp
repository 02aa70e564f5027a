/*
 * Loads sound files as stereo samples at a wanted rate and softens buffers in place. A load checks
 * its arguments, opens the file, reserves memory, reads in blocks, removes unusable values,
 * resamples, widens mono to stereo and fades the end; a stop or failure on the way gives an empty
 * result. Softening measures the sound, tames attacks, filters, lowers the gain and can finally
 * restore loudness from the first measurements. Filters and envelopes start afresh in each call,
 * so the budget passed in is what concurrent loads share.
 */
#include "SamplePrep.h"

#include "kit/LoadBudget.h"
#include "kit/SincResampler.h"
#include "kit/SoundFile.h"

#include <cmath>
#include <limits>

namespace kit
{
namespace
{
constexpr double longestCapSeconds = 60.0;
constexpr juce::int64 maxFrames = (juce::int64) (longestCapSeconds * highestFileRate);
// Frames read between two looks at shouldStop, about 1.4 s of sound at 48 kHz.
constexpr int readBlock = 1 << 16;

// +60 dB over full scale: far beyond any real recording, small enough that resampling and
// filtering can never overflow to infinity.
constexpr float loudestSample = 1000.0f;

// NaN or infinity in a float file must never reach the mix, nor values so large that the
// arithmetic after them overflows.
void makeFinite (juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        auto* data = buffer.getWritePointer (c);

        // Infinity becomes silence, not the limit; only finite values are clamped, so 5000 turns
        // into 1000.
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            data[i] = std::isfinite (data[i]) ? juce::jlimit (-loudestSample, loudestSample, data[i]) : 0.0f;
    }
}

void fadeOut (juce::AudioBuffer<float>& buffer, double rate)
{
    const int m = buffer.getNumSamples();
    // At 48 kHz this is 96 frames, with gains from 95/95 down to 0/95, so the last frame is
    // exactly zero. A shorter sound is faded over its whole length.
    const int count = std::min (m, std::max (2, (int) std::round (rate * 0.002)));

    if (count <= 0)
        return;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        auto* data = buffer.getWritePointer (c, m - count);

        // A single frame would make the ramp below divide zero by zero.
        if (count == 1)
        {
            data[0] = 0.0f;
            continue;
        }

        for (int i = 0; i < count; ++i)
            data[i] *= (float) (count - 1 - i) / (float) (count - 1);
    }
}
}

static std::unique_ptr<Sample> loadSampleWithin (const juce::String& path, double targetRate, double longestSeconds,
                                                 const StopCheck& shouldStop, LoadBudget* budget);

juce::int64 loadBytes (juce::int64 frames, int channels, double fileRate, double targetRate)
{
    // The read buffer, the resampled one, and for a mono file its stereo copy beside it.
    const auto out = (juce::int64) std::ceil ((double) frames * targetRate / fileRate) + 256;
    // A mono sound counts its one resampled channel plus the two of the widened copy, as both
    // exist during setSize. One second of mono from 44100 to 48000 Hz: out is 48256, so 4 * (44100
    // + 3 * 48256) = 755472 bytes. Keep this in step with the buffers loadSampleWithin creates.
    return (juce::int64) sizeof (float) * (channels * frames + (channels == 1 ? 3 : 2) * out);
}

std::unique_ptr<Sample> loadSample (const juce::String& path, double targetRate, double longestSeconds,
                                    const StopCheck& shouldStop, LoadBudget* budget)
{
    // A sound too large for the memory left is a sound that can't be loaded, not the end of
    // the host.
    try
    {
        return loadSampleWithin (path, targetRate, longestSeconds, shouldStop, budget);
    }
    catch (const std::bad_alloc&)
    {
        // Unwinding has already destroyed the reservation, so its share is back in the budget.
        return {};
    }
}

// The negated comparisons in the argument check also turn away NaN, which a plain "<= 0" would let
// through.
static std::unique_ptr<Sample> loadSampleWithin (const juce::String& path, double targetRate, double longestSeconds,
                                                 const StopCheck& shouldStop, LoadBudget* budget)
{
    // The target rate sizes the result as much as the file's own rate does.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path)
        || ! (targetRate > 0.0 && targetRate <= highestFileRate) || ! (longestSeconds > 0.0))
        return {};

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    auto opened = openSoundFile (juce::File (path), formats);

    if (opened.reader == nullptr)
        return {};

    auto& reader = *opened.reader;
    const double fileRate = reader.sampleRate;
    // Limited as a double before the cast, so even an infinite longestSeconds yields a usable
    // count. At 48 kHz, 2.5 s asks for 120000 frames; a file with 50000 gives 50000.
    const auto wanted = (juce::int64) std::min ((double) maxFrames, fileRate * std::min (longestSeconds, longestCapSeconds));
    const auto n = (int) std::min ({ wanted, opened.frames, maxFrames });

    if (n <= 0)
        return {};

    const int channels = std::min ((int) reader.numChannels, 2);
    // Reserved before the first large buffer and held until return, so it covers reading,
    // resampling and widening. This may wait for other loads; the finished sample no longer counts
    // once it is returned.
    const ScopedReservation reservation (budget, loadBytes (n, channels, fileRate, targetRate), shouldStop);

    if (! reservation.granted())
        return {};

    juce::AudioBuffer<float> read (channels, n);

    for (int start = 0; start < n; start += readBlock)
    {
        if (shouldStop && shouldStop())
            return {};

        const int count = std::min (readBlock, n - start);
        float* dest[2] = { read.getWritePointer (0, start), channels > 1 ? read.getWritePointer (1, start) : nullptr };

        if (! reader.read (dest, channels, start, count))
            return {};
    }

    // Has to precede resampling: each sinc output sums 200 inputs, so one NaN would spread to its
    // neighbours.
    makeFinite (read);

    auto resampled = resample (read, fileRate, targetRate, shouldStop);

    // No channels is how resample reports a stop or an impossible length.
    if (resampled.getNumChannels() == 0)
        return {};

    auto sample = std::make_unique<Sample>();
    sample->sampleRate = targetRate;
    sample->buffer = std::move (resampled);

    if (sample->buffer.getNumChannels() == 1)
    {
        sample->buffer.setSize (2, sample->buffer.getNumSamples(), true, false, false);
        sample->buffer.copyFrom (1, 0, sample->buffer, 0, 0, sample->buffer.getNumSamples());
    }

    // Faded after resampling, so the 2 ms are counted at the target rate and the filter can't
    // disturb the final zero.
    fadeOut (sample->buffer, targetRate);
    return sample;
}

juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& buffer, double sourceRate, double targetRate,
                                   const StopCheck& shouldStop)
{
    if (juce::approximatelyEqual (sourceRate, targetRate))
        return buffer;

    const double ratio = sourceRate / targetRate;
    const double length = std::ceil (buffer.getNumSamples() / ratio);
    // The sinc reaches 100 input samples to each side, so that much lead is skipped, counted in
    // outputs. From 48000 to 24000 Hz the ratio is 2: 1001 frames become 501 and 50 outputs are
    // skipped.
    const double latency = std::round (100.0 / ratio);

    // The resampler counts skipped and kept outputs in one int, so their sum has to fit. NaN fails
    // these tests too.
    if (! (ratio > 0.0) || ! (length + latency < (double) std::numeric_limits<int>::max()))
        return {};

    return sincResample (buffer, ratio, (int) length, (int) latency, shouldStop);
}

void soften (juce::AudioBuffer<float>& buffer, double rate, const SoftSettings& settings)
{
    const int n = buffer.getNumSamples();

    if ((settings.transientAmount == 0.0f && settings.shelfDb == 0.0f && settings.lowpassHz == 0.0f
         && settings.gainDb == 0.0f)
        || n == 0 || ! (rate > 0.0))
        return;

    // Taken before the first stage, since the stages overwrite the buffer.
    const double rmsBefore = rms (buffer);
    const float peakBefore = buffer.getMagnitude (0, n);

    if (settings.transientAmount > 0.0f)
        softenTransients (buffer, rate, juce::jlimit (0.0f, 1.0f, settings.transientAmount));

    if (settings.shelfDb < 0.0f)
        applyFilter (buffer, *juce::dsp::IIR::Coefficients<float>::makeHighShelf (
                                 rate, nyquistSafe (rate, settings.shelfHz), 0.707f,
                                 juce::Decibels::decibelsToGain (settings.shelfDb)));

    if (settings.lowpassHz > 0.0f)
        for (int pass = 0; pass < std::max (1, settings.lowpassPasses); ++pass)
            applyFilter (buffer, *juce::dsp::IIR::Coefficients<float>::makeLowPass (
                                     rate, nyquistSafe (rate, settings.lowpassHz), 0.707f));

    if (settings.gainDb < 0.0f)
        buffer.applyGain (juce::Decibels::decibelsToGain (settings.gainDb));

    if (settings.matchLoudness)
    {
        const double rmsAfter = rms (buffer);
        const float peakAfter = buffer.getMagnitude (0, n);

        // The smaller ratio wins, so the peak stays at or below its old value. If the peak fell
        // from 0.8 to 0.4 and the RMS from 0.2 to 0.16, the ratios are 2 and 1.25; the gain of
        // 1.25 restores the RMS and leaves the peak at 0.5. Silence is skipped to avoid dividing
        // by zero.
        if (rmsAfter > 0.0 && peakAfter > 0.0f)
            buffer.applyGain ((float) std::min ((double) (peakBefore / peakAfter), rmsBefore / rmsAfter));
    }
}

void softenTransients (juce::AudioBuffer<float>& buffer, double rate, float amount)
{
    // The share of a distance left after one sample; after the given time about 37% remains.
    const auto coefficient = [rate] (double seconds) { return (float) std::exp (-1.0 / (rate * seconds)); };
    const float fastAttack = coefficient (0.0005), fastRelease = coefficient (0.015);
    const float slowAttack = coefficient (0.012), slowRelease = coefficient (0.06);
    const float smoothing = coefficient (0.001);

    // The envelopes start at silence, so a hit on the very first frame counts as an attack.
    float fast = 0.0f, slow = 0.0f, gain = 1.0f;
    const int channels = buffer.getNumChannels();
    auto* const* data = buffer.getArrayOfWritePointers();

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        float x = 0.0f;
        // The loudest channel drives one gain for all, which keeps the stereo balance.
        for (int c = 0; c < channels; ++c)
            x = std::max (x, std::abs (data[c][i]));

        fast = (fast - x) * (x > fast ? fastAttack : fastRelease) + x;
        slow = (slow - x) * (x > slow ? slowAttack : slowRelease) + x;

        // The fast envelope leads the slow one during an attack, and their ratio sets the cut: 0.8
        // against 0.2 with amount 0.5 gives 0.5. Otherwise the target is 1, so this stage doesn't
        // boost.
        const float target = (fast > slow && fast > 1.0e-6f) ? std::pow (slow / fast, amount) : 1.0f;
        gain = (gain - target) * smoothing + target;

        for (int c = 0; c < channels; ++c)
            data[c][i] *= gain;
    }
}

void applyFilter (juce::AudioBuffer<float>& buffer, const juce::dsp::IIR::Coefficients<float>& coefficients)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        // A new filter per channel keeps one channel's history out of the next.
        juce::dsp::IIR::Filter<float> filter (new juce::dsp::IIR::Coefficients<float> (coefficients));
        filter.reset();

        auto* data = buffer.getWritePointer (c);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            data[i] = filter.processSample (data[i]);
    }
}

double rms (const juce::AudioBuffer<float>& buffer)
{
    const int channels = buffer.getNumChannels();
    double sum = 0.0;

    for (int c = 0; c < channels; ++c)
    {
        const double level = buffer.getNumSamples() > 0 ? (double) buffer.getRMSLevel (c, 0, buffer.getNumSamples()) : 0.0;
        sum += level * level;
    }

    // Averages power, not level: channels at 0.6 and 0.8 give sqrt(0.5), about 0.71.
    return std::sqrt (sum / std::max (1, channels));
}

float nyquistSafe (double rate, float frequency)
{
    // Filter design needs a frequency below half the rate; at 44100 Hz, 20000 is lowered to 19845.
    return std::min ((float) (0.45 * rate), frequency);
}
}
