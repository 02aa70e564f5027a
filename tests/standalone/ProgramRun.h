#pragma once

#include "support/Wait.h"

#include <juce_core/juce_core.h>

#include <sys/types.h>

#include <map>

// Child processes for the standalone tests: the program under test, a private X server and a
// private JACK server. Every child is killed and reaped by its owner's destructor, so a failed
// test leaves nothing running.
namespace test
{
// A folder of the process's own in the temporary folder, made by mkdtemp (so tests running in
// parallel never share one) and removed with everything in it. For the programs that don't
// link the unit tests' support, whose test::TempFolder this must not be named after.
class ScratchFolder
{
public:
    explicit ScratchFolder (const juce::String& prefix);
    ~ScratchFolder() { folder.deleteRecursively (false); }

    const juce::File& get() const noexcept { return folder; }
    juce::File operator/ (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (ScratchFolder)
};

// A private home folder.
struct TempHome : ScratchFolder
{
    TempHome() : ScratchFolder ("ztr1-home") {}
};

class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();

    // Starts argv[0] (looked up on PATH) with exactly the given environment and every signal
    // at its default, unblocked (whatever this process ignores); its output goes to log.
    // fdForChild, when not -1, is handed to the child as file descriptor 3.
    bool start (const juce::StringArray& argv, const std::map<juce::String, juce::String>& environment,
                const juce::File& log, int fdForChild = -1);

    pid_t pid() const noexcept { return child; }
    bool isRunning();
    bool signal (int sig) const;

    // Waits for the child to end; true with its wait status when it did within the time.
    bool waitForExit (int timeoutMs, int& status);

    // SIGTERM, then SIGKILL if it does not go within the time; always reaps it.
    void stop (int graceMs = 3000);

private:
    pid_t child = -1;
    JUCE_DECLARE_NON_COPYABLE (ChildProcess)
};

// From /proc: whether the process has installed a handler for sig, whether it ignores sig,
// and whether one of its threads carries the given name.
bool catchesSignal (pid_t pid, int sig);
bool ignoresSignal (pid_t pid, int sig);
bool hasThreadNamed (pid_t pid, const juce::String& name);

// An Xvfb server on a display number it picks itself (so parallel tests never collide).
class VirtualDisplay
{
public:
    explicit VirtualDisplay (const juce::File& log);
    ~VirtualDisplay() { server.stop(); }

    bool isRunning() const noexcept { return name.isNotEmpty(); }
    const juce::String& displayName() const noexcept { return name; } // ":N"

    // Runs xdotool on this display and returns what it printed (empty when it failed).
    juce::String xdotool (const juce::StringArray& args) const;

private:
    ChildProcess server;
    juce::String name;
};

// A JACK server with the dummy back end under a name of its own; skipped when jackd is missing.
class JackServer
{
public:
    JackServer (const juce::String& serverName, const juce::File& log);
    ~JackServer();

    bool isRunning() const noexcept { return running; }
    // The port names of the server, through jack_lsp.
    juce::StringArray ports() const;

private:
    juce::String name;
    ChildProcess server;
    bool running = false;
};

bool isOnPath (const juce::String& program);
}
