/*
 * Drives the JUCE message loop by hand from the calling thread, one message per step, testing a
 * condition between steps. The timer wait is the condition wait with a ten-second limit.
 */
#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's Linux message loop, one message at a time (juce_linux_Messaging.cpp).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace test
{
bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        // Sleeps only when the queue was empty, so a backlog drains without pauses.
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
    }

    return true;
}

bool pumpPastTimersDueWithin (int milliseconds)
{
    struct Sentinel : juce::Timer
    {
        bool fired = false;
        void timerCallback() override { stopTimer(); fired = true; }
    } sentinel;
    sentinel.startTimer (milliseconds);
    return pumpMessagesUntil ([&] { return sentinel.fired; }, 10000);
}
}
