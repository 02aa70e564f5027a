/*
 * Starts helper and tested programs, watches them through waitpid and /proc, and ends them.
 * ChildProcess carries the rest: VirtualDisplay and JackServer each start their server through it,
 * then wait for a sign that it is ready before they report themselves running. Its pid field is
 * the shared state: above 0 there is a child still to be reaped, and -1 means there is none.
 * Short-lived tools such as xdotool and jack_lsp go through juce::ChildProcess instead, which
 * captures their output.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace test
{
namespace
{
// The pointers lead into the strings themselves, so the vector passed in must outlive the result
// and must not change meanwhile. The closing null is how exec finds the end of argv and envp.
std::vector<char*> pointersTo (std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back (s.data());
    pointers.push_back (nullptr);
    return pointers;
}

std::string readProcFile (const std::string& path)
{
    // Files in /proc report a size of 0, so this reads to the end of the stream. A file that
    // cannot be opened gives an empty string.
    std::ifstream in (path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}

ScratchFolder::ScratchFolder (const juce::String& prefix)
{
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();

    // mkdtemp replaces the X's in pattern itself, so the folder's real name is known only
    // afterwards. On failure folder stays a default File, which callers can detect with
    // isDirectory().
    if (mkdtemp (pattern.data()) != nullptr)
        folder = juce::File (pattern);
}

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::start (const juce::StringArray& argv, const std::map<juce::String, juce::String>& environment,
                          const juce::File& log, int fdForChild)
{
    std::vector<std::string> args, env;
    for (auto& a : argv)
        args.push_back (a.toStdString());
    for (auto& [key, value] : environment)
        env.push_back ((key + "=" + value).toStdString());

    // Taken only once both vectors are full: a later push_back could move the strings and leave
    // these pointers dangling.
    auto argPointers = pointersTo (args);
    auto envPointers = pointersTo (env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 1, log.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The actions run in the order they were added, so descriptor 1 is already the log when 2
    // becomes its copy. O_APPEND lets several runs share one log.
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);

    // The copy made by dup2 does not inherit close-on-exec, so a descriptor opened with O_CLOEXEC
    // still reaches the child as 3.
    if (fdForChild >= 0)
        posix_spawn_file_actions_adddup2 (&actions, fdForChild, 3);

    // A test run under nohup or from a background job would pass its ignored signals on.
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    sigset_t all, none;
    sigfillset (&all);
    sigemptyset (&none);
    posix_spawnattr_setsigdefault (&attributes, &all);
    posix_spawnattr_setsigmask (&attributes, &none);
    // Without these flags posix_spawnp would ignore the two signal sets above.
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // PATH of the test itself, so that the programs we start are found the usual way.
    const int result = posix_spawnp (&child, args[0].c_str(), &actions, &attributes, argPointers.data(), envPointers.data());
    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);

    // After a failed spawn the pid is unspecified; -1 keeps the other methods from signalling or
    // waiting for it.
    if (result != 0)
        child = -1;

    return child > 0;
}

// Finding the child ended also reaps it and drops its status, so a later waitForExit returns
// false.
bool ChildProcess::isRunning()
{
    if (child <= 0)
        return false;

    int status = 0;
    if (waitpid (child, &status, WNOHANG) == child)
    {
        child = -1;
        return false;
    }

    return true;
}

bool ChildProcess::signal (int sig) const
{
    // The guard matters because kill with a pid of -1 addresses every process it may signal. A
    // child that has ended but is not yet reaped still accepts signals.
    return child > 0 && ::kill (child, sig) == 0;
}

bool ChildProcess::waitForExit (int timeoutMs, int& status)
{
    if (child <= 0)
        return false;

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        // Checked before the deadline, so even a timeout of 0 polls once.
        if (waitpid (child, &status, WNOHANG) == child)
        {
            child = -1;
            return true;
        }

        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
}

void ChildProcess::stop (int graceMs)
{
    if (child <= 0)
        return;

    int status = 0;
    ::kill (child, SIGTERM);

    if (! waitForExit (graceMs, status))
    {
        ::kill (child, SIGKILL);
        // SIGKILL cannot be caught or ignored, so this wait may block.
        waitpid (child, &status, 0);
        child = -1;
    }
}

namespace
{
// A signal's bit in one of the signal masks of /proc/<pid>/status ("SigCgt:", "SigIgn:").
bool signalInMask (pid_t pid, const std::string& mask, int sig)
{
    // Signal n is bit n - 1 of the hexadecimal mask: SIGTERM is 15, so a mask of 4000 shifted
    // right by 14 gives 1. A process that is gone has no status text and gives false.
    std::istringstream status (readProcFile ("/proc/" + std::to_string (pid) + "/status"));

    for (std::string line; std::getline (status, line);)
        if (line.rfind (mask, 0) == 0)
            return ((std::stoull (line.substr (mask.size()), nullptr, 16) >> (sig - 1)) & 1) != 0;

    return false;
}
}

bool catchesSignal (pid_t pid, int sig)
{
    return signalInMask (pid, "SigCgt:", sig);
}

bool ignoresSignal (pid_t pid, int sig)
{
    return signalInMask (pid, "SigIgn:", sig);
}

bool hasThreadNamed (pid_t pid, const juce::String& name)
{
    const juce::File tasks ("/proc/" + juce::String (pid) + "/task");

    // comm ends with a newline, hence the trim. Linux keeps at most 15 characters of a thread's
    // name, so a longer name would never match.
    for (const auto& task : tasks.findChildFiles (juce::File::findDirectories, false))
        if (juce::String (readProcFile (task.getChildFile ("comm").getFullPathName().toStdString())).trim() == name)
            return true;

    return false;
}

bool isOnPath (const juce::String& program)
{
    for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        if (folder.isNotEmpty() && juce::File (folder).getChildFile (program).existsAsFile())
            return true;

    return false;
}

VirtualDisplay::VirtualDisplay (const juce::File& log)
{
    int ends[2];
    if (pipe2 (ends, O_CLOEXEC) != 0)
        return;

    // Xvfb writes the display number it chose to -displayfd once it accepts clients.
    const bool started = server.start ({ "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp" },
                                       { { "PATH", juce::SystemStats::getEnvironmentVariable ("PATH", {}) } },
                                       log, ends[1]);
    ::close (ends[1]);

    // With our copy of the write end closed, a server that dies ends the read below instead of
    // leaving it to time out.
    if (started)
    {
        std::string number;
        pollfd waiting { ends[0], POLLIN, 0 };

        // The 10 s limit applies to each byte. The bytes 9, 9 and a newline give ":99"; no digits
        // leave name empty, which isRunning() reports as false.
        while (poll (&waiting, 1, 10000) > 0)
        {
            char c = 0;
            if (::read (ends[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }

        if (! number.empty())
            name = ":" + juce::String (number);
    }

    ::close (ends[0]);
}

juce::String VirtualDisplay::xdotool (const juce::StringArray& args) const
{
    juce::StringArray command { "env", "DISPLAY=" + name, "xdotool" };
    command.addArray (args);

    juce::ChildProcess tool;
    if (! tool.start (command, juce::ChildProcess::wantStdOut))
        return {};

    const auto output = tool.readAllProcessOutput();
    return tool.getExitCode() == 0 ? output.trim() : juce::String();
}

JackServer::JackServer (const juce::String& serverName, const juce::File& log) : name (serverName)
{
    if (! isOnPath ("jackd") || ! isOnPath ("jack_lsp"))
        return;

    // A started process is not yet a usable server, so this waits for a port of the dummy back end
    // to be listed.
    running = server.start ({ "jackd", "-n", name, "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "256" },
                            { { "PATH", juce::SystemStats::getEnvironmentVariable ("PATH", {}) } }, log)
              && waitUntil ([this] { return ports().contains ("system:playback_1"); }, 10000);
}

JackServer::~JackServer()
{
    // Stopped before the sweep, so that the server no longer uses the files. The pattern contains
    // its name to spare other servers' files.
    server.stop();

    // A client that dies without closing leaves the server's sockets and semaphores behind.
    for (const auto& leftover : juce::File ("/dev/shm").findChildFiles (juce::File::findFiles, false, "jack*_" + name + "_*"))
        leftover.deleteFile();
}

juce::StringArray JackServer::ports() const
{
    juce::ChildProcess lsp;
    if (! lsp.start (juce::StringArray { "jack_lsp", "-s", name }, juce::ChildProcess::wantStdOut))
        return {};

    auto lines = juce::StringArray::fromLines (lsp.readAllProcessOutput());
    // Stray spaces would defeat the constructor's whole-line comparison with "system:playback_1".
    lines.trim();
    lines.removeEmptyStrings();
    return lines;
}
}
