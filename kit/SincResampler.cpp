#include "SincResampler.h"

#include <array>
#include <memory>
#include <optional>
#include <cmath>
#include <vector>

#if JUCE_USE_SSE_INTRINSICS
 #include <immintrin.h>
#endif

namespace kit
{
namespace
{
constexpr int crossings = 100;          // zero crossings on each side
constexpr int steps = 100;              // table entries per crossing
constexpr int taps = 2 * crossings;     // inputs that can carry weight
constexpr int columns = crossings + 1;  // the last column stands for |position| >= 100: weight 0
constexpr int blockSize = 4096;         // outputs between two looks at shouldStop

// The interpolator's table, regrouped by phase (index mod 100) so that the taps of one output
// read consecutive entries: ascending columns for the taps after the centre, descending (stored
// reversed) for the taps before it. Each entry comes with the difference to the next one, as
// the interpolator forms it.
struct Kernel
{
    std::array<std::array<float, columns>, steps> up {}, upStep {}, down {}, downStep {};
};

// The float arithmetic the interpolator uses to place one output's taps.
struct Placement
{
    int before;         // taps before the centre (99 or 100)
    int firstIndex;     // table index of tap 0
    float firstFrac;
    int centreIndex;    // table index of the first tap at or after the centre
    float centreFrac;
};

Placement place (float offset) noexcept
{
    Placement p {};
    const float u = 1.0f - offset;
    p.before = (u + (float) (-1)) < 0.0f ? crossings : crossings - 1;

    const float first = std::abs (u + (float) (-crossings)) * 100.0f;
    p.firstIndex = (int) std::floor (first);
    p.firstFrac = first - std::floor (first);

    const float centre = (u + (float) (p.before - crossings)) * 100.0f;
    p.centreIndex = (int) std::floor (centre);
    p.centreFrac = centre - std::floor (centre);
    return p;
}

// Where the interpolator takes the weight of tap t (0 = the oldest of its 200 inputs) from, and
// whether it uses that tap at all.
struct TapSource
{
    bool used;
    int index;
    float frac;
};

TapSource tapSource (float offset, int t) noexcept
{
    const auto p = place (offset);
    const float u = 1.0f - offset;
    const float position = u + (float) (t - crossings);

    if (! (position > -(float) crossings && position < (float) crossings))
        return { false, 0, 0.0f };

    if (t < p.before)
        return { true, p.firstIndex - steps * t, p.firstFrac };

    return { true, p.centreIndex + steps * (t - p.before), p.centreFrac };
}

// JUCE keeps the table private, so it is read back once through the interpolator itself. With a
// unit impulse as input and a constant output offset, each output is the weight of one tap, bit
// for bit; a tap whose table fraction is exactly 0 gives one table entry. Offset 0 yields the
// entries at whole crossings, and for every other phase there is an offset whose first tap
// lands on entry 9900 + phase with fraction 0.
std::optional<std::vector<float>> readInterpolatorTable()
{
    const int size = crossings * steps + 1;
    std::vector<float> table ((size_t) size, 0.0f);
    std::vector<bool> known ((size_t) size, false);
    std::vector<float> impulse (2 * taps, 0.0f), out (2 * taps, 0.0f);
    impulse[0] = 1.0f;

    const auto probe = [&] (float offset)
    {
        juce::WindowedSincInterpolator interpolator;
        const int used = interpolator.process (1.0 + (double) offset, impulse.data(), out.data(), 1);
        interpolator.process (1.0, impulse.data() + used, out.data() + 1, taps - 1);

        // Output j holds the impulse at tap 199 - j.
        for (int t = 0; t < taps; ++t)
        {
            const auto source = tapSource (offset, t);

            if (source.used && source.frac == 0.0f && source.index >= 0 && source.index < size)
            {
                table[(size_t) source.index] = out[(size_t) (taps - 1 - t)];
                known[(size_t) source.index] = true;
            }
        }
    };

    probe (0.0f);

    for (int phase = 1; phase < steps; ++phase)
    {
        const int target = crossings * steps - steps + phase;
        auto q = (float) (target / 100.0);

        for (int tries = 0; tries < 16; ++tries, q = std::nextafter (q, 100.0f))
        {
            const auto u = (float) (100.0 - (double) q);
            const auto o = (float) (1.0 - (double) u);
            const auto p = place (o);

            // The offset must survive the interpolator's double arithmetic unchanged.
            if (o > 0.0f && o < 1.0f && p.firstIndex == target && p.firstFrac == 0.0f
                && (1.0 + (double) o) - 1.0 == (double) o)
            {
                probe (o);
                break;
            }
        }
    }

    // The last entry only serves as the far end of the step from entry 9999; solve it from one
    // output whose first tap lands there with a fraction near one half.
    {
        const float o = 0.995f;
        const auto source = tapSource (o, 0);

        if (source.used && source.index == size - 2 && source.frac > 0.25f)
        {
            juce::WindowedSincInterpolator interpolator;
            const int used = interpolator.process (1.0 + (double) o, impulse.data(), out.data(), 1);
            interpolator.process (1.0, impulse.data() + used, out.data() + 1, taps - 1);

            const float before = table[(size_t) (size - 2)];
            table[(size_t) (size - 1)] = before + (out[(size_t) (taps - 1)] - before) / source.frac;
            known[(size_t) (size - 1)] = true;
        }
    }

    // Another JUCE may place its taps differently: then some entry is never seen.
    if (! std::all_of (known.begin(), known.end(), [] (bool k) { return k; }))
        return {};

    return table;
}

std::unique_ptr<Kernel> buildKernel (const std::vector<float>& table)
{
    if (table.size() != (size_t) (crossings * steps + 1))
        return {};

    auto result = std::make_unique<Kernel>();

    for (int phase = 0; phase < steps; ++phase)
    {
        for (int c = 0; c < crossings; ++c)
        {
            const auto i = (size_t) (c * steps + phase);
            const float value = table[i];
            const float step = table[i + 1] - table[i];
            result->up[(size_t) phase][(size_t) c] = value;
            result->upStep[(size_t) phase][(size_t) c] = step;
            result->down[(size_t) phase][(size_t) (crossings - c)] = value;
            result->downStep[(size_t) phase][(size_t) (crossings - c)] = step;
        }
    }

    return result;
}

// Sums of input times weight over the 200 taps.
inline float dot (const float* a, const float* w) noexcept
{
   #if JUCE_USE_SSE_INTRINSICS
    __m128 s0 = _mm_setzero_ps(), s1 = _mm_setzero_ps();

    for (int k = 0; k < taps; k += 8)
    {
        s0 = _mm_add_ps (s0, _mm_mul_ps (_mm_loadu_ps (a + k), _mm_load_ps (w + k)));
        s1 = _mm_add_ps (s1, _mm_mul_ps (_mm_loadu_ps (a + k + 4), _mm_load_ps (w + k + 4)));
    }

    alignas (16) float lanes[4];
    _mm_store_ps (lanes, _mm_add_ps (s0, s1));
    return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
   #else
    float sums[8] {};

    for (int k = 0; k < taps; k += 8)
        for (int l = 0; l < 8; ++l)
            sums[l] += a[k + l] * w[k + l];

    return ((sums[0] + sums[1]) + (sums[2] + sums[3])) + ((sums[4] + sums[5]) + (sums[6] + sums[7]));
   #endif
}

void fillWeights (const Kernel& k, float offset, float* w) noexcept
{
    const auto p = place (offset);

    {
        const auto& value = k.down[(size_t) (p.firstIndex % steps)];
        const auto& step = k.downStep[(size_t) (p.firstIndex % steps)];
        const int start = crossings - p.firstIndex / steps;
        const float f = p.firstFrac;

        for (int t = 0; t < p.before; ++t)
            w[t] = value[(size_t) (start + t)] + f * step[(size_t) (start + t)];
    }
    {
        const auto& value = k.up[(size_t) (p.centreIndex % steps)];
        const auto& step = k.upStep[(size_t) (p.centreIndex % steps)];
        const int start = p.centreIndex / steps - p.before;
        const float f = p.centreFrac;

        for (int t = p.before; t < taps; ++t)
            w[t] = value[(size_t) (start + t)] + f * step[(size_t) (start + t)];
    }
}
}

namespace
{
juce::AudioBuffer<float> resampleWith (const Kernel& k, const juce::AudioBuffer<float>& input, double ratio,
                                       int outputLength, int skip, const std::function<bool()>& shouldStop)
{
    const int channels = input.getNumChannels();
    const int n = input.getNumSamples();
    juce::AudioBuffer<float> output (channels, std::max (0, outputLength));
    output.clear();

    alignas (32) float weights[taps];
    alignas (32) float window[taps];

    double pos = 1.0;    // the interpolator's sub-sample position
    juce::int64 pushed = 0;  // input samples it has taken in so far
    const int total = skip + std::max (0, outputLength);

    for (int j = 0; j < total; ++j)
    {
        while (pos >= 1.0)
        {
            ++pushed;
            pos -= 1.0;
        }

        if (j >= skip)
        {
            if ((j - skip) % blockSize == 0 && shouldStop && shouldStop())
                return {};

            fillWeights (k, (float) pos, weights);

            // Tap 0 is the oldest of the last 200 inputs taken in; zeros before and after the sound.
            const auto first = pushed - taps;

            for (int c = 0; c < channels; ++c)
            {
                const float* in = input.getReadPointer (c);
                const float* span = window;

                if (first >= 0 && first + taps <= n)
                {
                    span = in + first;
                }
                else
                {
                    for (int t = 0; t < taps; ++t)
                    {
                        const auto i = first + t;
                        window[t] = (i >= 0 && i < n) ? in[i] : 0.0f;
                    }
                }

                output.setSample (c, j - skip, dot (span, weights));
            }
        }

        pos += ratio;
    }

    return output;
}

bool agrees (const Kernel& k, const juce::AudioBuffer<float>& input, double ratio)
{
    const int length = (int) std::ceil (input.getNumSamples() / ratio);
    const int skip = (int) std::round (100.0 / ratio);
    const auto fast = resampleWith (k, input, ratio, length, skip, {});
    const auto slow = interpolatorResample (input, ratio, length, skip, {});

    for (int c = 0; c < input.getNumChannels(); ++c)
        for (int i = 0; i < length; ++i)
            if (! (std::abs (fast.getSample (c, i) - slow.getSample (c, i)) <= 1.0e-5f))
                return false;

    return true;
}

struct CheckedKernel
{
    std::unique_ptr<Kernel> kernel; // empty when it failed the check
};

const CheckedKernel& checkedKernel()
{
    static const CheckedKernel checked = []
    {
        CheckedKernel c;

        if (const auto table = readInterpolatorTable(); table && kernelTableAgrees (*table))
            c.kernel = buildKernel (*table);

        return c;
    }();

    return checked;
}
}

bool kernelTableAgrees (const std::vector<float>& table)
{
    const auto k = buildKernel (table);

    if (k == nullptr)
        return false;

    // An impulse tests single weights; noise tests the sums, at rates up, down and uneven.
    juce::AudioBuffer<float> impulse (1, 401);
    impulse.clear();
    impulse.setSample (0, 200, 1.0f);

    juce::AudioBuffer<float> noise (1, 600);
    juce::Random random (7);
    for (int i = 0; i < noise.getNumSamples(); ++i)
        noise.setSample (0, i, random.nextFloat() * 1.6f - 0.8f);

    for (const double ratio : { 0.91875, 1.0884353741496597, 0.5, 1.77, 0.3333 })
        if (! agrees (*k, impulse, ratio) || ! agrees (*k, noise, ratio))
            return false;

    return true;
}

bool usesFastKernel()
{
    return checkedKernel().kernel != nullptr;
}

juce::AudioBuffer<float> sincResample (const juce::AudioBuffer<float>& input, double ratio,
                                       int outputLength, int skip,
                                       const std::function<bool()>& shouldStop)
{
    if (const auto& checked = checkedKernel(); checked.kernel != nullptr)
        return resampleWith (*checked.kernel, input, ratio, outputLength, skip, shouldStop);

    return interpolatorResample (input, ratio, outputLength, skip, shouldStop);
}

juce::AudioBuffer<float> interpolatorResample (const juce::AudioBuffer<float>& input, double ratio,
                                               int outputLength, int skip,
                                               const std::function<bool()>& shouldStop)
{
    const int channels = input.getNumChannels();
    const int n = input.getNumSamples();
    juce::AudioBuffer<float> output (channels, std::max (0, outputLength));
    output.clear();

    std::vector<float> block ((size_t) blockSize);

    for (int c = 0; c < channels; ++c)
    {
        // Past the end of the sound the interpolator is fed zeros.
        juce::WindowedSincInterpolator interpolator;
        const float* in = input.getReadPointer (c);
        int used = 0;
        int toSkip = std::max (0, skip);

        while (toSkip > 0)
        {
            const int count = std::min (toSkip, blockSize);
            used += interpolator.process (ratio, in + std::min (used, n), block.data(), count, std::max (0, n - used), 0);
            toSkip -= count;
        }

        for (int done = 0; done < outputLength; done += blockSize)
        {
            if (shouldStop && shouldStop())
                return {};

            const int count = std::min (blockSize, outputLength - done);
            used += interpolator.process (ratio, in + std::min (used, n), output.getWritePointer (c, done), count,
                                          std::max (0, n - used), 0);
        }
    }

    return output;
}
}
