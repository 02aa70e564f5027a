#include "WorkerPriority.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <sys/resource.h>
 #include <sys/syscall.h>
 #include <unistd.h>
 #include <cerrno>
#endif

namespace kit
{
namespace
{
// Below the message thread (0) and far below real-time audio threads, but not idle-only, so
// loading still moves on while the host keeps every core busy.
constexpr int workerNiceness = 10;
}

void lowerThisThreadsPriority()
{
   #if JUCE_LINUX
    // With PRIO_PROCESS and a thread id, Linux changes only that thread.
    ::setpriority (PRIO_PROCESS, (id_t) ::syscall (SYS_gettid), workerNiceness);
   #endif
}

int thisThreadsNiceness()
{
   #if JUCE_LINUX
    errno = 0;
    return ::getpriority (PRIO_PROCESS, (id_t) ::syscall (SYS_gettid));
   #else
    return 0;
   #endif
}
}
