#include "Oversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstring>

namespace
{
// For n outputs: out[i] = sum over m of (x[i + m] + y[i - m]) * taps[m], m ascending from 0,
// which is the framework's order of summation for each output. The loop runs over the outputs
// innermost, so that several of them are computed side by side.
void evenOutputs (const float* x, const float* y, const float* taps, int terms, float* __restrict out, int n) noexcept
{
    std::fill (out, out + n, 0.0f);

    for (int m = 0; m < terms; ++m)
    {
        const float c = taps[m];
        const float* __restrict a = x + m;
        const float* __restrict b = y - m;

        for (int i = 0; i < n; ++i)
            out[i] += (a[i] + b[i]) * c;
    }
}
}

void Oversampler::HalfBand::design (float transitionWidth, float stopbandDb)
{
    const auto coefficients = juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (transitionWidth, stopbandDb);
    const auto* c = coefficients->getRawCoefficients();
    const int length = (int) coefficients->getFilterOrder() + 1;

    // Lengths are 4k + 3: the centre tap sits at an odd index.
    jassert (length % 4 == 3);

    order = (int) coefficients->getFilterOrder();
    terms = (length + 1) / 4;
    centre = c[(length - 1) / 2];
    taps.resize ((size_t) terms);

    for (int m = 0; m < terms; ++m)
        taps[(size_t) m] = c[2 * m];
}

void Oversampler::UpStage::prepare (int maxInput)
{
    memory = filter.span() - 1;

    for (auto& h : history)
        h.assign ((size_t) (memory + maxInput), 0.0f);
}

void Oversampler::UpStage::reset() noexcept
{
    for (auto& h : history)
        std::fill (h.begin(), h.end(), 0.0f);
}

void Oversampler::UpStage::process (const float* in, float* out, int n, int channel) noexcept
{
    // history[memory + i] holds 2 x input i; output pair i reads history[i .. i + memory].
    auto* h = history[(size_t) channel].data();
    auto* fresh = h + memory;

    for (int i = 0; i < n; ++i)
        fresh[i] = 2 * in[i];

    const int terms = filter.terms;
    const float centre = filter.centre;

    // The even outputs go into the upper half of out first; interleaving from the front never
    // overtakes the values still to be read.
    float* evens = out + n;
    evenOutputs (h, h + memory, filter.taps.data(), terms, evens, n);

    for (int i = 0; i < n; ++i)
    {
        const float e = evens[i];
        out[2 * i] = e;
        out[2 * i + 1] = h[i + terms] * centre;
    }

    std::memmove (h, h + n, sizeof (float) * (size_t) memory);
}

void Oversampler::DownStage::prepare (int maxOutput)
{
    memory = filter.span() - 1;

    for (auto& e : evens)
        e.assign ((size_t) (memory + maxOutput), 0.0f);

    for (auto& o : odds)
        o.assign ((size_t) (filter.terms + maxOutput), 0.0f);
}

void Oversampler::DownStage::reset() noexcept
{
    for (auto* set : { &evens, &odds })
        for (auto& v : *set)
            std::fill (v.begin(), v.end(), 0.0f);
}

void Oversampler::DownStage::process (const float* in, float* out, int n, int channel) noexcept
{
    // Even inputs go through the symmetric taps; odd inputs meet the centre tap `terms`
    // outputs later.
    auto* e = evens[(size_t) channel].data();
    auto* o = odds[(size_t) channel].data();
    const int terms = filter.terms;
    const float centre = filter.centre;

    for (int i = 0; i < n; ++i)
    {
        e[memory + i] = in[2 * i];
        o[terms + i] = in[2 * i + 1];
    }

    evenOutputs (e, e + memory, filter.taps.data(), terms, out, n);

    for (int i = 0; i < n; ++i)
        out[i] += o[i] * centre;

    std::memmove (e, e + n, sizeof (float) * (size_t) memory);
    std::memmove (o, o + n, sizeof (float) * (size_t) terms);
}

Oversampler::Oversampler()
{
    // Transition widths and stopband levels of the framework's maximum-quality stages.
    up1.filter.design (0.10f * 0.5f, -90.0f);
    down1.filter.design (0.12f * 0.5f, -75.0f);
    up2.filter.design (0.10f, -90.0f + 10.0f);
    down2.filter.design (0.12f, -75.0f + 10.0f);

    // Latency as the framework sums it, in float, then rounded up by the allpass.
    float uncompensated = (float) (up1.filter.order + down1.filter.order) * 0.5f / 2.0f;
    uncompensated += (float) (up2.filter.order + down2.filter.order) * 0.5f / 4.0f;

    fractionalDelay = 1.0f - (uncompensated - std::floor (uncompensated));

    if (fractionalDelay == 1.0f)
        fractionalDelay = 0.0f;
    else if (fractionalDelay < 0.618f)
        fractionalDelay += 1.0f;

    latency = uncompensated + fractionalDelay;

    // The framework's Thiran delay line: whole part 0 once its fraction is moved above 0.618.
    auto whole = (int) std::floor (fractionalDelay);
    auto fraction = fractionalDelay - (float) whole;

    if (fraction < 0.618f && whole >= 1)
    {
        fraction += 1.0f;
        --whole;
    }

    jassert (whole == 0);
    allpass = (1.0f - fraction) / (1.0f + fraction);
}

void Oversampler::prepare (int block)
{
    maxBlock = std::max (1, block);

    up1.prepare (maxBlock);
    up2.prepare (2 * maxBlock);
    down2.prepare (2 * maxBlock);
    down1.prepare (maxBlock);

    for (auto& t : twice)
        t.assign ((size_t) (2 * maxBlock), 0.0f);

    for (auto& u : upsampled)
        u.assign ((size_t) (4 * maxBlock), 0.0f);

    reset();
}

void Oversampler::reset() noexcept
{
    up1.reset();
    up2.reset();
    down2.reset();
    down1.reset();
    lastIn.fill (0.0f);
    lastOut.fill (0.0f);
}

void Oversampler::processUp (const float* const* input, int n) noexcept
{
    jassert (n <= maxBlock);

    for (int c = 0; c < numChannels; ++c)
    {
        up1.process (input[c], twice[(size_t) c].data(), n, c);
        up2.process (twice[(size_t) c].data(), upsampled[(size_t) c].data(), 2 * n, c);
    }
}

void Oversampler::processDown (float* const* output, int n) noexcept
{
    jassert (n <= maxBlock);

    for (int c = 0; c < numChannels; ++c)
    {
        down2.process (upsampled[(size_t) c].data(), twice[(size_t) c].data(), 2 * n, c);
        down1.process (twice[(size_t) c].data(), output[c], n, c);

        if (fractionalDelay > 0.0f)
        {
            auto* out = output[c];
            float x1 = lastIn[(size_t) c];
            float y1 = lastOut[(size_t) c];

            for (int i = 0; i < n; ++i)
            {
                const float x = out[i];
                const float y = x1 + allpass * (x - y1);
                x1 = x;
                y1 = y;
                out[i] = y;
            }

            lastIn[(size_t) c] = x1;
            lastOut[(size_t) c] = y1;
        }
    }
}
