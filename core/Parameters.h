/*
 * Declares the parameter IDs, text conversions, gain rule and layout shared by the processor and
 * the code around it.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace params
{
    extern const juce::String clipDriveParamId;
    extern const juce::String softLevelParamId;
    // The former on/off Soft Mode; read only when restoring old states.
    extern const juce::String legacySoftModeParamId;
    extern const juce::StringArray softModeChoices;
    extern const juce::String presetFileExtension;

    // The floor means silence, not -60 dB: padGain returns 0 there, and levelToText shows "-inf
    // dB" for it and anything lower.
    constexpr float levelFloorDb = -60.0f;
    constexpr float levelTopDb = 6.0f;

    juce::String padParamPrefix (int pad);
    juce::String padLevelId (int pad);
    juce::String padMuteId (int pad);
    juce::String padSoloId (int pad);

    juce::String levelToText (float value, int maxLength);
    juce::String driveToText (float value, int maxLength);

    float padGain (float levelDb, bool muted, bool soloed, bool anySolo) noexcept;

    juce::AudioProcessorValueTreeState::ParameterLayout createLayout();
}
