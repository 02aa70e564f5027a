#include "ui/SystemOpen.h"

#include "library/PackDiscovery.h"

#include <juce_events/juce_events.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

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

    void add (std::unique_ptr<juce::ChildProcess> child)
    {
        reap();
        children.push_back (std::move (child));
        startTimer (1000);
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (RunningOpeners)

private:
    void timerCallback() override
    {
        reap();

        if (children.empty())
            stopTimer();
    }

    void reap()
    {
        children.erase (std::remove_if (children.begin(), children.end(),
                                        [] (const auto& child) { return ! child->isRunning(); }),
                        children.end());
    }

    std::vector<std::unique_ptr<juce::ChildProcess>> children;
};

JUCE_IMPLEMENT_SINGLETON (RunningOpeners)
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

bool openWithDesktop (const juce::String& target)
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto opener = findProgram ("xdg-open");

    // An empty argument would be dropped from the vector, and one starting with "-" read as an option.
    if (opener == juce::File() || target.isEmpty() || target.startsWithChar ('-'))
        return false;

    auto child = std::make_unique<juce::ChildProcess>();

    if (! child->start (juce::StringArray { opener.getFullPathName(), target }, 0))
        return false;

    RunningOpeners::getInstance()->add (std::move (child));
    return true;
}

bool openLink (const juce::String& link)
{
    return library::isOpenableLink (link) && openWithDesktop (link);
}

bool openFolder (const juce::File& folder)
{
    return folder.isDirectory() && openWithDesktop (folder.getFullPathName());
}

ScopedWorkingDirectory::ScopedWorkingDirectory()
    : saved (juce::File::getCurrentWorkingDirectory())
{
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    if (saved != juce::File() && saved != juce::File::getCurrentWorkingDirectory())
        saved.setAsCurrentWorkingDirectory();
}

void launchFolderChooser (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title,
                          const juce::File& startFolder, int flags,
                          std::function<void (const juce::File&)> onResult)
{
    // zenity is started, in the start folder, before launchAsync returns.
    const ScopedWorkingDirectory keep;

    holder = std::make_unique<juce::FileChooser> (title, startFolder, juce::String());
    holder->launchAsync (flags, [onResult = std::move (onResult)] (const juce::FileChooser& chooser)
    {
        if (onResult)
            onResult (chooser.getResult());
    });
}
}
