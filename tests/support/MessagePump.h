#pragma once

#include <functional>

namespace test
{
// Dispatches messages on this (the message) thread until done() holds or the time is up.
// True when done() held.
bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs = 5000);
}
