// The host test program. Every run gets a home folder of its own, so the plug-in never sees
// the real user's packs or settings:
//   --bundle=<ZTR-1.vst3>     the bundle under test
//   --demo-tool=<program>     writes the packs of the scenario
//   --scenario=none|vol8|starter|vols   (vols: Vol. 1, 2 and 3 beside Vol. 8)
//   --xvfb                    runs under a private X server, for the editor
#include "HostSupport.h"
#include "standalone/ProgramRun.h"
#include "standalone/XScreen.h"
#include "support/NoSkips.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    test::failSkipsWhenAsked();

    juce::String tool, scenario = "none";
    bool xvfb = false;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const auto value = arg.fromFirstOccurrenceOf ("=", false, false);

        if (arg.startsWith ("--bundle="))    host::bundlePath() = value;
        if (arg.startsWith ("--demo-tool=")) tool = value;
        if (arg.startsWith ("--scenario="))  scenario = value;
        if (arg == "--xvfb")                 xvfb = true;
    }

    char pattern[] = "/tmp/ztr1-host-XXXXXX";
    const juce::File home (juce::String (mkdtemp (pattern)));
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_MUSIC_DIR");

    // With DISPLAY unset JUCE tries ":0", which may be the Xvfb of a test running beside this
    // one and vanish mid-test. Without --xvfb no display is needed: name one that no server takes.
    std::unique_ptr<test::VirtualDisplay> display;
    if (xvfb)
    {
        display = std::make_unique<test::VirtualDisplay> (home.getChildFile ("xvfb.log"));
        if (! display->isRunning() || ! test::installXErrorHandler())
        {
            std::cerr << "could not start Xvfb\n" << home.getChildFile ("xvfb.log").loadFileAsString() << "\n";
            home.deleteRecursively (false);
            return 1;
        }
        setenv ("DISPLAY", display->displayName().toRawUTF8(), 1);
        host::displayName() = display->displayName();
    }
    else
    {
        setenv ("DISPLAY", ":59999", 1);
    }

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

            // The demo sounds again under the names of three more volumes.
            if (scenario == "vols")
            {
                const auto music = home.getChildFile ("Music");
                for (auto* name : { "Norvik - Drum Kit Vol. 1", "Norvik - Drum Kit Vol. 2", "Norvik - Drum Kit Vol. 3" })
                    if (! music.getChildFile ("Norvik - Drum Kit Vol. 8").copyDirectoryTo (music.getChildFile (name)))
                    {
                        std::cerr << "could not write " << name << "\n";
                        home.deleteRecursively (false);
                        return 1;
                    }
            }
        }

        result = RUN_ALL_TESTS();
    }

    display.reset();
    home.deleteRecursively (false);
    return result;
}
