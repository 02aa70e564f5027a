/*
 * Delays audio by whole samples, in place: process swaps each run of a block with one channel's
 * ring, which holds the last `delay` samples between calls.
 */
#include "BlockDelay.h"

#include <algorithm>

void BlockDelay::prepare (int numChannels, int delaySamples)
{
    channels = std::max (0, numChannels);
    delay = std::max (0, delaySamples);
    rings.assign ((size_t) channels * (size_t) delay, 0.0f);
    positions.assign ((size_t) channels, 0);
}

void BlockDelay::reset() noexcept
{
    std::fill (rings.begin(), rings.end(), 0.0f);
    std::fill (positions.begin(), positions.end(), 0);
}

void BlockDelay::process (int channel, float* data, int numSamples) noexcept
{
    if (delay == 0 || channel < 0 || channel >= channels)
        return;

    // ring[pos] is the oldest sample: it goes out as the new one comes in.
    float* ring = rings.data() + (size_t) channel * (size_t) delay;
    int pos = positions[(size_t) channel];

    for (int done = 0; done < numSamples;)
    {
        // A run ends at the block's end or the ring's, so the inner loop never wraps: delay 5,
        // position 3 and 4 samples give runs of 2 and 2.
        const int n = std::min (numSamples - done, delay - pos);
        float* d = data + done;
        float* r = ring + pos;

        for (int i = 0; i < n; ++i)
        {
            const float out = r[i];
            r[i] = d[i];
            d[i] = out;
        }

        done += n;
        pos += n;

        if (pos == delay)
            pos = 0;
    }

    positions[(size_t) channel] = pos;
}
