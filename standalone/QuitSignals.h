#pragma once

#include <array>
#include <functional>
#include <signal.h>

// Turns SIGTERM, SIGINT and SIGHUP into one call on the message thread, so that a signal ends
// the program the same way a quit from the window does: with the state saved. A SIGHUP that
// was ignored when the program started (nohup) stays ignored. The handler only writes a byte
// into a pipe (all it may safely do); the message loop watches the other end.
// One instance per process; the previous handlers come back when it is destroyed.
class QuitSignals
{
public:
    static constexpr size_t count = 3; // signals handled

    explicit QuitSignals (std::function<void()> onQuitRequested);
    ~QuitSignals();

    // False when the pipe could not be made: the signals then keep their previous handlers.
    bool isActive() const noexcept { return readEnd >= 0; }

private:
    void drain();

    std::function<void()> onQuit;
    int readEnd = -1;
    int writeEnd = -1;
    std::array<struct sigaction, count> previous {}; // for SIGTERM, SIGINT and SIGHUP

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;
};
