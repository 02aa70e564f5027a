/*
 * Keeps the platform's shell folders inside temporary folders while tests run. A global gtest
 * environment makes one folder for the whole run and redirects to it; ScopedShellFolders swaps in
 * another for its lifetime, then points back to the shared one.
 */
#include "ShellSandbox.h"

#include "TestSupport.h"
#include "core/Platform.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
juce::File& sandboxFolder()
{
    // Built on first use, so it does not depend on the order in which statics of different files
    // start.
    static juce::File folder;
    return folder;
}

struct SandboxEnvironment : testing::Environment
{
    void SetUp() override
    {
        sandboxFolder() = newTemporaryFolder ("ztr1-home");
        platform::redirectShellFolders (sandboxFolder());
    }

    void TearDown() override
    {
        // The redirect is reset before the tree goes, so it does not point at a deleted folder.
        platform::redirectShellFolders ({});
        removeTree (sandboxFolder());
    }
};

// Registered while the test program starts, before any test can ask for a shell folder.
const auto* const registered = testing::AddGlobalTestEnvironment (new SandboxEnvironment());
}

juce::File shellSandbox()
{
    return sandboxFolder();
}

ScopedShellFolders::ScopedShellFolders() : folder (newTemporaryFolder ("ztr1-shell"))
{
    platform::redirectShellFolders (folder);
}

ScopedShellFolders::~ScopedShellFolders()
{
    // Goes back to the shared sandbox, not to the previous redirect, so one scope must not be
    // nested in another.
    platform::redirectShellFolders (sandboxFolder());
    removeTree (folder);
}

juce::File ScopedShellFolders::music() const          { return platform::shellFolder (platform::ShellFolder::music); }
juce::File ScopedShellFolders::roamingAppData() const { return platform::shellFolder (platform::ShellFolder::roamingAppData); }
juce::File ScopedShellFolders::commonAppData() const  { return platform::shellFolder (platform::ShellFolder::commonAppData); }
}
