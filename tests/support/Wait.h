#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace test
{
// Polls the condition every pollMs until it holds (true) or timeoutMs have passed (false): for
// waiting on another thread's or process's signal, never for letting time pass.
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMs, int pollMs = 20)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::Thread::sleep (pollMs);
    }

    return true;
}
}
