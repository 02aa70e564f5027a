/*
 * Gathers the kit, its name, the pad levels and mutes, drive and Soft Mode into one KitState, and
 * moves it between the live instrument and preset XML. capture reads the model and parameters and
 * applyTo writes them back; toXml and fromXml do the same for a file. Reading is lenient: only a
 * wrong root tag or an absent kit element fails, while other values are clamped or given defaults.
 */
#include "KitState.h"

#include "core/Parameters.h"
#include "kit/DefaultKit.h"
#include "kit/KitElement.h"
#include "kit/KitModel.h"
#include "library/Pack.h"

#include <cmath>

namespace kit
{
const juce::String presetRootTag { "BrindlePreset" };

namespace
{
const juce::Identifier versionAttribute { "version" };
const juce::Identifier nameAttribute { "name" };
const juce::Identifier driveAttribute { "drive" };
const juce::Identifier softLevelAttribute { "softLevel" };
const juce::Identifier legacySoftAttribute { "soft" };
const juce::Identifier levelProperty { "level" };
const juce::Identifier mutedProperty { "muted" };

constexpr float maxDrive = 100.0f;
constexpr int maxSoftLevel = 3;
constexpr int legacySoftOnLevel = 2; // the old on/off switch meant Medium

// An attribute read as a number; text such as "nan" or "inf" counts as absent, so nothing
// that is not finite gets past the clamps.
std::optional<double> finiteNumber (const juce::XmlElement& element, const juce::Identifier& attribute)
{
    if (! element.hasAttribute (attribute.toString()))
        return {};

    const auto value = (double) juce::var (element.getStringAttribute (attribute));

    // NaN compares false with both bounds, so jlimit would let it through.
    if (! std::isfinite (value))
        return {};

    return value;
}

// Integer text read without the 32-bit wrap-around, so a huge value clamps instead of
// turning into a small one.
juce::int64 integerOf (const juce::String& text)
{
    return text.getLargeIntValue();
}

float rawValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float fallback)
{
    // An unknown parameter id gives a null pointer, and the caller's fallback is used.
    if (auto* raw = parameters.getRawParameterValue (id))
        return raw->load();

    return fallback;
}
}

KitState KitState::capture (const juce::String& name, const KitModel& model,
                            juce::AudioProcessorValueTreeState& parameters)
{
    KitState state;
    state.name = name;
    state.kit = model.currentKit();

    for (int pad = 0; pad < numPads; ++pad)
    {
        state.levelDb[(size_t) pad] = rawValue (parameters, params::padLevelId (pad), 0.0f);
        // A parameter's raw value is a float even for a switch, so 0.5 is the dividing line.
        state.muted[(size_t) pad] = rawValue (parameters, params::padMuteId (pad), 0.0f) > 0.5f;
    }

    state.drive = rawValue (parameters, params::clipDriveParamId, 0.0f);
    // Rounds before clamping: 1.6 becomes 2, and 3.7 becomes 4 and then 3.
    state.softLevel = juce::jlimit (0, maxSoftLevel,
                                    (int) std::lround (rawValue (parameters, params::softLevelParamId, 0.0f)));
    return state;
}

void KitState::applyTo (KitModel& model, juce::AudioProcessorValueTreeState& parameters) const
{
    model.restoreKit (kit);
    // Comes after restoreKit, which runs the user-change callback before it returns, so a name set
    // by that callback is overwritten here.
    model.setPresetName (name);

    for (int pad = 0; pad < numPads; ++pad)
    {
        setParameterValue (parameters, params::padLevelId (pad), levelDb[(size_t) pad]);
        setParameterValue (parameters, params::padMuteId (pad), muted[(size_t) pad] ? 1.0f : 0.0f);
    }

    setParameterValue (parameters, params::clipDriveParamId, drive);
    setParameterValue (parameters, params::softLevelParamId, (float) softLevel);
}

// Only the name and kit are filled in; the other fields keep the values KitState starts with.
KitState KitState::makeDefault (const library::Pack& pack)
{
    KitState state;
    state.name = "Default Kit";
    state.kit = defaultKit (pack);
    return state;
}

std::unique_ptr<juce::XmlElement> KitState::toXml() const
{
    auto root = createPresetXml();
    root->setAttribute (versionAttribute, 1);
    root->setAttribute (nameAttribute, name);
    root->setAttribute (driveAttribute, (double) drive);
    root->setAttribute (softLevelAttribute, softLevel);

    auto tree = kitToTree (kit);

    for (int pad = 0; pad < numPads && pad < tree.getNumChildren(); ++pad)
    {
        // A ValueTree is a handle to shared data, so setting properties on this copy changes the
        // child inside tree. kitToTree appends pads in order, so child number and pad index agree.
        auto child = tree.getChild (pad);
        child.setProperty (levelProperty, (double) levelDb[(size_t) pad], nullptr);
        child.setProperty (mutedProperty, (bool) muted[(size_t) pad], nullptr);
    }

    // addChildElement takes ownership, hence the release.
    root->addChildElement (tree.createXml().release());
    return root;
}

std::optional<KitState> KitState::fromXml (const juce::XmlElement& root, const library::Pack& pack)
{
    if (! root.getTagName().equalsIgnoreCase (presetRootTag))
        return {};

    const juce::XmlElement* kitElement = nullptr;

    for (auto* child : root.getChildIterator())
    {
        // Letter case is ignored here, and kitFromTree doesn't check the tree's own type, so a
        // differently cased kit tag still loads. Pad tags must match exactly in both readers.
        if (child->getTagName().equalsIgnoreCase (ids::kit.toString()))
        {
            kitElement = child;
            break;
        }
    }

    if (kitElement == nullptr)
        return {};

    KitState state;
    state.name = root.getStringAttribute (nameAttribute);
    state.drive = (float) juce::jlimit (0.0, (double) maxDrive, finiteNumber (root, driveAttribute).value_or (0.0));

    // The newer attribute wins when both are present. "7" clamps to 3, and 4294967297 also gives
    // 3, where a 32-bit read would have wrapped to 1.
    if (root.hasAttribute (softLevelAttribute.toString()))
        state.softLevel = (int) juce::jlimit ((juce::int64) 0, (juce::int64) maxSoftLevel,
                                              integerOf (root.getStringAttribute (softLevelAttribute)));
    else
        state.softLevel = root.getBoolAttribute (legacySoftAttribute, false) ? legacySoftOnLevel : 0;

    state.kit = kitFromTree (juce::ValueTree::fromXml (*kitElement), pack);

    // Level and mute have no place in Kit, so the pads are walked a second time for them. Pads
    // without an element keep their starting values.
    for (auto* padElement : kitElement->getChildIterator())
    {
        // The same elements kitFromTree reads.
        if (! padElement->hasTagName (ids::pad.toString()))
            continue;

        const auto padIndex = padIndexOf (padElement->getStringAttribute (ids::index));

        if (! padIndex)
            continue;

        // Both readers use padIndexOf, so a level always lands on the same pad as its sound; here
        // too the last duplicate wins.
        const auto index = (size_t) *padIndex;

        const auto level = finiteNumber (*padElement, levelProperty).value_or (0.0);
        state.levelDb[index] = (float) juce::jlimit ((double) params::levelFloorDb, (double) params::levelTopDb, level);
        // Going through var makes "1" and "true" count as muted, while absent text gives false.
        state.muted[index] = (bool) juce::var (padElement->getStringAttribute (mutedProperty));
    }

    return state;
}

std::unique_ptr<juce::XmlElement> createPresetXml()
{
    return std::make_unique<juce::XmlElement> (presetRootTag);
}

void setParameterValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, float value)
{
    auto* parameter = parameters.getParameter (parameterId);

    // Unknown ids and non-finite values are ignored, leaving the parameter as it was.
    if (parameter == nullptr || ! std::isfinite (value))
        return;

    // The begin and end calls must stay paired around the change, as hosts use them to bracket one
    // automation edit.
    parameter->beginChangeGesture();
    // The value is in the parameter's own units: it is first snapped into its legal range, then
    // mapped to the 0 to 1 scale that setValueNotifyingHost expects.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (parameter->getNormalisableRange().snapToLegalValue (value)));
    parameter->endChangeGesture();
}
}
