#pragma once

#include <functional>

namespace test
{
// Dispatches messages on this (the message) thread until done() holds or the time is up.
// True when done() held.
bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs = 5000);

// Runs the message loop until a timer of the interval, started now, has fired: by then every
// message posted before it and every timer due before it have been delivered. False when it
// has not fired within 10 s.
bool pumpPastTimersDueWithin (int milliseconds);
}
