#include "WorkerPriority.h"

#include <juce_core/juce_core.h>

#include <algorithm>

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
// Below the thread that started the worker (a host may itself run niced) and far below
// real-time audio threads, but not idle-only, so loading still moves on while the host keeps
// every core busy.
constexpr int workerNicenessStep = 10;
constexpr int weakestNiceness = 19;
}

void lowerThisThreadsPriority()
{
   #if JUCE_LINUX
    // A new thread starts at its creator's niceness. With PRIO_PROCESS and a thread id, Linux
    // changes only that thread.
    const auto self = (id_t) ::syscall (SYS_gettid);
    errno = 0;
    const int current = ::getpriority (PRIO_PROCESS, self);

    if (errno == 0)
        ::setpriority (PRIO_PROCESS, self, std::min (current + workerNicenessStep, weakestNiceness));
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
