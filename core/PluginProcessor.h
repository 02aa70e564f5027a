#pragma once

#include "BlockDelay.h"
#include "DrumEngine.h"
#include "Parameters.h"
#include "Sample.h"
#include "SoftClipper.h"
#include "kit/KitLoader.h"
#include "kit/KitModel.h"
#include "library/Pack.h"
#include "library/PackCharacter.h"
#include "library/PackDiscovery.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <vector>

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
    // Hosts list the one program and validators want it named.
    const juce::String getProgramName (int) override { return getName(); }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Pack switching. Each returns false, changing nothing, when the pack or folder can't be used.
    bool selectPack (const juce::String& packId);
    bool switchToPack (const juce::File& packFolder);
    bool useVol8Folder (const juce::File& folder);
    bool applyPendingKit();

    // The pack shelf and the searches for packs.
    std::vector<library::PackChoice> packChoices();
    int countPackSounds (const juce::File& packFolder);
    bool locatePacks();
    juce::StringArray addPacksFolder (const juce::File& folder);

    // How mellow a sound is for Soft Mode shuffles; NaN with Soft Mode off or before analysis.
    float characterForSound (const juce::String& soundKey) const;

    juce::AudioProcessorValueTreeState& getParameterTree() noexcept { return parameters; }
    SampleHandOff& getHandOff() noexcept { return handOff; }
    PadActivity& getPadActivity() noexcept { return padActivity; }
    const DrumEngine& getEngine() const noexcept { return engine; }
    library::Pack& getPack() noexcept { return pack; }
    kit::KitLoader& getLoader() noexcept { return loader; }
    kit::KitModel& getKitModel() noexcept { return kitModel; }
    library::PackCharacter& getCharacter() noexcept { return character; }
    bool isHostPlaying() const noexcept { return hostPlaying.load(); }

    static BusesProperties makeBuses();
    static const juce::Identifier stateVersionId;
    static const juce::Identifier presetNameId;
    static juce::ValueTree findParamById (const juce::ValueTree& state, const juce::String& id);

private:
    struct PadParams
    {
        std::atomic<float>* level = nullptr;
        std::atomic<float>* mute = nullptr;
        std::atomic<float>* solo = nullptr;
    };

    void delayPadOutput (int pad, juce::AudioBuffer<float>& view) noexcept;
    void afterPackChange();
    void useStarterIfEmpty();

    juce::AudioProcessorValueTreeState parameters;
    std::array<PadParams, numPads> padParams {};
    std::atomic<float>* clipDrive = nullptr;
    std::atomic<float>* softLevel = nullptr; // read by the loader and the character lookup only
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

    // The kit side. packSwitchLock is the outermost lock: pack changes, then the pending kit or
    // the kit model, then the pack's or the loader's own lock.
    juce::CriticalSection packSwitchLock;
    std::map<juce::String, int> soundCountCache;
    library::Pack pack;
    kit::KitLoader loader;
    kit::KitModel kitModel { pack, loader };
    library::PackCharacter character { pack };
    juce::ValueTree pendingKit;
    juce::CriticalSection pendingKitLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
