// The plug-in's editor as a host opens it: a real window on a private X server.
#include "HostSupport.h"
#include "standalone/ProgramRun.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <set>

using namespace host;

namespace
{
// Painting, timers and posted messages run only while the message loop does, so the tests must
// call this for an editor to get anything done.
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}

// Shows the host's editor window at the top left of the screen.
void show (juce::Component& window)
{
    window.setTopLeftPosition (0, 0);
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
}

// Looks at every third pixel in both directions, 290 by 180 samples for an 870 by 540 window. A
// window left blank gives 1.
int distinctColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
}

struct EditorHost : testing::Test
{
    // Loaded as the fixture is constructed, before SetUp, so each test has an instance of its own.
    std::unique_ptr<juce::AudioPluginInstance> plugin = loadPlugin();

    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, which is why the tests use the plug-in
        // without checking it again.
        ASSERT_FALSE (displayName().isEmpty()) << "run with --xvfb";
        ASSERT_NE (plugin, nullptr) << bundlePath();
        plugin->prepareToPlay (48000.0, 512);
    }
};
}

TEST_F (EditorHost, OpensAtSmallDrawsAndReopensWithTheStateUnchanged)
{
    pump (200);
    const auto before = stateOf (*plugin);

    for (int opening = 0; opening < 2; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 870);
        EXPECT_EQ (editor->getHeight(), 540);

        const auto snapshot = showAndGrab (*editor);
        ASSERT_TRUE (snapshot.isValid()) << "the window was drawn and settled in time";
        EXPECT_GT (distinctColours (snapshot), 8) << "the plug-in drew its window";

        // Kept in ZTR_SNAPSHOT_DIR when it is set.
        const auto kept = juce::SystemStats::getEnvironmentVariable ("ZTR_SNAPSHOT_DIR", {});
        const test::ScratchFolder scratch ("ztr1-host-editor");
        const auto folder = kept.isNotEmpty() ? juce::File (kept) : scratch.get();
        ASSERT_NE (folder, juce::File());
        ASSERT_TRUE (folder.createDirectory());
        const auto file = folder.getChildFile ("host-editor.png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (snapshot, out));
        out.flush();

        editor.reset();
        pump (100);
    }

    EXPECT_TRUE (stateOf (*plugin) == before) << "opening the editor changed the state";
}

TEST_F (EditorHost, OpenAndCloseAHundredTimes)
{
    const auto before = stateOf (*plugin);
    for (int i = 0; i < 100; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        show (*editor);
        pump (10);
        editor.reset();
    }
    // A timer or delayed call left behind would fire on a freed editor here (AddressSanitizer).
    // Once no editor is open the plug-in's messages run on a thread of its own, so the wait is
    // a timer started after the close, longer than any the editor starts (the search's 300 ms).
    EXPECT_TRUE (test::pumpPastTimersDueWithin (500));
    EXPECT_TRUE (stateOf (*plugin) == before);
}
