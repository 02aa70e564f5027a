// setStateInformation on arbitrary bytes: never a crash, a leak or a sanitizer report, and
// afterwards the processor still writes a state that reads back, with finite parameters.
// Inputs starting with '<' are taken as XML text and wrapped the way hosts store states, so
// that mutations reach the state's structure and not only the binary wrapper.
#include "core/PluginProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

PluginProcessor& processor()
{
    static juce::ScopedJuceInitialiser_GUI juce;
    static PluginProcessor instance;
    return instance;
}
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = processor();

    if (size > 0 && data[0] == '<')
    {
        const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
        if (auto xml = juce::parseXML (text))
        {
            juce::MemoryBlock wrapped;
            juce::AudioProcessor::copyXmlToBinary (*xml, wrapped);
            p.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
        }
    }
    else
    {
        p.setStateInformation (data, (int) size);
    }

    juce::MemoryBlock state;
    p.getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    check (xml != nullptr && xml->hasTagName ("BrindleState") && xml->getChildByName ("Kit") != nullptr);

    for (auto* parameter : p.getParameters())
        check (std::isfinite (parameter->getValue()));

    return 0;
}
