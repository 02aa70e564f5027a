// The message thread switches packs, commits kits and saves and restores state while the
// audio thread plays and the loader and analyser work: run under ThreadSanitizer in CI.
//
// What it can catch: data races where these paths meet processBlock (under ThreadSanitizer),
// samples freed while the audio thread plays them (under AddressSanitizer), deadlocks (the
// test's time limit), and pack switches that never reach the audio. Each side observes the
// other, so the threads are known to have overlapped: the audio thread tells the two packs'
// sounds apart on the pad outputs, and every round waits until it has played the pack the round
// ended on. It does not check what the sounds should be; the other processor tests do.
#include "core/PluginProcessor.h"
#include "support/DemoPack.h"
#include "support/PackTrees.h"
#include "support/ShellSandbox.h"
#include "support/TestSupport.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Vol. 3's sounds here are flat: half a second at -0.9, which no sound of the demo pack comes
// near. The demo pack's sounds swing above +0.2, which Vol. 3's never reach.
juce::AudioBuffer<float> flatSound()
{
    juce::AudioBuffer<float> b (1, 24000);
    juce::FloatVectorOperations::fill (b.getWritePointer (0), -0.9f, b.getNumSamples());
    return b;
}

bool holdsFlatRun (const float* x, int n)
{
    int run = 0;
    for (int i = 1; i < n; ++i)
    {
        run = (x[i] < -0.3f && std::abs (x[i] - x[i - 1]) < 1.0e-3f) ? run + 1 : 0;
        if (run >= 128)
            return true;
    }
    return false;
}
}

TEST (ProcessorThreads, SwitchingCommittingAndStateWhileAudioRuns)
{
    test::ScopedShellFolders shell;
    const auto vol8 = test::writeDemoPack (shell.music());
    const auto vol3 = shell.music().getChildFile ("Norvik Vol 3");
    for (auto name : { "Kicks/Kick A.wav", "Snares/Snare A.wav", "Hats/Open Hat A.wav" })
        ASSERT_TRUE (test::writeSound (vol3.getChildFile (name), flatSound(), 48000.0));

    PluginProcessor processor (vol8);
    processor.prepareToPlay (48000.0, 256);

    // Relaxed, so that they order nothing of the processor's own for ThreadSanitizer.
    std::atomic<bool> stop { false };
    std::atomic<int> heardVol8 { 0 }, heardVol3 { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2 * (numPads + 1), 256);
        juce::MidiBuffer midi;
        midi.ensureSize (1024);

        for (int n = 0; ! stop.load (std::memory_order_relaxed); ++n)
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + n % 32, (juce::uint8) 100), n % 200);
            if (n % 17 == 0)
                processor.getPadActivity().triggers[(size_t) (n % numPads)].store (1.0f);

            processor.processBlock (buffer, midi);

            bool flat = false, swinging = false;
            for (int ch = 2; ch < buffer.getNumChannels(); ch += 2)
            {
                flat = flat || holdsFlatRun (buffer.getReadPointer (ch), buffer.getNumSamples());
                swinging = swinging || juce::FloatVectorOperations::findMaximum (buffer.getReadPointer (ch), buffer.getNumSamples()) > 0.2f;
            }
            if (flat)
                heardVol3.fetch_add (1, std::memory_order_relaxed);
            if (swinging)
                heardVol8.fetch_add (1, std::memory_order_relaxed);

            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    // Stops the audio thread however the test ends.
    struct Joiner
    {
        std::atomic<bool>& flag;
        std::thread& thread;
        ~Joiner() { flag = true; thread.join(); }
    } joiner { stop, audio };

    auto& model = processor.getKitModel();
    auto* soft = processor.getParameterTree().getParameter ("soft_level");

    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        model.shuffleKit();
        model.shufflePad (round % numPads);
        model.setLocked (round % numPads, round % 2 == 0);
        model.undo();
        soft->setValueNotifyingHost ((float) (round % 4) / 3.0f);

        juce::MemoryBlock state;
        processor.getStateInformation (state);

        // The state names the pack it was saved with and switches back to it; the round then
        // goes on in the pack it chose.
        const auto chosen = round % 2 == 0 ? "vol3" : "vol8";
        EXPECT_TRUE (processor.selectPack (chosen));
        processor.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_TRUE (processor.selectPack (chosen));

        if (round % 4 == 3)
            processor.useVol8Folder (vol8);

        processor.packChoices();
        processor.getLoader().getPadWaveform (round % numPads);

        // Once the loader has published the round's kit, the engine takes it at the start of
        // its next block and fades what it replaced within that block: the third block that
        // plays the pack after this point surely plays the new samples.
        const bool onVol3 = processor.getPack().id() == "vol3";
        EXPECT_EQ (onVol3, round % 2 == 0);
        auto& heard = onVol3 ? heardVol3 : heardVol8;
        ASSERT_TRUE (test::waitUntil ([&] { return processor.getLoader().isUpToDate(); }, 60000, 1));
        const int before = heard.load (std::memory_order_relaxed);
        ASSERT_TRUE (test::waitUntil ([&] { return heard.load (std::memory_order_relaxed) >= before + 3; }, 60000, 1))
            << "the audio thread never played the pack the round switched to";
    }
}
