#pragma once

#include "kit/Kit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <optional>

namespace library { class Pack; }

namespace kit
{
class KitModel;

extern const juce::String presetRootTag;

// A whole kit with its mix under a name: what a preset file holds.
struct KitState
{
    juce::String name;
    Kit kit;
    std::array<float, numPads> levelDb {};
    std::array<bool, numPads> muted {};
    float drive = 0.0f;
    int softLevel = 0;

    static KitState capture (const juce::String& name, const KitModel& model,
                             juce::AudioProcessorValueTreeState& parameters);
    // Makes this the live kit and mix; every parameter change reaches the host as one gesture.
    void applyTo (KitModel& model, juce::AudioProcessorValueTreeState& parameters) const;

    // "Default Kit": the pack's default sounds, no locks, the whole mix reset.
    static KitState makeDefault (const library::Pack& pack);

    std::unique_ptr<juce::XmlElement> toXml() const;
    // Empty when the element is no preset. Values out of range are clamped; values that are
    // not finite count as absent.
    static std::optional<KitState> fromXml (const juce::XmlElement& root, const library::Pack& pack);
};

// An empty "BrindlePreset" element.
std::unique_ptr<juce::XmlElement> createPresetXml();

// Sets a parameter by its plain value, snapped to a legal value, inside one change gesture.
// Unknown IDs and values that are not finite are ignored.
void setParameterValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, float value);
}
