// The host test program. Every run gets a home folder of its own, so the plug-in never sees
// the real user's packs or settings:
//   --bundle=<ZTR-1.vst3>     the bundle under test
//   --demo-tool=<program>     writes the packs of the scenario
//   --scenario=none|vol8|starter
#include "HostSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    juce::String tool, scenario = "none";

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const auto value = arg.fromFirstOccurrenceOf ("=", false, false);

        if (arg.startsWith ("--bundle="))    host::bundlePath() = value;
        if (arg.startsWith ("--demo-tool=")) tool = value;
        if (arg.startsWith ("--scenario="))  scenario = value;
    }

    char pattern[] = "/tmp/ztr1-host-XXXXXX";
    const juce::File home (juce::String (mkdtemp (pattern)));
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_MUSIC_DIR");

    // With DISPLAY unset JUCE tries ":0", which may be the Xvfb of a test running beside this
    // one and vanish mid-test. No display is needed here: name one that no server takes.
    setenv ("DISPLAY", ":59999", 0);

    int result = 1;
    {
        juce::ScopedJuceInitialiser_GUI juce;

        if (scenario != "none")
        {
            juce::StringArray command { tool, home.getChildFile ("Music").getFullPathName() };
            if (scenario == "starter")
                command.add ("--starter");

            juce::ChildProcess child;
            if (! child.start (command) || ! child.waitForProcessToFinish (60000) || child.getExitCode() != 0)
            {
                std::cerr << "could not write the packs of scenario " << scenario << "\n";
                home.deleteRecursively (false);
                return 1;
            }
        }

        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively (false);
    return result;
}
