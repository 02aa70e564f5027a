// The editor's cost as a host sees it:
//   - constructing and destroying the editor, with every skin;
//   - a full repaint of the window at SMALL and LARGE;
//   - one 33 ms tick when nothing changes, and while all 32 pads are played every 50 ms,
//     each with the painting of what the tick asked to repaint.
//
//   bench_EditorBench
#include "support/EditorSupport.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
// Shared by every benchmark here and built on first use, not as a global, so that it comes to life
// inside runAll once JUCE is initialised. Each benchmark calls it before its timed loop, which
// keeps the set-up and the wait for the loader out of the figures.
test::EditorRig& rig()
{
    static test::EditorRig r;
    static const bool loaded = r.waitForLoader();
    juce::ignoreUnused (loaded);
    return r;
}

// The reported time comes from threadSeconds; wall_ms is the mean elapsed time of one open and
// close, which also counts any waiting.
void openAndClose (benchmark::State& state)
{
    auto& r = rig();
    double wall = 0.0;
    for (auto _ : state)
    {
        const auto start = bench::threadSeconds();
        const auto wallStart = juce::Time::getMillisecondCounterHiRes();
        r.open();
        r.close();
        wall += juce::Time::getMillisecondCounterHiRes() - wallStart;
        state.SetIterationTime (bench::threadSeconds() - start);
    }
    state.counters["wall_ms"] = wall / (double) juce::jmax ((benchmark::IterationCount) 1, state.iterations());
}

void fullRepaint (benchmark::State& state)
{
    auto& r = rig();
    auto& editor = r.open();
    editor.setWindowSize ((int) state.range (0));
    // Made after setWindowSize, because the image takes its dimensions from the resized editor.
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

    for (auto _ : state)
    {
        const auto start = bench::threadSeconds();
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        state.SetIterationTime (bench::threadSeconds() - start);
    }
    state.SetLabel ((juce::String (editor.getWidth()) + " x " + juce::String (editor.getHeight())).toStdString());
    editor.setWindowSize (0);
    r.close();
}

// The areas the tick asked to repaint, in editor coordinates, painted as a window would.
struct DirtyAreas
{
    // Needs an open editor: it keeps a reference to it and raw pointers to its components, so it
    // must not be used after close().
    explicit DirtyAreas (test::EditorAccess& e) : editor (e)
    {
        watch (editor.canvas);
        watch (editor.screen);
        for (auto& pad : editor.pads)
            watch (*pad);
    }

    void watch (juce::Component& c) { probes.push_back ({ &c, &test::RepaintProbe::attach (c) }); }

    // RectangleList::add clips away what the list already covers, so a pad's area inside an
    // already dirty canvas adds nothing and is not painted twice.
    juce::RectangleList<int> collect()
    {
        juce::RectangleList<int> dirty;
        for (auto& [component, probe] : probes)
        {
            if (probe->whole > 0)
                dirty.add (editor.getLocalArea (component, component->getLocalBounds()));
            for (auto& area : probe->areas)
                dirty.add (editor.getLocalArea (component, area));
            // Without this the next tick would paint these areas again.
            probe->clear();
        }
        return dirty;
    }

    int paint (juce::Image& image)
    {
        const auto dirty = collect();
        for (auto& area : dirty)
        {
            // A fresh context for each rectangle: reduceClipRegion can only narrow the clip, so a
            // shared one would shrink to the overlap of all the areas.
            juce::Graphics g (image);
            g.reduceClipRegion (area.expanded (1));
            editor.paintEntireComponent (g, true);
        }
        return dirty.getNumRectangles();
    }

    test::EditorAccess& editor;
    std::vector<std::pair<juce::Component*, test::RepaintProbe*>> probes;
};

void tick (benchmark::State& state)
{
    const auto playing = state.range (0) != 0;
    auto& r = rig();
    auto& editor = r.open();
    editor.setWindowSize ((int) state.range (1));
    DirtyAreas dirty (editor);
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    double nextHits = r.now;
    double tickSeconds = 0.0, paintSeconds = 0.0;
    int areas = 0, ticks = 0;

    for (auto _ : state)
    {
        // Hits are sent before the clock starts, so their cost is not counted. nextHits moves by a
        // fixed 50 ms, not from the current time, so late hits do not lower the rate: with ticks
        // 33 ms apart they fall at 0, 66, 132, 165 and 231 ms.
        if (playing && r.now >= nextHits)
        {
            for (int p = 0; p < numPads; ++p)
                r.hit (p);
            nextHits += 50.0;
        }

        const auto start = bench::threadSeconds();
        r.tickAt (r.now + 33.0);
        const auto ticked = bench::threadSeconds();
        areas += dirty.paint (image);
        const auto painted = bench::threadSeconds();

        tickSeconds += ticked - start;
        paintSeconds += painted - ticked;
        ++ticks;
        state.SetIterationTime (painted - start);
    }

    state.counters["tick_us"] = 1.0e6 * tickSeconds / juce::jmax (1, ticks);
    state.counters["paint_us"] = 1.0e6 * paintSeconds / juce::jmax (1, ticks);
    state.counters["areas_per_tick"] = (double) areas / juce::jmax (1, ticks);
    // Mean seconds per tick as a share of the 33 ms between ticks: 1.65 ms of ticking and painting
    // gives 5 percent.
    state.counters["core_percent"] = 100.0 * (tickSeconds + paintSeconds) / juce::jmax (1, ticks) / 0.033;
    editor.setWindowSize (0);
    r.close();
}
}

BENCHMARK (openAndClose)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (bench::iterations (20));
BENCHMARK (fullRepaint)->UseManualTime()->Unit (benchmark::kMillisecond)->Arg (0)->Arg (2)->Iterations (bench::iterations (50));
// The pairs are { playing, window size }, so idle and playing are each measured at both sizes.
BENCHMARK (tick)->UseManualTime()->Unit (benchmark::kMicrosecond)->Args ({ 0, 0 })->Args ({ 0, 2 })->Args ({ 1, 0 })->Args ({ 1, 2 })->Iterations (bench::iterations (300));

int main (int argc, char** argv)
{
    return bench::runAll (argc, argv);
}
