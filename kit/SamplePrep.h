#pragma once

#include "core/Sample.h"
#include "kit/SoftSettings.h"

#include <juce_dsp/juce_dsp.h>

#include <functional>
#include <memory>

namespace kit
{
// Asked now and then during long work; true ends it early with no result.
using StopCheck = std::function<bool()>;

class LoadBudget;

// Reads the first `longestSeconds` of a sound file as a stereo sample at `targetRate`, faded out
// over its last 2 ms. Nothing when the file is missing, not a regular file, unreadable, empty or
// has a broken header, when the target rate is outside the sane range, when stopped, or when
// the memory for it can't be had. With a budget, the memory the load needs is reserved from
// it first (waiting for other loads to finish).
std::unique_ptr<Sample> loadSample (const juce::String& path, double targetRate, double longestSeconds,
                                    const StopCheck& shouldStop = {}, LoadBudget* budget = nullptr);

// Bytes a load holds at most while it reads `frames` frames of `channels` channels at
// `fileRate` and makes a stereo sample at `targetRate` of them.
juce::int64 loadBytes (juce::int64 frames, int channels, double fileRate, double targetRate);

// The windowed-sinc resampling of the sound without the interpolator's leading delay.
juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& buffer, double sourceRate, double targetRate,
                                   const StopCheck& shouldStop = {});

// The Soft Mode chain; never raises the peak when it matches loudness.
void soften (juce::AudioBuffer<float>& buffer, double rate, const SoftSettings& settings);
void softenTransients (juce::AudioBuffer<float>& buffer, double rate, float amount);
void applyFilter (juce::AudioBuffer<float>& buffer, const juce::dsp::IIR::Coefficients<float>& coefficients);
double rms (const juce::AudioBuffer<float>& buffer);
float nyquistSafe (double rate, float frequency);
}
