#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <vector>

namespace test
{
// The nice value of every thread of this process with the given name (Linux /proc).
std::vector<int> niceOfThreadsNamed (const juce::String& name);

// The times threads of this process with the given name have woken so far, all of them
// together (voluntary context switches, Linux /proc).
juce::int64 wakeUpsOfThreadsNamed (const juce::String& name);

// Runs body on a new thread whose niceness is first set to `nice`, and waits for it. False,
// without running body, when the thread may not take that niceness: raising its own needs no
// privilege, lowering it does.
bool runOnThreadAtNiceness (int nice, const std::function<void()>& body);

// The message of a niceness table that skips the rows starting at these nice values, which
// runOnThreadAtNiceness could not start from this thread's niceness.
std::string rowsNotStarted (const std::vector<int>& starts);
}
