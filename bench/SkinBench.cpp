// What the skins cost the editor:
//   - one full frame (every view of the canvas: background, panels, labels, light, screen,
//     16 pads, 11 buttons, 2 knobs) at scale 1 and at the LARGE window scale (2.5), for the
//     pixel skin and every registered pack skin; target under 4 ms at LARGE;
//   - constructing PackSkins with all its images (once per editor window); target under 50 ms.
//
//   bench_SkinBench
#include "support/SkinScenes.h"
#include "ui/skins/PackSkins.h"

#include "BenchSupport.h"

#include <memory>

#include <benchmark/benchmark.h>

namespace
{
// Made in main, once JUCE runs, and gone before it stops.
std::unique_ptr<ui::PackSkins> skins;

ui::Skin* skinNamed (const juce::String& id)
{
    return id == "pixel" ? &skins->fallbackSkin() : skins->skinFor (id);
}

void fullFrame (benchmark::State& state, juce::String id, float scale)
{
    auto* skin = skinNamed (id);
    test::CanvasScene scene;
    juce::Image frame (juce::Image::ARGB, juce::roundToInt (580 * scale), juce::roundToInt (360 * scale), true);

    // Once outside the timing: first-use caches (glyphs, fonts, grain tiles) are not per frame.
    {
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (scale));
        scene.paint (*skin, g);
    }

    for (auto _ : state)
    {
        const auto start = bench::threadSeconds();
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (scale));
        scene.paint (*skin, g);
        state.SetIterationTime (bench::threadSeconds() - start);
    }
}

void construct (benchmark::State& state)
{
    // Registered last: the shared skins are done with, and would keep every image decoded.
    skins.reset();

    for (auto _ : state)
    {
        // Decoded images would otherwise stay in JUCE's image cache from the last round.
        juce::ImageCache::releaseUnusedImages();
        // Wall time: the pictures are decoded on several threads.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        {
            ui::PackSkins made;
            benchmark::DoNotOptimize (&made);
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }
    }
}
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    skins = std::make_unique<ui::PackSkins>();

    juce::StringArray ids ("pixel");
    ids.addArray (skins->packIds());
    for (const auto& id : ids)
        for (auto [label, scale] : { std::pair { "x1", 1.0f }, std::pair { "LARGE", 2.5f } })
            benchmark::RegisterBenchmark (("FullFrame/" + id + "/" + label).toRawUTF8(), fullFrame, id, scale)
                ->Unit (benchmark::kMillisecond)
                ->UseManualTime();
    benchmark::RegisterBenchmark ("PackSkinsConstruction", construct)
        ->Unit (benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations (bench::iterations (20));

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    skins.reset();
    return 0;
}
