#pragma once

#include "BlockDelay.h"
#include "DrumEngine.h"
#include "Parameters.h"
#include "Sample.h"
#include "SoftClipper.h"

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor : public juce::AudioProcessor
{
public:
    PluginProcessor();
    explicit PluginProcessor (const juce::File& vol8Folder);
    ~PluginProcessor() override;

    const juce::String getName() const override { return "ZTR-1"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getParameterTree() noexcept { return parameters; }
    SampleHandOff& getHandOff() noexcept { return handOff; }
    PadActivity& getPadActivity() noexcept { return padActivity; }
    const DrumEngine& getEngine() const noexcept { return engine; }
    bool isHostPlaying() const noexcept { return hostPlaying.load(); }

    static BusesProperties makeBuses();
    static const juce::Identifier stateVersionId;
    static const juce::Identifier presetNameId;

private:
    struct PadParams
    {
        std::atomic<float>* level = nullptr;
        std::atomic<float>* mute = nullptr;
        std::atomic<float>* solo = nullptr;
    };

    void delayPadOutput (int pad, juce::AudioBuffer<float>& view) noexcept;

    juce::AudioProcessorValueTreeState parameters;
    std::array<PadParams, numPads> padParams {};
    std::atomic<float>* clipDrive = nullptr;
    std::atomic<bool> hostPlaying { false };
    SampleHandOff handOff;
    PadActivity padActivity;
    DrumEngine engine { &handOff, &padActivity };
    SoftClipper clipper;
    juce::AudioBuffer<float> mix;
    std::array<juce::AudioBuffer<float>, numPads> padOutputs;
    BlockDelay padOutputDelay;

    // Samples of silence that have gone into each pad's delay since it last heard sound: once
    // the whole delay holds silence, a silent block needs no delaying.
    std::array<int, numPads> padQuietSamples {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
