#pragma once

namespace kit
{
// Puts the calling thread below the priority it started with: its niceness plus 10, at most 19.
// On Linux juce::Thread::Priority::low is the normal priority, so worker threads call this once,
// at the start of their work.
void lowerThisThreadsPriority();

// The calling thread's nice value on Linux (0 elsewhere).
int thisThreadsNiceness();
}
