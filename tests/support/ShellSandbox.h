#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace test
{
// Every test run keeps the platform's shell folders (application data, Music, Documents,
// Desktop, profile) inside one temporary folder, set up before the first test and removed
// after the last, so no test reaches the real home folder. This is that folder.
juce::File shellSandbox();

// Points the shell folders at a fresh empty folder of their own for one test, and back at
// the sandbox afterwards.
class ScopedShellFolders
{
public:
    ScopedShellFolders();
    ~ScopedShellFolders();

    const juce::File& base() const noexcept { return folder; }
    juce::File music() const;
    juce::File roamingAppData() const;
    juce::File commonAppData() const;

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (ScopedShellFolders)
};
}
