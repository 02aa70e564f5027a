#include "ProgramRun.h"
#include "support/NoSkips.h"
#include "support/ShellSandbox.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
std::atomic<int> xErrors { 0 };

// Without a window manager the first desktop window raises a BadAtom error; JUCE sets no
// handler outside an application object, and Xlib's own ends the process.
bool installXErrorHandler()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    auto* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    auto* set = library != nullptr ? reinterpret_cast<SetHandler> (dlsym (library, "XSetErrorHandler")) : nullptr;

    if (set == nullptr)
        return false;

    set ([] (void*, void*) -> int { ++xErrors; return 0; });
    return true;
}
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    test::failSkipsWhenAsked();
    [[maybe_unused]] const auto sandbox = &test::shellSandbox;

    if (testing::GTEST_FLAG (list_tests))
        return RUN_ALL_TESTS();

    // The server's log goes in a folder of this process's own, never a name another process
    // could take first; the folder goes with everything in it when the tests end.
    const test::ScratchFolder logFolder ("ztr-window");
    if (! logFolder.get().isDirectory())
    {
        std::fprintf (stderr, "no temporary folder could be made\n");
        return 1;
    }

    const auto log = logFolder / "xvfb.log";
    test::VirtualDisplay display (log);

    if (! display.isRunning())
    {
        std::fprintf (stderr, "Xvfb did not start:\n%s\n", log.loadFileAsString().toRawUTF8());
        return 1;
    }

    log.deleteFile();
    setenv ("DISPLAY", display.displayName().toRawUTF8(), 1);

    if (! installXErrorHandler())
    {
        std::fprintf (stderr, "libX11 not found\n");
        return 1;
    }

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
