/*
 * Connects the drum engine to the host: it defines the output buses, caches pointers to raw
 * parameter values and renders the audio. Each block first sets pad gains and choke groups, then
 * takes in new samples, plays the editor's triggers and mixes voices between MIDI events. The main
 * mix then goes through the clipper, while separate pad outputs are delayed by the clipper's
 * latency so that both stay aligned. The editor is given callbacks for playback state and pack
 * changes.
 */
#include "PluginProcessor.h"

#include "core/PackSettings.h"
#include "ui/Editor.h"

// Bus 0 is the main mix and bus p + 1 belongs to pad p; processBlock relies on this numbering.
juce::AudioProcessor::BusesProperties PluginProcessor::makeBuses()
{
    BusesProperties buses;
    buses = buses.withOutput ("Main", juce::AudioChannelSet::stereo(), true);

    for (int pad = 0; pad < numPads; ++pad)
        buses = buses.withOutput (kit::padName (pad), juce::AudioChannelSet::stereo(), true);

    return buses;
}

PluginProcessor::PluginProcessor() : PluginProcessor (packsettings::currentVol8Folder()) {}

PluginProcessor::PluginProcessor (const juce::File& vol8Folder)
    : juce::AudioProcessor (makeBuses()),
      parameters (*this, nullptr, "BrindleState", params::createLayout()),
      // The Vol. 8 folder is scanned into the pack before the loader starts and the kit model
      // builds the pack's default kit from it.
      loader ((pack.loadVol8 (vol8Folder), pack), handOff)
{
    for (int pad = 0; pad < numPads; ++pad)
    {
        // These pointers stay valid as long as the parameter tree lives, and they spare the audio
        // thread a lookup by ID.
        padParams[(size_t) pad] = { parameters.getRawParameterValue (params::padLevelId (pad)),
                                    parameters.getRawParameterValue (params::padMuteId (pad)),
                                    parameters.getRawParameterValue (params::padSoloId (pad)) };
    }

    clipDrive = parameters.getRawParameterValue (params::clipDriveParamId);

    // Some hosts read the latency before they activate the plug-in.
    setLatencySamples (clipper.getLatency());

    softLevel = parameters.getRawParameterValue (params::softLevelParamId);
    loader.setSoftModeSource (softLevel);
    character.ensureStarted();
    kitModel.setCharacterSource ([this] (const juce::String& key) { return characterForSound (key); });

    // Comes after the loader, kit model and character are set up, because switching packs uses all
    // three.
    useStarterIfEmpty();

    // The standalone program has one stereo output only.
    if (wrapperType == wrapperType_Standalone)
    {
        auto layout = getBusesLayout();

        // Starts at 1 so that the main output stays on.
        for (int bus = 1; bus < layout.outputBuses.size(); ++bus)
            layout.outputBuses.getReference (bus) = juce::AudioChannelSet::disabled();

        setBusesLayout (layout);
    }
}

PluginProcessor::~PluginProcessor()
{
    // Both worker threads end before any sample is freed.
    character.stopThread (5000);
    loader.stopThread (5000);
    engine.freeSamples();
}

float PluginProcessor::characterForSound (const juce::String& soundKey) const
{
    // The raw value is the choice index: 0 is Off and the other modes are 1 to 3, so 0.5 separates
    // them.
    if (! (softLevel->load() > 0.5f))
        return std::numeric_limits<float>::quiet_NaN();

    return character.lookup (soundKey);
}

void PluginProcessor::prepareToPlay (double sampleRate, int blockLength)
{
    engine.prepare (sampleRate);
    clipper.prepare (sampleRate, blockLength);

    // Read only after the clipper has been prepared, since the host and the pad delays must both
    // get the latency now in force.
    const int latency = clipper.getLatency();

    if (latency != getLatencySamples())
        setLatencySamples (latency);

    padOutputDelay.prepare (2 * numPads, latency);
    // Zero means no silence counted yet, so early silent blocks still pass through the delay until
    // a full latency's worth has gone in.
    padQuietSamples.fill (0);

    loader.setSampleRate (sampleRate);
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    // The main mix needs two channels. This returns before any pad trigger is taken, so a waiting
    // trigger is kept for a later block.
    if (buffer.getNumChannels() < 2)
    {
        buffer.clear();
        return;
    }

    bool playing = false;

    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
            playing = position->getIsPlaying();

    hostPlaying.store (playing);

    bool anySolo = false;
    // Needs its own pass over the pads: a solo on the last pad must already silence the first.
    for (const auto& p : padParams)
        anySolo = anySolo || p.solo->load() > 0.5f;

    // Refers to the host's first two channels without copying, so whatever is written to mix is
    // the plug-in's main output.
    mix.setDataToReferTo (buffer.getArrayOfWritePointers(), 2, numSamples);

    DrumEngine::PadViews views {};
    // Counts channels along the buses. With all of them on, pad 0 has channels 2 and 3 and pad 1
    // has 4 and 5; a disabled bus has no channels, so with pad 0 off, pad 1 moves to 2 and 3.
    int firstChannel = getBus (false, 0) != nullptr ? getBus (false, 0)->getNumberOfChannels() : 0;

    for (int p = 0; p < numPads; ++p)
    {
        const auto& pp = padParams[(size_t) p];
        engine.setTargetGain (p, params::padGain (pp.level->load(), pp.mute->load() > 0.5f,
                                                  pp.solo->load() > 0.5f, anySolo));
        engine.setChokeGroup (p, kitModel.chokeGroup (p));

        if (auto* bus = getBus (false, p + 1))
        {
            // The channel check guards against a buffer smaller than the bus layout. A pad that
            // fails keeps a null view, which the later loops skip.
            if (bus->isEnabled() && firstChannel + 1 < buffer.getNumChannels())
            {
                auto& view = padOutputs[(size_t) p];
                view.setDataToReferTo (buffer.getArrayOfWritePointers() + firstChannel, 2, numSamples);
                views[(size_t) p] = &view;
            }

            firstChannel += bus->getNumberOfChannels();
        }
    }

    // Output channels can arrive holding old data, so they are cleared before any voice is mixed.
    mix.clear();
    for (auto* view : views)
        if (view != nullptr)
            view->clear();

    engine.takeNewSamples();
    engine.startGainRamps (numSamples);

    for (int p = 0; p < numPads; ++p)
    {
        // Reading and zeroing in one atomic step makes each trigger play once. Two triggers stored
        // for a pad between blocks merge into the later one, and all start at the beginning of the
        // block.
        const float v = padActivity.triggers[(size_t) p].exchange (0.0f);
        if (v > 0.0f)
            engine.triggerPad (p, v);
    }

    int rendered = 0;

    for (const auto metadata : midi)
    {
        // Audio up to an event is mixed before the event is handled, which places notes to the
        // sample. The clamp keeps segments from being negative or passing the end: in a 512-sample
        // block, events at 100 and 600 give segments 0 to 100 and 100 to 512, and the final mix
        // gets 0 samples.
        const int end = juce::jlimit (rendered, numSamples, metadata.samplePosition);
        engine.mixVoices (mix, views, rendered, end - rendered);
        rendered = end;
        engine.handleMidiMessage (metadata.data, metadata.numBytes);
    }

    engine.mixVoices (mix, views, rendered, numSamples - rendered);
    engine.retireUnusedSamples();
    engine.finishGainRamps();

    if (clipper.getMaxBlock() > 0 && mix.getNumChannels() >= 2)
        clipper.process (mix, clipDrive->load());

    for (int p = 0; p < numPads; ++p)
        if (views[(size_t) p] != nullptr)
            delayPadOutput (p, *views[(size_t) p]);
}

// Delays one pad's stereo output in place and skips the work once its delay holds only silence.
// With a latency of 64 and blocks of 48, the first silent block raises the count to 48, the second
// to 64, and the third returns early. Any sound sets the count back to 0.
void PluginProcessor::delayPadOutput (int pad, juce::AudioBuffer<float>& view) noexcept
{
    const int n = view.getNumSamples();
    const int latency = clipper.getLatency();
    auto& quiet = padQuietSamples[(size_t) pad];

    bool silent = true;
    for (int c = 0; c < 2 && silent; ++c)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (view.getReadPointer (c), n);
        // A minimum and maximum of exactly 0 mean every sample is 0; even a very faint tail counts
        // as sound and still goes through the delay.
        silent = range.getStart() == 0.0f && range.getEnd() == 0.0f;
    }

    // Everything in the delay is silence and so is the input: the output is silence too, and
    // the delay's contents would not change.
    if (silent && quiet >= latency)
        return;

    quiet = silent ? std::min (quiet + n, latency) : 0;

    // Each pad owns two neighbouring delay channels, so pad 3 uses 6 and 7, which fits the 2 *
    // numPads prepared.
    for (int c = 0; c < 2; ++c)
        padOutputDelay.process (2 * pad + c, view.getWritePointer (c), n);
}

// Inputs are refused, the main output must be stereo and each pad bus must be stereo or off.
// processBlock depends on this, as it gives every enabled pad bus a two-channel view.
bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (! layouts.inputBuses.isEmpty() || layouts.outputBuses.isEmpty())
        return false;

    if (layouts.outputBuses.getReference (0) != juce::AudioChannelSet::stereo())
        return false;

    for (int bus = 1; bus < layouts.outputBuses.size(); ++bus)
    {
        const auto& set = layouts.outputBuses.getReference (bus);
        if (! set.isDisabled() && set != juce::AudioChannelSet::stereo())
            return false;
    }

    return true;
}

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    // The processor outlives every editor, so the callbacks hold it by plain pointer.
    ui::Editor::Engine callbacks;
    callbacks.isPlaying = [this] { return hostPlaying.load(); };
    callbacks.useVol8Folder = [this] (const juce::File& folder) { return useVol8Folder (folder); };
    callbacks.packChoices = [this] { return packChoices(); };
    callbacks.selectPack = [this] (const juce::String& packId) { return selectPack (packId); };
    callbacks.locatePacks = [this] { return locatePacks(); };
    callbacks.addPacksFolder = [this] (const juce::File& folder) { return addPacksFolder (folder); };
    // The caller takes ownership of the editor, as JUCE expects from createEditor.
    return new ui::Editor (*this, parameters, pack, kitModel, loader, padActivity, std::move (callbacks));
}

// JUCE's plug-in wrappers call this for each new instance and delete the result themselves.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcessor();
}
