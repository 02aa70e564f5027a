#pragma once

#include "support/TestSupport.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

// Stand-in desktop programs (xdg-open, zenity, kdialog) for one test, and a look at the
// processes this test process has started.
namespace test
{
// Puts a folder of stand-in programs first on PATH for its lifetime.
class FakePrograms
{
public:
    FakePrograms()
        : previousPath (juce::SystemStats::getEnvironmentVariable ("PATH", {}))
    {
        setenv ("PATH", (folder.get().getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
    }

    ~FakePrograms() { setenv ("PATH", previousPath.toRawUTF8(), 1); }

    // A shell script of that name.
    void add (const juce::String& name, const juce::String& script) const
    {
        const auto file = folder / name;
        ASSERT_TRUE (file.replaceWithText ("#!/bin/sh\n" + script + "\n", false, false, "\n"));
        ASSERT_TRUE (file.setExecutePermission (true));
    }

    juce::File file (const juce::String& name) const { return folder / name; }

    // Only the stand-ins: nothing of the system is found.
    void hideSystemPrograms() const { setenv ("PATH", folder.get().getFullPathName().toRawUTF8(), 1); }

private:
    TempFolder folder;
    juce::String previousPath;
};

// The children of this process, running or finished but never waited for ("Z").
struct ChildStates
{
    int running = 0;
    int zombies = 0;
    int total() const { return running + zombies; }
};

// The children of this process, each with its state letter ("R", "S", "Z", ...).
inline std::vector<std::pair<pid_t, juce::String>> childrenWithStates()
{
    std::vector<std::pair<pid_t, juce::String>> children;

    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const auto stat = entry.getChildFile ("stat").loadFileAsString();
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), " ", {});

        if (fields.size() > 1 && fields[1].getIntValue() == (int) getpid())
            children.emplace_back ((pid_t) entry.getFileName().getIntValue(), fields[0]);
    }

    return children;
}

inline ChildStates childProcesses()
{
    ChildStates states;
    for (const auto& [pid, state] : childrenWithStates())
        ++(state == "Z" ? states.zombies : states.running);
    return states;
}
}
