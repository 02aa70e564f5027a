#include "support/ShellSandbox.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // Keeps every shell folder (and so the data folder and the default pack roots) inside a
    // temporary sandbox for the whole run, whichever tests this program holds.
    [[maybe_unused]] const auto sandbox = &test::shellSandbox;

    // With DISPLAY unset JUCE tries ":0", which may be the Xvfb of a test running beside this
    // one and vanish mid-test. These tests need no display: name one that no server takes.
    setenv ("DISPLAY", ":59999", 0);

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
