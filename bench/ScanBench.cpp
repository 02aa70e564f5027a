// Cost of walking pack folders, each beside a bare recursive listing of the same tree in the
// same run (the floor for any walk over it). Warm cache: every tree is listed before timing.
//
//   bench_ScanBench
//
// Trees: a pack of 20,000 sound files in 1,000 folders for scanPack, and 3,000 folders
// without a Vol. 8 sounds folder for locateVol8Folder, so the search examines all of them.
// The summary prints each walk (fastest of 5 repetitions) as a multiple of its bare listing,
// then the same from walk and listing timed alternately (the steadier figure on a busy machine).

#include "core/Platform.h"
#include "library/PackScan.h"
#include "library/Vol8Folder.h"
#include "support/TestSupport.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <map>

namespace
{
const char* const leafNames[] { "Kicks", "Snares & Claps", "Hi Hats", "Percussion", "Foley", "FX", "One Shots",
                                "Misc", "Drums", "Vocals", "Extras", "Tops", "Toms", "Claps", "Sound FX",
                                "Perc Loops Free", "Textures", "Kick Drums", "Impacts" };
const char* const fileWords[] { "Kick", "Snare", "Closed Hat", "Open Hat", "Shaker", "Rim", "Riser", "Vox Chop",
                                "Texture", "Tom", "Clap", "Crash", "Thing", "Hit", "Bass Kick", "Cmaj7 Stab" };

struct Trees
{
    test::TempFolder temp;
    juce::File pack = temp / "Norvik - Drum Kit Vol. 5";
    juce::File search = temp / "Search";
    int packFiles = 0, packFolders = 0, searchFolders = 0;

    Trees()
    {
        platform::redirectShellFolders (temp / "Home");

        // 50 group folders of 20 files, each with 19 subfolders of 20 files: 1,000 folders, 20,000 files.
        const auto writeFiles = [this] (const juce::File& folder, int seed)
        {
            folder.createDirectory();
            ++packFolders;
            for (int i = 0; i < 20; ++i)
            {
                const auto name = juce::String ("Norvik V5 - ") + fileWords[(seed + i) % 16] + " " + juce::String (seed * 20 + i)
                                  + ((i % 4 == 3) ? ".aif" : ".wav");
                folder.getChildFile (name).replaceWithText ("RIFF");
                ++packFiles;
            }
        };

        for (int g = 0; g < 50; ++g)
        {
            const auto group = pack.getChildFile ("Group " + juce::String (g));
            writeFiles (group, g * 20);
            for (int l = 0; l < 19; ++l)
                writeFiles (group.getChildFile (leafNames[l]), g * 20 + l + 1);
        }

        // 3,000 folders: the root, 20 children, 149 grandchildren each, a few files here and there.
        search.createDirectory();
        ++searchFolders;
        for (int c = 0; c < 20; ++c)
        {
            const auto child = search.getChildFile ("Folder " + juce::String (c));
            child.createDirectory();
            ++searchFolders;
            for (int g = 0; g < 149 && searchFolders < 3000; ++g)
            {
                const auto grandChild = child.getChildFile ("Inner " + juce::String (g));
                grandChild.createDirectory();
                ++searchFolders;
                if (g % 10 == 0)
                    grandChild.getChildFile ("Kicks").replaceWithText ("a file, not a category folder");
            }
        }
    }

    ~Trees() { platform::redirectShellFolders ({}); }
};

Trees& trees()
{
    static Trees t;
    return t;
}

int bareListing (const juce::File& folder)
{
    int entries = 0;
    for (const auto& entry : platform::listFolder (folder))
    {
        ++entries;
        if (entry.kind == platform::EntryKind::folder)
            entries += bareListing (folder.getChildFile (entry.name));
    }
    return entries;
}

// The same walk that also forms every entry's full path, as any walk that reports files must.
int listingWithPaths (const juce::String& folder, juce::StringArray& paths)
{
    int entries = 0;
    for (const auto& entry : platform::listFolder (juce::File (folder)))
    {
        ++entries;
        paths.add (folder + "/" + entry.name);
        if (entry.kind == platform::EntryKind::folder)
            entries += listingWithPaths (paths.strings.getLast(), paths);
    }
    return entries;
}

void BM_PackListingWithPaths (benchmark::State& state)
{
    const auto& t = trees();
    for (auto _ : state)
    {
        juce::StringArray paths;
        benchmark::DoNotOptimize (listingWithPaths (t.pack.getFullPathName(), paths));
    }
}

// JUCE's own recursive listing, for reference: it asks the file system about every entry.
void BM_JucePackListing (benchmark::State& state)
{
    const auto& t = trees();
    for (auto _ : state)
        benchmark::DoNotOptimize (t.pack.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                         juce::File::FollowSymlinks::no).size());
}

void BM_BarePackListing (benchmark::State& state)
{
    const auto& t = trees();
    for (auto _ : state)
        benchmark::DoNotOptimize (bareListing (t.pack));
    state.counters["entries"] = bareListing (t.pack);
}

void BM_ScanPack (benchmark::State& state)
{
    const auto& t = trees();
    size_t sounds = 0;
    for (auto _ : state)
    {
        const auto scan = library::scanPack (t.pack.getFullPathName());
        sounds = scan.sounds.size();
        benchmark::DoNotOptimize (sounds);
    }
    state.counters["sounds"] = (double) sounds;
}

void BM_BareSearchListing (benchmark::State& state)
{
    const auto& t = trees();
    for (auto _ : state)
        benchmark::DoNotOptimize (bareListing (t.search));
    state.counters["entries"] = bareListing (t.search);
}

void BM_LocateVol8Folder (benchmark::State& state)
{
    const auto& t = trees();
    for (auto _ : state)
        benchmark::DoNotOptimize (library::locateVol8Folder ({}, { t.search }));
}

BENCHMARK (BM_BarePackListing)->Unit (benchmark::kMillisecond)->Repetitions (bench::repetitions (5));
BENCHMARK (BM_PackListingWithPaths)->Unit (benchmark::kMillisecond)->Repetitions (bench::repetitions (5));
BENCHMARK (BM_JucePackListing)->Unit (benchmark::kMillisecond)->Repetitions (bench::repetitions (3));
BENCHMARK (BM_ScanPack)->Unit (benchmark::kMillisecond)->Repetitions (bench::repetitions (5));
BENCHMARK (BM_BareSearchListing)->Unit (benchmark::kMillisecond)->Repetitions (bench::repetitions (5));
BENCHMARK (BM_LocateVol8Folder)->Unit (benchmark::kMillisecond)->Repetitions (bench::repetitions (5));

// Prints as usual, then each walk beside its floor.
struct RatioReporter : benchmark::ConsoleReporter
{
    std::map<std::string, double> seconds;

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        // The fastest repetition: the others lost time to whatever else the machine was doing.
        for (const auto& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;

            const auto name = run.run_name.function_name;
            const auto t = run.real_accumulated_time / (double) run.iterations;
            if (seconds.count (name) == 0 || t < seconds[name])
                seconds[name] = t;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto line = [this] (const char* what, const char* walk, const char* floor, const char* floorName, double target)
        {
            if (seconds.count (walk) == 0 || seconds.count (floor) == 0)
                return;
            const auto ratio = seconds[walk] / seconds[floor];
            std::printf ("%-18s %8.2f ms   %-24s %8.2f ms   ratio %.2fx%s\n", what, seconds[walk] * 1000.0, floorName,
                         seconds[floor] * 1000.0, ratio,
                         target > 0 ? (ratio <= target ? "   (target 1.5x: met)" : "   (target 1.5x: missed)") : "");
        };

        std::printf ("\nPack of %d files in %d folders; search tree of %d folders.\n", trees().packFiles,
                     trees().packFolders, trees().searchFolders);
        line ("scanPack", "BM_ScanPack", "BM_BarePackListing", "bare listing", 1.5);
        line ("scanPack", "BM_ScanPack", "BM_PackListingWithPaths", "listing with full paths", 0.0);
        line ("scanPack", "BM_ScanPack", "BM_JucePackListing", "JUCE findChildFiles", 0.0);
        line ("locateVol8Folder", "BM_LocateVol8Folder", "BM_BareSearchListing", "bare listing", 0.0);
    }
};
}

// Walk and floor timed alternately, 15 rounds, fastest of each: both see the same load, which
// on a busy machine moves either one by tens of percent between separate runs.
template <typename Walk, typename Floor>
void printPaired (const char* what, Walk&& walk, Floor&& floor, double target)
{
    const auto seconds = [] (auto&& f)
    {
        const auto start = juce::Time::getHighResolutionTicks();
        f();
        return juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);
    };

    double bestWalk = 1.0e9, bestFloor = 1.0e9;
    for (int round = 0; round < (bench::smokeRun() ? 1 : 15); ++round)
    {
        bestFloor = std::min (bestFloor, seconds (floor));
        bestWalk = std::min (bestWalk, seconds (walk));
    }

    const auto ratio = bestWalk / bestFloor;
    std::printf ("paired: %-18s %8.2f ms   bare listing %8.2f ms   ratio %.2fx%s\n", what, bestWalk * 1000.0,
                 bestFloor * 1000.0, ratio,
                 target > 0 ? (ratio <= target ? "   (target 1.5x: met)" : "   (target 1.5x: missed)") : "");
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    // Build the trees and warm the cache before anything is timed.
    bareListing (trees().pack);
    bareListing (trees().search);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();

    const auto& t = trees();
    printPaired ("scanPack", [&] { benchmark::DoNotOptimize (library::scanPack (t.pack.getFullPathName()).sounds.size()); },
                 [&] { benchmark::DoNotOptimize (bareListing (t.pack)); }, 1.5);
    printPaired ("locateVol8Folder", [&] { benchmark::DoNotOptimize (library::locateVol8Folder ({}, { t.search })); },
                 [&] { benchmark::DoNotOptimize (bareListing (t.search)); }, 0.0);
    return 0;
}
