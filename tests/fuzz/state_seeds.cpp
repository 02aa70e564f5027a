// Seeds of the state fuzzer: states as the processor writes them, with a kit of another pack,
// an old version-1 state and the same as XML text. Usage: state_seeds <corpus folder>
#include "core/PluginProcessor.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: state_seeds <corpus folder>\n";
        return 2;
    }

    // Declared before the processor and so destroyed after it: JUCE stays up for the processor's
    // whole life.
    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::File dir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    dir.createDirectory();

    PluginProcessor processor;
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    bool ok = dir.getChildFile ("default.state").replaceWithData (state.getData(), state.getSize());

    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    xml->setAttribute ("presetName", "Late Night");
    // Only the first pad is changed; the others keep the sounds of the default kit under another
    // pack's id.
    if (auto* kit = xml->getChildByName ("Kit"))
    {
        kit->setAttribute ("pack", "vol3");
        kit->getChildElement (0)->setAttribute ("sound", "Kicks/Kick A.wav");
        kit->getChildElement (0)->setAttribute ("locked", 1);
    }

    // This replaces the block's contents, so the same block serves each seed in turn.
    juce::AudioProcessor::copyXmlToBinary (*xml, state);
    ok &= dir.getChildFile ("other-pack.state").replaceWithData (state.getData(), state.getSize());
    // The text begins with '<', which sends it down the fuzzer's branch that adds the binary
    // wrapper.
    ok &= dir.getChildFile ("other-pack.xml").replaceWithText (xml->toString());

    // Built by hand, without a stateVersion attribute or any pads, and with soft_mode as a plain
    // parameter.
    juce::XmlElement old ("BrindleState");
    auto* soft = old.createNewChildElement ("PARAM");
    soft->setAttribute ("id", "soft_mode");
    soft->setAttribute ("value", 1.0);
    old.createNewChildElement ("Kit")->setAttribute ("pack", "vol8");
    juce::AudioProcessor::copyXmlToBinary (old, state);
    ok &= dir.getChildFile ("version1.state").replaceWithData (state.getData(), state.getSize());
    ok &= dir.getChildFile ("version1.xml").replaceWithText (old.toString());

    // The &= above doesn't short-circuit, so later files are still attempted after a failed write,
    // and one failure is enough for exit code 1.
    return ok ? 0 : 1;
}
