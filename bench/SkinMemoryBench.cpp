// What the skins' caches keep (figures, not timings): the resident memory of an editor open at
// LARGE, fresh in a skin, and again after it has shown every pack's skin at every window size
// with each pad selected in turn and come back; for Vol. 4, Vol. 5 and the pixel skin. Freed
// heap is handed back to the system before each reading, and one round goes before the first
// so that what the process loads once for good is in both. Target: under 10 MiB between them.
//
//   bench_SkinMemoryBench
#include "support/DemoPack.h"
#include "support/EditorSupport.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <utility>

namespace
{
double residentMiB()
{
    malloc_trim (0);
    juce::StringArray statm;
    statm.addTokens (juce::File ("/proc/self/statm").loadFileAsString(), " ", "");
    return (double) statm[1].getLargeIntValue() * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
}

struct Packs
{
    test::EditorRig rig;
    juce::File vol8 { rig.processor->getPack().folder() };
    std::map<juce::String, juce::File> written;
    juce::StringArray ids { "vol8" };
    juce::Array<int> shownPads;
    bool warmedUp = false;

    Packs()
    {
        ids.addArray (rig.open().skins->packIds());
        rig.close();
        // Each pad in a smoke run would only make it slow.
        for (int pad = 0; pad < numPads; pad += bench::smokeRun() ? 16 : 1)
            shownPads.add (pad);
    }

    // Makes the pack of that id current, its sounds loaded.
    bool use (const juce::String& id)
    {
        if (id == "vol8")
        {
            if (! rig.processor->useVol8Folder (vol8))
                return false;
        }
        else
        {
            auto& folder = written[id];
            if (folder == juce::File())
                folder = test::writePackWithId (rig.shell.music(), id);
            if (! rig.processor->switchToPack (folder))
                return false;
        }
        rig.deliverBroadcasts();
        return rig.waitForLoader();
    }

    static void paintWindow (test::EditorAccess& editor)
    {
        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }

    // Every skin at every size with each pad selected in turn, then back in the first at LARGE.
    bool visitEverySkin (test::EditorAccess& editor, const juce::String& first)
    {
        for (const auto& id : ids)
        {
            if (! use (id))
                return false;
            for (int size = 0; size < 3; ++size)
            {
                editor.setWindowSize (size);
                for (auto pad : shownPads)
                {
                    editor.selectBank (pad / 16);
                    editor.selectPad (pad);
                    paintWindow (editor);
                }
            }
        }
        if (! use (first))
            return false;
        editor.setWindowSize (2);
        paintWindow (editor);
        return true;
    }
};

// Made in main, once JUCE runs, and gone before it stops.
std::unique_ptr<Packs> packs;

void keptAfterVisits (benchmark::State& state, juce::String first)
{
    auto& p = *packs;

    // What the process keeps of its first visits (fonts, glyphs, grain tiles) is the program's,
    // not the skins': one round beforehand, so the first figure holds none of it.
    if (! std::exchange (p.warmedUp, true) && ! p.visitEverySkin (p.rig.open(), first))
        return state.SkipWithError ("a pack could not be made current");
    p.rig.close();

    for (auto _ : state)
    {
        if (! p.use (first))
            return state.SkipWithError ("the pack could not be made current");
        auto& editor = p.rig.open();
        editor.setWindowSize (2);
        Packs::paintWindow (editor);
        const auto fresh = residentMiB();

        const auto start = bench::threadSeconds();
        if (! p.visitEverySkin (editor, first))
            return state.SkipWithError ("a pack could not be made current");
        const auto visited = residentMiB();
        state.SetIterationTime (bench::threadSeconds() - start);

        state.counters["fresh_MiB"] = fresh;
        state.counters["visited_MiB"] = visited;
        state.counters["kept_MiB"] = visited - fresh;
        p.rig.close();
    }
}
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    packs = std::make_unique<Packs>();
    for (auto [label, id] : { std::pair { "vol4", "vol4" }, std::pair { "vol5", "vol5" }, std::pair { "pixel", "vol8" } })
        benchmark::RegisterBenchmark ((juce::String ("KeptAfterVisitingEverySkin/") + label).toRawUTF8(), keptAfterVisits, juce::String (id))
            ->Unit (benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations (1);

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    packs.reset();
    return 0;
}
