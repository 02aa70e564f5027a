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

#include <cerrno>
#include <cstring>
#include <memory>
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

// Openers still running. Asking a finished one whether it runs collects its exit status, so
// none stays behind as a zombie of the host. Message thread only; goes with JUCE's shutdown.
class RunningOpeners : private juce::Timer, public juce::DeletedAtShutdown
{
public:
    ~RunningOpeners() override
    {
        stopTimer();
        clearSingletonInstance();
    }

    void add (std::unique_ptr<juce::ChildProcess> child, std::function<void()> onFailure)
    {
        reap();
        children.push_back ({ std::move (child), std::move (onFailure) });
        startTimer (250);
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (RunningOpeners)

private:
    struct Opener
    {
        std::unique_ptr<juce::ChildProcess> child;
        std::function<void()> onFailure;
    };

    void timerCallback() override
    {
        reap();

        if (children.empty())
            stopTimer();
    }

    void reap()
    {
        std::vector<std::function<void()>> failures;

        for (auto it = children.begin(); it != children.end();)
        {
            if (it->child->isRunning())
            {
                ++it;
                continue;
            }
            // xdg-open exits non-zero when nothing on the desktop could open the target.
            if (it->child->getExitCode() != 0 && it->onFailure)
                failures.push_back (std::move (it->onFailure));
            it = children.erase (it);
        }

        // Told once the list is settled: a message box may start another opener.
        for (auto& failure : failures)
            failure();
    }

    std::vector<Opener> children;
};

JUCE_IMPLEMENT_SINGLETON (RunningOpeners)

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
// unreadable set when it printed a path that is not UTF-8 (which juce::String can't hold).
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

    return juce::File (juce::String::fromUTF8 (output.data(), (int) output.size()));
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

// zenity or kdialog, run by hand rather than through juce::FileChooser: that one moves the
// host's working directory, reads the chosen path straight into a juce::String, and leaves a
// zombie whenever it is closed early.
class ProgramChooser final : public FolderChooser, private juce::Timer
{
public:
    static std::unique_ptr<ProgramChooser> start (const juce::File& program, const FolderRequest& request,
                                                  std::function<void (const juce::File&)> onResult)
    {
        const auto folder = chooserStartFolder (request.startFolder);
        std::vector<std::string> args { program.getFullPathName().toStdString() };

        if (program.getFileName() == "kdialog")
        {
            args.push_back ("--title=" + request.title.toStdString());
            if (const auto id = parentWindowId (request.associated); id != 0)
            {
                args.push_back ("--attach");
                args.push_back (std::to_string (id));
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
        std::vector<std::string> environment;
        for (auto** e = environ; e != nullptr && *e != nullptr; ++e)
            if (std::strncmp (*e, "WINDOWID=", 9) != 0)
                environment.emplace_back (*e);
        if (const auto id = parentWindowId (request.associated); id != 0)
            environment.push_back ("WINDOWID=" + std::to_string (id));

        auto chooser = std::unique_ptr<ProgramChooser> (new ProgramChooser (request.associated, std::move (onResult)));
        if (! chooser->spawn (args, environment, folder.getFullPathName().toStdString()))
            return {};
        return chooser;
    }

    ~ProgramChooser() override
    {
        stopTimer();

        if (pid > 0)
        {
            kill (pid, SIGKILL);
            while (waitpid (pid, nullptr, 0) < 0 && errno == EINTR) {}
        }
        if (fd >= 0)
            close (fd);
    }

    bool isOpen() const override { return pid > 0; }
    void toFront() override {} // the program's window is the desktop's to raise

private:
    ProgramChooser (juce::Component* a, std::function<void (const juce::File&)> r)
        : associated (a), onResult (std::move (r))
    {
    }

    bool spawn (const std::vector<std::string>& args, const std::vector<std::string>& environment,
                const std::string& folder)
    {
        int pipeEnds[2];
        if (pipe2 (pipeEnds, O_CLOEXEC) != 0)
            return false;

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

        // Started in the start folder, as choosers expect, with the host's own folder untouched.
        posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addchdir_np (&actions, folder.c_str());

        // A host may block or ignore signals; the chooser gets the defaults.
        sigset_t none, defaults;
        sigemptyset (&none);
        sigemptyset (&defaults);
        sigaddset (&defaults, SIGPIPE);
        sigaddset (&defaults, SIGINT);
        sigaddset (&defaults, SIGTERM);
        posix_spawnattr_setsigmask (&attributes, &none);
        posix_spawnattr_setsigdefault (&attributes, &defaults);
        posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        pid_t child = 0;
        const auto started = posix_spawn (&child, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0;

        posix_spawn_file_actions_destroy (&actions);
        posix_spawnattr_destroy (&attributes);
        close (pipeEnds[1]);

        if (! started)
        {
            close (pipeEnds[0]);
            return false;
        }

        pid = child;
        fd = pipeEnds[0];
        fcntl (fd, F_SETFL, fcntl (fd, F_GETFL) | O_NONBLOCK);
        startTimer (100);
        return true;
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

        int status = 0;
        const auto done = waitpid (pid, &status, WNOHANG);
        const auto waitError = done < 0 ? errno : 0;
        if (done == 0 || waitError == EINTR)
            return;

        stopTimer();
        pid = 0;
        drain();
        close (fd);
        fd = -1;

        // zenity and kdialog exit 0 with the path; anything else is a cancel. A host that
        // ignores SIGCHLD has the child reaped for it: then only what it printed tells.
        const auto succeeded = done > 0 ? WIFEXITED (status) && WEXITSTATUS (status) == 0 : waitError == ECHILD;
        bool unreadable = false;
        const auto chosen = succeeded && output.size() < maxOutput ? chosenPath (output, unreadable) : juce::File();

        if (unreadable)
            windowServices().showMessageBox (okBoxOptions (unreadableFolderMessage (readableText (output).trimEnd()),
                                                           associated),
                                             nullptr);

        // Last: the callback may replace this chooser.
        if (auto call = std::move (onResult))
            call (chosen);
    }

    static constexpr size_t maxOutput = 64 * 1024;
    juce::Component* associated;
    std::function<void (const juce::File&)> onResult;
    pid_t pid = 0;
    int fd = -1;
    std::string output;
};

// The instrument's own browser, owned while it is open and after.
class BrowserChooser final : public FolderChooser
{
public:
    explicit BrowserChooser (std::unique_ptr<FolderBrowser> b) : browser (std::move (b)) {}

    bool isOpen() const override { return browser->isOpen(); }
    void toFront() override
    {
        if (browser->isOnDesktop())
            browser->toFront (true);
    }

private:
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

    auto child = std::make_unique<juce::ChildProcess>();

    if (! child->start (juce::StringArray { opener.getFullPathName(), target }, 0))
        return false;

    RunningOpeners::getInstance()->add (std::move (child), std::move (onFailure));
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

    if (const auto program = chooserProgram(); program != juce::File())
    {
        if (auto chooser = ProgramChooser::start (program, request, onResult))
        {
            holder = std::move (chooser);
            return;
        }
    }

    // No chooser program (or it couldn't start): the instrument's own browser, which lists
    // folders without going through JUCE's directory iterator.
    auto browser = std::make_unique<FolderBrowser> (request.title, request.startFolder, request.scale, std::move (onResult));
    if (request.associated != nullptr)
        browser->setLookAndFeel (&request.associated->getLookAndFeel());
    windowServices().showFolderBrowser (*browser, request);
    holder = std::make_unique<BrowserChooser> (std::move (browser));
}
}
