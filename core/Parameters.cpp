/*
 * Builds the IDs, display texts and layout of the parameters a host sees, and turns a pad's level,
 * mute and solo into a linear gain. createLayout uses the same ID helpers with which the processor
 * looks up its raw values, so the two can't drift apart. The range, the text and the gain share
 * one floor, which keeps the "-inf dB" reading and real silence at the same point.
 */
#include "Parameters.h"

#include "Sample.h"
#include "kit/Kit.h"

#include <cmath>

namespace params
{
const juce::String clipDriveParamId { "clip_drive" };
const juce::String softLevelParamId { "soft_level" };
const juce::String legacySoftModeParamId { "soft_mode" };
const juce::StringArray softModeChoices { "Off", "Light", "Medium", "Heavy" };
const juce::String presetFileExtension { ".vol8kit" };

juce::String padParamPrefix (int pad)
{
    // Pads count from 0 in code but from 1 in IDs, with two digits: pad 0 gives "pad01_" and pad 9
    // gives "pad10_". Saved states find parameters by these IDs, so a new spelling would lose old
    // values.
    return "pad" + juce::String (pad + 1).paddedLeft ('0', 2) + "_";
}

juce::String padLevelId (int pad) { return padParamPrefix (pad) + "level"; }
juce::String padMuteId (int pad)  { return padParamPrefix (pad) + "mute"; }
juce::String padSoloId (int pad)  { return padParamPrefix (pad) + "solo"; }

juce::String levelToText (float value, int)
{
    // The negated comparison also catches NaN, which a plain "value <= levelFloorDb" would let
    // through.
    if (! (value > levelFloorDb))
        return "-inf dB";

    return juce::String (value, 1) + " dB";
}

juce::String driveToText (float value, int)
{
    if (! (value > 0.0f))
        return "Off";

    return juce::String (value) + " %";
}

// Mute wins over solo, and one soloed pad silences all that are not soloed. Otherwise 0 dB gives
// 1.0, 6 dB about 2.0, and the floor or below exactly 0.
float padGain (float levelDb, bool muted, bool soloed, bool anySolo) noexcept
{
    if (muted || (anySolo && ! soloed) || ! (levelDb > levelFloorDb))
        return 0.0f;

    // Hosts keep values in range; raw values past the top still act as the top.
    return std::pow (10.0f, std::min (levelDb, levelTopDb) / 20.0f);
}

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Skew puts -12 dB at the centre of the control.
    const auto levelSkew = (float) (std::log (0.5) / std::log (48.0 / 66.0));
    // JUCE raises the proportion to the skew: -12 dB lies 48 of 66 dB above the floor, about
    // 0.727, and 0.727 to the power 2.18 is 0.5.
    const juce::NormalisableRange<float> levelRange { levelFloorDb, levelTopDb, 0.1f, levelSkew };

    for (int pad = 0; pad < numPads; ++pad)
    {
        const auto label = kit::padName (pad);

        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { padLevelId (pad), 1 }, label + " Level", levelRange, 0.0f,
            juce::AudioParameterFloatAttributes().withLabel ("dB").withStringFromValueFunction (levelToText)));
        layout.add (std::make_unique<juce::AudioParameterBool> (
            juce::ParameterID { padMuteId (pad), 1 }, label + " Mute", false));
        layout.add (std::make_unique<juce::AudioParameterBool> (
            juce::ParameterID { padSoloId (pad), 1 }, label + " Solo", false));
    }

    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { clipDriveParamId, 1 }, "Soft Clip Drive",
        juce::NormalisableRange<float> { 0.0f, 100.0f, 0.1f }, 0.0f,
        juce::AudioParameterFloatAttributes().withLabel ("%").withStringFromValueFunction (driveToText)));
    // The raw value is the index into softModeChoices, so reordering the choices would change the
    // meaning of saved values.
    layout.add (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { softLevelParamId, 1 }, "Soft Mode", softModeChoices, 0));

    return layout;
}
}
