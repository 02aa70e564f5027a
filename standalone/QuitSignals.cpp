#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Read by the signal handler: a lock-free atomic is safe to touch there.
std::atomic<int> wakeUpFd { -1 };
static_assert (std::atomic<int>::is_always_lock_free);

void wakeMessageLoop (int)
{
    // The handler can interrupt code that is about to check errno, and write may change it.
    const int savedErrno = errno;
    const int fd = wakeUpFd.load();

    if (fd >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write (fd, &byte, 1);
    }

    errno = savedErrno;
}

// SIGHUP comes when the terminal the program was started from is closed.
constexpr std::array<int, QuitSignals::count> quitSignals { SIGTERM, SIGINT, SIGHUP };
}

QuitSignals::QuitSignals (std::function<void()> onQuitRequested) : onQuit (std::move (onQuitRequested))
{
    int ends[2];

    // Non-blocking both ways: a burst of signals can never stall the handler or the loop.
    if (::pipe2 (ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    readEnd = ends[0];
    writeEnd = ends[1];
    wakeUpFd.store (writeEnd);

    juce::LinuxEventLoop::registerFdCallback (readEnd, [this] (int) { drain(); });

    struct sigaction action {};
    action.sa_handler = wakeMessageLoop;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;

    for (size_t i = 0; i < quitSignals.size(); ++i)
    {
        // Started under nohup: SIGHUP was ignored on purpose, and stays so.
        if (quitSignals[i] == SIGHUP && ::sigaction (SIGHUP, nullptr, &previous[i]) == 0
            && previous[i].sa_handler == SIG_IGN)
            continue;

        ::sigaction (quitSignals[i], &action, &previous[i]);
    }
}

QuitSignals::~QuitSignals()
{
    if (! isActive())
        return;

    for (size_t i = 0; i < quitSignals.size(); ++i)
        ::sigaction (quitSignals[i], &previous[i], nullptr);

    wakeUpFd.store (-1);
    juce::LinuxEventLoop::unregisterFdCallback (readEnd);
    ::close (readEnd);
    ::close (writeEnd);
}

void QuitSignals::drain()
{
    char bytes[64];
    bool signalled = false;

    // Empties the pipe, so several signals waiting together cause one onQuit call.
    while (::read (readEnd, bytes, sizeof (bytes)) > 0)
        signalled = true;

    if (signalled && onQuit)
        onQuit();
}
