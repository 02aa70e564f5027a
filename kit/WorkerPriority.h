#pragma once

namespace kit
{
// Puts the calling thread below the normal priority. On Linux juce::Thread::Priority::low is
// the normal priority, so worker threads call this at the start of their work.
void lowerThisThreadsPriority();

// The calling thread's nice value on Linux (0 elsewhere).
int thisThreadsNiceness();
}
