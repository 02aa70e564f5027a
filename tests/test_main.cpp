#include "support/NoSkips.h"
#include "support/ShellSandbox.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    test::failSkipsWhenAsked();

    // Keeps every shell folder (and so the data folder and the default pack roots) inside a
    // temporary sandbox for the whole run, whichever tests this program holds.
    [[maybe_unused]] const auto sandbox = &test::shellSandbox;

    // These tests need no display, and must not draw on a developer's screen or on the Xvfb of
    // a test running beside them (JUCE tries ":0" with DISPLAY unset): whatever DISPLAY says,
    // name one that no server takes.
    setenv ("DISPLAY", ":59999", 1);

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
