#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <vector>

namespace kit
{
// Resamples with exactly the kernel of juce::WindowedSincInterpolator (100 zero crossings each
// side, JUCE's own table, the same positions and the same weight arithmetic), without its delay
// of 100 input samples. It computes each output's 200 weights once for all channels and sums
// them as contiguous dot products, which is many times faster than the interpolator's tap loop.
// Only the order of the additions differs, so results agree to float rounding.
//
// shouldStop is asked between blocks of output; when it says yes the result is an empty buffer.
//
// The table read back is checked once, on first use, against the interpolator's own output;
// should another JUCE ever make it disagree, the interpolator itself does the work.
juce::AudioBuffer<float> sincResample (const juce::AudioBuffer<float>& input, double ratio,
                                       int outputLength, int skip,
                                       const std::function<bool()>& shouldStop);

// The same result from juce::WindowedSincInterpolator itself: the slow path.
juce::AudioBuffer<float> interpolatorResample (const juce::AudioBuffer<float>& input, double ratio,
                                               int outputLength, int skip,
                                               const std::function<bool()>& shouldStop);

// Whether a kernel table (10001 entries, as the interpolator's) gives the interpolator's output,
// and whether the check passed for the table read from this JUCE.
bool kernelTableAgrees (const std::vector<float>& table);
bool usesFastKernel();
}
