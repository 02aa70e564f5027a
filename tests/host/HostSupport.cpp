/*
 * Lets the host tests load the built bundle, read and replace its state, and find out whether a
 * note is heard. The bundle path is a process-wide string that must be set before loadPlugin is
 * called. State lies in two layers, the plug-in's binary XML as base64 inside the host's own
 * binary XML: stateXml unwraps both, and setStateXml wraps them again through setStateBytes.
 * noteSounds runs processBlock itself, so the plug-in must already be prepared for blocks of 512
 * samples.
 */
#include "HostSupport.h"

namespace host
{
juce::String& bundlePath()
{
    static juce::String path;
    return path;
}

juce::String& displayName()
{
    static juce::String name;
    return name;
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundlePath());

    if (types.isEmpty())
        return {};

    juce::String error;
    // The error text is dropped; a failed load shows only as a null pointer, which callers have to
    // check.
    return format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == name)
            return p;
    return nullptr;
}

// JUCE's host keeps the plug-in's component state as base64 text in "IComponent"; the plug-in's
// own bytes are its binary XML, followed by data of JUCE's VST3 wrapper.
std::unique_ptr<juce::XmlElement> stateXml (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);

    const auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = head != nullptr ? head->getChildByName ("IComponent") : nullptr;

    if (component == nullptr)
        return {};

    juce::MemoryBlock bytes;
    bytes.fromBase64Encoding (component->getAllSubText());
    return juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
}

void setStateBytes (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& bytes)
{
    juce::XmlElement head ("VST3PluginState");
    head.createNewChildElement ("IComponent")->addTextElement (bytes.toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (head, hostState);
    plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

void setStateXml (juce::AudioPluginInstance& plugin, const juce::XmlElement& xml)
{
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (xml, bytes);
    setStateBytes (plugin, bytes);
}

// 66 channels are 33 stereo buses, the main one and 32 pads, so note 52 is heard on channel 34.
// With fewer channels the main output is used, where other pads count too.
bool noteSounds (juce::AudioPluginInstance& plugin, int note, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    juce::AudioBuffer<float> buffer (plugin.getTotalNumOutputChannels(), 512);

    // The pad's own output, when the host has it, so that pads still ringing don't count.
    const int channel = buffer.getNumChannels() >= 66 ? 2 * (note - 35) : 0;

    // Each silent pass waits 20 ms and strikes the note again, so a sound that becomes ready
    // within the timeout still counts.
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), 0);

        for (int block = 0; block < 4; ++block)
        {
            buffer.clear();
            plugin.processBlock (buffer, midi);
            midi.clear();

            if (buffer.getMagnitude (channel, 0, 512) > 0.001f)
                return true;
        }

        juce::Thread::sleep (20);
    }

    return false;
}
}
