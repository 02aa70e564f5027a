#include "ui/SystemOpen.h"

#include "core/SafeXml.h"
#include "library/PackDiscovery.h"
#include "ui/FolderBrowser.h"
#include "ui/MenuBuilders.h"

#include <juce_events/juce_events.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace ui
{
namespace
{
bool isExecutableFile (const juce::String& path)
{
    struct stat info;
    return path.isNotEmpty() && stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode)
        && access (path.toRawUTF8(), X_OK) == 0;
}

// How a child ended: exit code 0 to 255, or death by a signal. Unknown when the host ignores
// SIGCHLD and the system collected the child itself.
struct Ending
{
    enum class Kind { exited, signalled, unknown } kind = Kind::unknown;
    int code = 0;

    bool exitedWith (int c) const noexcept { return kind == Kind::exited && code == c; }
    // Known to have gone wrong: any exit but 0, or a signal.
    bool failed() const noexcept { return kind != Kind::unknown && ! exitedWith (0); }
};

// Collects a finished child without waiting: nothing while it runs.
std::optional<Ending> collect (pid_t pid)
{
    int status = 0;
    const auto done = waitpid (pid, &status, WNOHANG);

    if (done == 0 || (done < 0 && errno == EINTR))
        return std::nullopt;
    if (done < 0)
        return Ending {};
    if (WIFSIGNALED (status))
        return Ending { Ending::Kind::signalled, WTERMSIG (status) };
    if (WIFEXITED (status))
        return Ending { Ending::Kind::exited, WEXITSTATUS (status) };
    return std::nullopt; // stopped or continued: still there
}

// Starts a program without a shell: stdin from /dev/null, stdout into outputFd (or /dev/null
// when negative), stderr the host's, the default handling of the signals a host may have
// blocked or ignored, and the working directory changed in the child only (when one is given).
// The child's pid, or 0 when it could not be started.
pid_t spawnProgram (const std::vector<std::string>& args, const std::vector<std::string>& environment,
                    const std::string& folder, int outputFd)
{
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back (const_cast<char*> (a.c_str()));
    argv.push_back (nullptr);
    for (auto& e : environment)
        envp.push_back (const_cast<char*> (e.c_str()));
    envp.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init (&actions);
    posix_spawnattr_init (&attributes);

    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2 (&actions, outputFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (! folder.empty())
        posix_spawn_file_actions_addchdir_np (&actions, folder.c_str());

    sigset_t none, defaults;
    sigemptyset (&none);
    sigemptyset (&defaults);
    for (auto s : { SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD })
        sigaddset (&defaults, s);
    posix_spawnattr_setsigmask (&attributes, &none);
    posix_spawnattr_setsigdefault (&attributes, &defaults);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const auto started = posix_spawn (&child, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0;

    posix_spawn_file_actions_destroy (&actions);
    posix_spawnattr_destroy (&attributes);
    return started ? child : 0;
}

std::vector<std::string> currentEnvironment()
{
    std::vector<std::string> environment;
    for (auto** e = environ; e != nullptr && *e != nullptr; ++e)
        environment.emplace_back (*e);
    return environment;
}

// Children that run on their own (openers) or were killed and may take a while to go (a chooser
// stuck on a dead network mount): collected every 250 ms, so none stays a zombie of the host
// and the message thread never waits for one. Message thread only; goes with JUCE's shutdown.
class ChildCollector : private juce::Timer, public juce::DeletedAtShutdown
{
public:
    // Shutting down: what has ended is collected, and nobody is told any more.
    ~ChildCollector() override
    {
        stopTimer();
        for (const auto& child : children)
            collect (child.pid);
        clearSingletonInstance();
    }

    // onEnd (may be empty) runs on the message thread from the collector's timer, once the
    // child has been collected: never inside this call, which may come from a destructor.
    void add (pid_t pid, std::function<void (Ending)> onEnd)
    {
        children.push_back ({ pid, std::move (onEnd) });
        startTimer (250);
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ChildCollector)

private:
    struct Child
    {
        pid_t pid;
        std::function<void (Ending)> onEnd;
    };

    void timerCallback() override
    {
        collectFinished();

        if (children.empty())
            stopTimer();
    }

    void collectFinished()
    {
        std::vector<std::pair<std::function<void (Ending)>, Ending>> ended;

        for (auto it = children.begin(); it != children.end();)
        {
            if (const auto ending = collect (it->pid))
            {
                if (it->onEnd)
                    ended.emplace_back (std::move (it->onEnd), *ending);
                it = children.erase (it);
            }
            else
            {
                ++it;
            }
        }

        // Told once the list is settled: a message box may start another opener.
        for (auto& [onEnd, ending] : ended)
            onEnd (ending);
    }

    std::vector<Child> children;
};

JUCE_IMPLEMENT_SINGLETON (ChildCollector)

// Chooser programs that started and then failed (a host's own libraries on LD_LIBRARY_PATH,
// no display, a crash): the instrument's own browser stands in for them from then on.
// Message thread only.
juce::StringArray& failedChooserPrograms()
{
    static juce::StringArray failed;
    return failed;
}

// The bytes as text, with U+FFFD for each byte that is not part of a shortest-form UTF-8
// character: for telling the user which folder was meant.
juce::String readableText (const std::string& bytes)
{
    juce::String text;
    const auto* s = reinterpret_cast<const juce::uint8*> (bytes.data());

    for (size_t i = 0; i < bytes.size();)
    {
        size_t length = 0;
        for (size_t n = 1; n <= 4 && i + n <= bytes.size() && length == 0; ++n)
            if (safexml::isStrictUtf8 (s + i, n))
                length = n;

        if (length == 0)
        {
            text += juce::String::charToString ((juce::juce_wchar) 0xfffd);
            ++i;
        }
        else
        {
            text += juce::String::fromUTF8 (bytes.data() + i, (int) length);
            i += length;
        }
    }

    return text;
}

// What the chooser printed: one path and a line break. Empty when it printed nothing usable;
// unreadable set when it printed a path that is not UTF-8 (which juce::String can't hold) or
// that names no folder (kdialog prints a name it can't decode with U+FFFD in it).
juce::File chosenPath (std::string output, bool& unreadable)
{
    unreadable = false;

    while (! output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();

    if (output.empty() || output.front() != '/' || output.find ('\0') != std::string::npos)
        return {};

    if (! safexml::isStrictUtf8 (reinterpret_cast<const juce::uint8*> (output.data()), output.size()))
    {
        unreadable = true;
        return {};
    }

    const juce::File path (juce::String::fromUTF8 (output.data(), (int) output.size()));
    unreadable = ! path.isDirectory();
    return unreadable ? juce::File() : path;
}

// The X window a chooser program should sit in front of.
juce::uint64 parentWindowId (juce::Component* associated)
{
    if (associated != nullptr)
        if (auto* peer = associated->getPeer())
            return (juce::uint64) (juce::pointer_sized_uint) peer->getNativeHandle();

    if (auto* top = juce::TopLevelWindow::getActiveTopLevelWindow())
        return (juce::uint64) (juce::pointer_sized_uint) top->getWindowHandle();
    return 0;
}

// A folder chooser: zenity or kdialog when the desktop has one that works, else the
// instrument's own browser. The program is run by hand rather than through juce::FileChooser:
// that one moves the host's working directory, reads the chosen path straight into a
// juce::String, and leaves a zombie whenever it is closed early.
class DesktopChooser final : public FolderChooser, private juce::Timer
{
public:
    static std::unique_ptr<DesktopChooser> open (const FolderRequest& request, std::function<void (const juce::File&)> onResult)
    {
        auto chooser = std::unique_ptr<DesktopChooser> (new DesktopChooser (request, std::move (onResult)));
        const auto program = chooserProgram();

        if (program == juce::File() || failedChooserPrograms().contains (program.getFullPathName())
            || ! chooser->startProgram (program))
            chooser->openBrowser();
        return chooser;
    }

    // A program still running is killed; the collector waits for it, so a chooser stuck in
    // the kernel (listing a dead network mount) can't hold up the host's window.
    ~DesktopChooser() override
    {
        stopTimer();

        if (pid > 0)
        {
            kill (pid, SIGKILL);
            ChildCollector::getInstance()->add (pid, nullptr);
        }
        if (fd >= 0)
            close (fd);
    }

    bool isOpen() const override { return pid > 0 || (browser != nullptr && browser->isOpen()); }

    // Only the browser: a chooser program's window is the desktop's to raise.
    void toFront() override
    {
        if (browser != nullptr && browser->isOnDesktop())
            browser->toFront (true);
    }

private:
    DesktopChooser (const FolderRequest& r, std::function<void (const juce::File&)> callback)
        : request (r), onResult (std::move (callback))
    {
    }

    bool startProgram (const juce::File& executable)
    {
        const auto folder = chooserStartFolder (request.startFolder);
        const auto windowId = parentWindowId (request.associated);
        std::vector<std::string> args { executable.getFullPathName().toStdString() };

        if (executable.getFileName() == "kdialog")
        {
            args.push_back ("--title=" + request.title.toStdString());
            if (windowId != 0)
            {
                args.push_back ("--attach");
                args.push_back (std::to_string (windowId));
            }
            args.push_back ("--getexistingdirectory");
            args.push_back (folder.getFullPathName().toStdString());
        }
        else
        {
            args.push_back ("--file-selection");
            args.push_back ("--directory");
            args.push_back ("--title=" + request.title.toStdString());
            args.push_back ("--filename=" + folder.getFullPathName().toStdString() + (folder.isRoot() ? "" : "/"));
        }

        // zenity finds the window to sit in front of through WINDOWID: set in the child only.
        auto environment = currentEnvironment();
        environment.erase (std::remove_if (environment.begin(), environment.end(),
                                           [] (const std::string& e) { return e.rfind ("WINDOWID=", 0) == 0; }),
                           environment.end());
        if (windowId != 0)
            environment.push_back ("WINDOWID=" + std::to_string (windowId));

        int pipeEnds[2];
        if (pipe2 (pipeEnds, O_CLOEXEC) != 0)
            return false;

        // Started in the start folder, as choosers expect, with the host's own folder untouched.
        const auto child = spawnProgram (args, environment, folder.getFullPathName().toStdString(), pipeEnds[1]);
        close (pipeEnds[1]);

        if (child == 0)
        {
            close (pipeEnds[0]);
            return false;
        }

        program = executable;
        pid = child;
        fd = pipeEnds[0];
        fcntl (fd, F_SETFL, fcntl (fd, F_GETFL) | O_NONBLOCK);
        startTimer (100);
        return true;
    }

    void openBrowser()
    {
        browser = std::make_unique<FolderBrowser> (request.title, request.startFolder, request.scale, std::move (onResult));
        if (request.associated != nullptr)
            browser->setLookAndFeel (&request.associated->getLookAndFeel());
        windowServices().showFolderBrowser (*browser, request);
    }

    void drain()
    {
        char buffer[4096];

        for (;;)
        {
            const auto n = read (fd, buffer, sizeof (buffer));
            if (n > 0)
            {
                // A path is far shorter; anything longer is no path.
                if (output.size() < maxOutput)
                    output.append (buffer, (size_t) n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            return;
        }
    }

    void timerCallback() override
    {
        drain();

        const auto ending = collect (pid);
        if (! ending.has_value())
            return;

        stopTimer();
        pid = 0;
        drain();
        close (fd);
        fd = -1;

        // zenity and kdialog exit 0 with the path and 1 on Cancel. Anything else (a symbol
        // lookup error, no display, a crash) means the program failed: the user asked for a
        // folder and gets the instrument's own browser, now and from then on.
        if (ending->failed() && ! ending->exitedWith (1))
        {
            failedChooserPrograms().addIfNotAlreadyThere (program.getFullPathName());
            openBrowser();
            return;
        }

        // A host that ignores SIGCHLD has the child collected for it: then only what it printed tells.
        bool unreadable = false;
        const auto chosen = ! ending->exitedWith (1) && output.size() < maxOutput ? chosenPath (output, unreadable) : juce::File();

        if (unreadable)
            windowServices().showMessageBox (okBoxOptions (unreadableFolderMessage (readableText (output).trimEnd()),
                                                           request.associated),
                                             nullptr);

        // Last: the callback may replace this chooser.
        if (auto call = std::move (onResult))
            call (chosen);
    }

    static constexpr size_t maxOutput = 64 * 1024;
    FolderRequest request;
    std::function<void (const juce::File&)> onResult;
    juce::File program;
    pid_t pid = 0;
    int fd = -1;
    std::string output;
    std::unique_ptr<FolderBrowser> browser;
};
}

juce::File findProgram (const juce::String& name)
{
    if (name.isEmpty() || name.containsChar ('/'))
        return {};

    juce::StringArray folders;
    folders.addTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {});

    for (const auto& folder : folders)
    {
        // An empty entry means the working directory, which is the host's, not ours to search.
        if (! folder.startsWithChar ('/'))
            continue;

        const auto path = folder + "/" + name;

        if (isExecutableFile (path))
            return juce::File (path);
    }

    return {};
}

bool openWithDesktop (const juce::String& target, std::function<void()> onFailure)
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto opener = findProgram ("xdg-open");

    // An empty argument would be dropped from the vector, and one starting with "-" read as an option.
    if (opener == juce::File() || target.isEmpty() || target.startsWithChar ('-'))
        return false;

    const auto child = spawnProgram ({ opener.getFullPathName().toStdString(), target.toStdString() },
                                     currentEnvironment(), {}, -1);
    if (child == 0)
        return false;

    // xdg-open exits non-zero when nothing on the desktop could open the target; one killed
    // by a signal opened nothing either.
    ChildCollector::getInstance()->add (child, [onFailure = std::move (onFailure)] (Ending ending)
    {
        if (ending.failed() && onFailure)
            onFailure();
    });
    return true;
}

bool openLink (const juce::String& link, std::function<void()> onFailure)
{
    return library::isOpenableLink (link) && openWithDesktop (link, std::move (onFailure));
}

bool openFolder (const juce::File& folder, std::function<void()> onFailure)
{
    return folder.isDirectory() && openWithDesktop (folder.getFullPathName(), std::move (onFailure));
}

juce::File chooserProgram()
{
    const auto zenity = findProgram ("zenity");
    const auto kdialog = findProgram ("kdialog");
    const auto kde = juce::SystemStats::getEnvironmentVariable ("KDE_FULL_SESSION", {}).equalsIgnoreCase ("true");

    if (kdialog != juce::File() && (kde || zenity == juce::File()))
        return kdialog;
    return zenity;
}

void launchFolderChooser (std::unique_ptr<FolderChooser>& holder, const FolderRequest& request,
                          std::function<void (const juce::File&)> onResult)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // A second request must not replace an open chooser: JUCE's never waited for the program
    // it killed, and the user is still answering the first.
    if (holder != nullptr && holder->isOpen())
    {
        holder->toFront();
        return;
    }

    holder.reset();
    holder = DesktopChooser::open (request, std::move (onResult));
}
}
