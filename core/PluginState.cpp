// The state a host keeps with its project: parameters, the kit and the preset name.
#include "PluginProcessor.h"

#include "core/SafeXml.h"
#include "kit/KitElement.h"

#include <cmath>

const juce::Identifier PluginProcessor::stateVersionId { "stateVersion" };
const juce::Identifier PluginProcessor::presetNameId { "presetName" };

namespace
{
constexpr int currentStateVersion = 2;

// The first "Kit" child with only its "Pad" children of a valid index (the first of each), so
// that a held kit written back can never grow past what the state reader accepts.
juce::ValueTree trimmedKit (const juce::ValueTree& kitChild)
{
    if (! kitChild.isValid())
        return {};

    juce::ValueTree kitTree (kit::ids::kit);
    kitTree.copyPropertiesFrom (kitChild, nullptr);
    std::array<bool, numPads> seen {};

    for (const auto& pad : kitChild)
    {
        const auto index = kit::padIndexOf (pad[kit::ids::index].toString());

        if (! pad.hasType (kit::ids::pad) || ! index || seen[(size_t) *index])
            continue;

        seen[(size_t) *index] = true;
        juce::ValueTree copy (kit::ids::pad);
        copy.copyPropertiesFrom (pad, nullptr);
        kitTree.appendChild (copy, nullptr);
    }

    return kitTree;
}
}

juce::ValueTree PluginProcessor::findParamById (const juce::ValueTree& state, const juce::String& id)
{
    for (const auto& child : state)
        if (child.getProperty ("id").toString() == id)
            return child;

    return {};
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    state.setProperty (stateVersionId, currentStateVersion, nullptr);
    state.setProperty (presetNameId, kitModel.presetName(), nullptr);

    juce::ValueTree kitTree;
    {
        const juce::ScopedLock sl (pendingKitLock);
        if (pendingKit.isValid())
            kitTree = pendingKit.createCopy();
    }

    // A kit whose pack is missing here is written back unchanged, so it is not lost.
    if (! kitTree.isValid())
        kitTree = kit::kitToTree (kitModel.currentKit());

    for (auto old = state.getChildWithName (kit::ids::kit); old.isValid(); old = state.getChildWithName (kit::ids::kit))
        state.removeChild (old, nullptr);

    state.appendChild (kitTree, nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The bytes come from a project file: read them with the parser that refuses what JUCE's
    // own mishandles.
    const auto xml = safexml::fromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    // Only the parameters (the first of each known id) and the first "Kit" child are kept: a
    // state holding many foreign children would otherwise be saved with more tags than the
    // reader takes, and the next restore would ignore it whole.
    const auto restored = juce::ValueTree::fromXml (*xml);
    juce::ValueTree tree (restored.getType());
    tree.copyPropertiesFrom (restored, nullptr);
    juce::StringArray ids;

    for (const auto& child : restored)
    {
        const auto id = child.getProperty ("id").toString();
        const bool known = parameters.getParameter (id) != nullptr || id == params::legacySoftModeParamId;

        if (child.hasType ("PARAM") && known && ! ids.contains (id))
        {
            ids.add (id);
            juce::ValueTree param ("PARAM");
            param.copyPropertiesFrom (child, nullptr);
            tree.appendChild (param, nullptr);
        }
    }

    const auto kitChild = trimmedKit (restored.getChildWithName (kit::ids::kit));
    const int version = tree.hasProperty (stateVersionId) ? (int) tree.getProperty (stateVersionId) : 1;

    // The former on/off Soft Mode becomes Medium or Off.
    const auto legacy = findParamById (tree, params::legacySoftModeParamId);
    if (legacy.isValid() && ! findParamById (tree, params::softLevelParamId).isValid())
    {
        juce::ValueTree soft ("PARAM");
        soft.setProperty ("id", params::softLevelParamId, nullptr);
        soft.setProperty ("value", (double) legacy.getProperty ("value") > 0.5 ? 2.0 : 0.0, nullptr);
        tree.appendChild (soft, nullptr);
    }

    // A value that is not a number would reach the audio thread as NaN: such a parameter
    // keeps the value it has.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        if (child.hasType ("PARAM") && ! std::isfinite ((double) child.getProperty ("value")))
            tree.removeChild (i, nullptr);
    }

    parameters.replaceState (tree);

    const juce::ScopedLock sl (packSwitchLock);

    {
        const juce::ScopedLock pl (pendingKitLock);
        pendingKit = version >= 2 && kitChild.isValid() ? kitChild.createCopy() : juce::ValueTree();
    }

    bool switched = false;

    if (kitChild.isValid())
    {
        const auto savedPack = kit::packOfTree (kitChild);
        if (savedPack != pack.id())
            switched = selectPack (savedPack);
    }

    if (version < 2)
    {
        kitModel.replaceKit (kit::defaultKit (pack));
    }
    else if (! switched)
    {
        if (! applyPendingKit() && kitChild.isValid())
            kitModel.replaceKit (kit::defaultKit (pack));
    }

    kitModel.setPresetName (tree.getProperty (presetNameId).toString());
}
