// The host test program. Every run gets a home folder of its own, so the plug-in never sees
// the real user's packs or settings:
//   --bundle=<ZTR-1.vst3>     the bundle under test
//   --demo-tool=<program>     writes the packs the selected tests need
// The packs, and whether a private X server runs for the editor, follow from the suites that
// --gtest_filter selects (the table below); tests needing different packs run apart.
#include "HostSupport.h"
#include "standalone/ProgramRun.h"
#include "standalone/XScreen.h"
#include "support/NoSkips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

namespace
{
// The packs each suite's tests find in their home folder (none; vol8; starter; vols: Vol. 1,
// 2 and 3 beside Vol. 8), and whether they open windows. ctest runs every test of this
// program on its own; one whose suite is missing here fails, so no suite is built and never run.
struct Suite
{
    const char* name;
    const char* packs;
    bool windows;
};

const Suite suites[] {
    { "Vst3Bundle",             "none",    false },
    { "Vst3Host",               "none",    false },
    { "Vol8Host",               "vol8",    false },
    { "Vol8HostOnAStrangeDisk", "vol8",    false },
    { "Vol8HostKits",           "vol8",    false },
    { "StarterHost",            "starter", false },
    { "EditorHost",             "vol8",    true },
    // A state naming an installed pack (Vol. 1 to 3 here, the others written by the test),
    // and the starter fallback.
    { "SkinHost",               "vols",    true },
    { "StarterSkinHost",        "starter", true },
};

bool matchesAny (const juce::String& name, const juce::StringArray& patterns)
{
    return std::any_of (patterns.begin(), patterns.end(), [&] (const auto& p) { return name.matchesWildcard (p, false); });
}

// The suites of the tests that --gtest_filter selects, read the way gtest reads it: patterns
// joined by ':', the negative ones after a '-'.
std::set<std::string> selectedSuites()
{
    const juce::String filter (testing::GTEST_FLAG (filter).c_str());
    auto positive = juce::StringArray::fromTokens (filter.upToFirstOccurrenceOf ("-", false, false), ":", {});
    const auto negative = juce::StringArray::fromTokens (filter.fromFirstOccurrenceOf ("-", false, false), ":", {});
    positive.removeEmptyStrings();
    if (positive.isEmpty())
        positive.add ("*");

    std::set<std::string> names;
    const auto& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i)
    {
        const auto& suite = *unit.GetTestSuite (i);
        for (int j = 0; j < suite.total_test_count(); ++j)
        {
            const juce::String name (suite.GetTestInfo (j)->name());
            const auto full = juce::String (suite.name()) + "." + name;
            const auto disabled = full.startsWith ("DISABLED_") || name.startsWith ("DISABLED_");
            if ((! disabled || testing::GTEST_FLAG (also_run_disabled_tests))
                && matchesAny (full, positive) && ! matchesAny (full, negative))
                names.insert (suite.name());
        }
    }
    return names;
}
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    test::failSkipsWhenAsked();

    if (testing::GTEST_FLAG (list_tests))
        return RUN_ALL_TESTS();

    juce::String tool;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const auto value = arg.fromFirstOccurrenceOf ("=", false, false);

        if (arg.startsWith ("--bundle="))    host::bundlePath() = value;
        if (arg.startsWith ("--demo-tool=")) tool = value;
    }

    juce::String scenario = "none", scenarioSuite;
    bool xvfb = false;

    for (const auto& name : selectedSuites())
    {
        const auto* suite = std::find_if (std::begin (suites), std::end (suites), [&] (auto& s) { return name == s.name; });
        if (suite == std::end (suites))
        {
            std::cerr << "suite " << name << " has no packs: give it its row in the table in HostMain.cpp\n";
            return 1;
        }
        if (scenarioSuite.isNotEmpty() && scenario != suite->packs)
        {
            std::cerr << name << " needs the packs \"" << suite->packs << "\" and " << scenarioSuite << " the packs \""
                      << scenario << "\": run them apart (--gtest_filter)\n";
            return 1;
        }
        scenario = suite->packs;
        scenarioSuite = name;
        xvfb = xvfb || suite->windows;
    }

    char pattern[] = "/tmp/ztr1-host-XXXXXX";
    const juce::File home (juce::String (mkdtemp (pattern)));
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_MUSIC_DIR");

    // With DISPLAY unset JUCE tries ":0", which may be the Xvfb of a test running beside this
    // one and vanish mid-test. Without windows no display is needed: name one that no server takes.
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
