#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace test
{
// The nice value of every thread of this process with the given name (Linux /proc).
std::vector<int> niceOfThreadsNamed (const juce::String& name);

// The times threads of this process with the given name have woken so far, all of them
// together (voluntary context switches, Linux /proc).
juce::int64 wakeUpsOfThreadsNamed (const juce::String& name);
}
