// setStateInformation on arbitrary bytes: never a crash, a leak or a sanitizer report, and
// afterwards the processor still writes a state that reads back, with finite parameters.
// Inputs starting with '<' are taken as the XML text of a state and given the binary wrapper
// the processor writes, so that mutations reach the state's structure and not only the wrapper.
#include "core/PluginProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void check (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "state_fuzz: %s\n", what);
        std::abort();
    }
}

// Made once and kept to the end: libFuzzer leaves through exit(), and tearing JUCE down from
// static destructors there runs its shutdown twice.
PluginProcessor& processor()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    static auto* instance = new PluginProcessor();
    juce::ignoreUnused (juce);
    return *instance;
}
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = processor();

    if (size > 0 && data[0] == '<')
    {
        juce::MemoryOutputStream wrapped;
        wrapped.writeInt (0x21324356);
        wrapped.writeInt ((int) size);
        wrapped.write (data, size);
        wrapped.writeByte (0);
        p.setStateInformation (wrapped.getData(), (int) wrapped.getDataSize());
    }
    else
    {
        p.setStateInformation (data, (int) size);
    }

    juce::MemoryBlock state;
    p.getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    check (xml != nullptr && xml->hasTagName ("BrindleState") && xml->getChildByName ("Kit") != nullptr,
           "the state written afterwards does not read back");

    for (auto* parameter : p.getParameters())
        check (std::isfinite (parameter->getValue()), "a parameter is not finite");

    return 0;
}
