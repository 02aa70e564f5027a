// The message thread switches packs, commits kits and saves and restores state while the
// audio thread plays and the loader and analyser work: run under ThreadSanitizer in CI.
#include "core/PluginProcessor.h"
#include "support/DemoPack.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"

#include <gtest/gtest.h>

#include <thread>

// Two threads share one processor: the spawned one plays blocks, while this one does what the
// message thread would do. Few results are checked, because the point is that the calls overlap.
TEST (ProcessorThreads, SwitchingCommittingAndStateWhileAudioRuns)
{
    test::ScopedShellFolders shell;
    const auto vol8 = test::writeDemoPack (shell.music());
    test::addSounds (shell.music().getChildFile ("Norvik Vol 3"), { "Kicks/Kick A.wav", "Snares/Snare A.wav", "Hats/Open Hat A.wav" });

    PluginProcessor processor (vol8);
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2 * (numPads + 1), 256);
        juce::MidiBuffer midi;
        // Reserved up front, so adding a note doesn't allocate inside the audio loop.
        midi.ensureSize (1024);

        for (int n = 0; ! stop.load(); ++n)
        {
            midi.clear();
            // Notes step through the 32 pads and offsets through 0..199, inside the 256-sample
            // block.
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + n % 32, (juce::uint8) 100), n % 200);
            if (n % 17 == 0)
                processor.getPadActivity().triggers[(size_t) (n % numPads)].store (1.0f);

            processor.processBlock (buffer, midi);
            ++blocks;
            // Far shorter than the 5.3 ms a block lasts at 48 kHz, which packs more overlaps into
            // the run.
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    auto& model = processor.getKitModel();
    auto* soft = processor.getParameterTree().getParameter ("soft_level");

    for (int round = 0; round < 12; ++round)
    {
        model.shuffleKit();
        model.shufflePad (round % numPads);
        model.setLocked (round % numPads, round % 2 == 0);
        model.undo();
        soft->setValueNotifyingHost ((float) (round % 4) / 3.0f);

        juce::MemoryBlock state;
        // Saved before the pack switch and restored after it, so each restore lands on a pack
        // change just made.
        processor.getStateInformation (state);

        EXPECT_TRUE (processor.selectPack (round % 2 == 0 ? "vol3" : "vol8"));
        processor.setStateInformation (state.getData(), (int) state.getSize());

        if (round % 4 == 3)
            processor.useVol8Folder (vol8);

        processor.packChoices();
        // The result is dropped: what counts is reading the loader while it works.
        processor.getLoader().getPadWaveform (round % numPads);
    }

    stop = true;
    // The thread uses locals by reference, so it must end before they are destroyed.
    audio.join();
    EXPECT_GT (blocks.load(), 0);
}
