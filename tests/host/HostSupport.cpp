/*
 * Drives one hosted VST3 plug-in for the tests: loads it, reads and rewrites its state, feeds it
 * notes and audio blocks, and grabs its window from the X server. bundlePath and displayName hold
 * process-wide values that must be filled in before loadPlugin and showAndGrab read them. State
 * leaves through stateXml, is edited as XML, and returns through setStateXml and setStateBytes. A
 * restored kit may not play at once, so noteSounds and padPitch repeat their hits until a
 * deadline; both call processBlock, so the plug-in must already be prepared.
 */
#include "HostSupport.h"
#include "standalone/XScreen.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace host
{
juce::String& bundlePath()
{
    // Built on the first call, so main can assign through the reference before the tests read it.
    static juce::String path;
    return path;
}

juce::String& displayName()
{
    static juce::String name;
    return name;
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundlePath());

    if (types.isEmpty())
        return {};

    juce::String error;
    // The error text is dropped: the caller sees only a null pointer, as when the bundle holds no
    // plug-in.
    return format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == name)
            return p;
    return nullptr;
}

// JUCE's host keeps the plug-in's component state as base64 text in "IComponent"; the plug-in's
// own bytes are its binary XML, followed by data of JUCE's VST3 wrapper.
std::unique_ptr<juce::XmlElement> stateXml (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);

    // The binary header carries the XML's length, so bytes after the XML are ignored; data without
    // that header gives null.
    const auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = head != nullptr ? head->getChildByName ("IComponent") : nullptr;

    if (component == nullptr)
        return {};

    juce::MemoryBlock bytes;
    bytes.fromBase64Encoding (component->getAllSubText());
    return juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
}

void setStateBytes (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& bytes)
{
    juce::XmlElement head ("VST3PluginState");
    // This is JUCE's own base64 form, with the size in front, which fromBase64Encoding in stateXml
    // expects.
    head.createNewChildElement ("IComponent")->addTextElement (bytes.toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (head, hostState);
    plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

void setStateXml (juce::AudioPluginInstance& plugin, const juce::XmlElement& xml)
{
    juce::MemoryBlock bytes;
    // Only the XML goes back; the wrapper's data that stateXml skipped is not carried over.
    juce::AudioProcessor::copyXmlToBinary (xml, bytes);
    setStateBytes (plugin, bytes);
}

bool noteSounds (juce::AudioPluginInstance& plugin, int note, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    juce::AudioBuffer<float> buffer (plugin.getTotalNumOutputChannels(), 512);

    // The pad's own output, when the host has it, so that pads still ringing don't count.
    const int channel = buffer.getNumChannels() >= 66 ? 2 * (note - 35) : 0;

    while (juce::Time::getMillisecondCounter() < deadline)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), 0);

        // Four blocks are 2048 samples, about 43 ms at 48 kHz. Clearing midi after the first keeps
        // it to one hit a round.
        for (int block = 0; block < 4; ++block)
        {
            buffer.clear();
            plugin.processBlock (buffer, midi);
            midi.clear();

            if (buffer.getMagnitude (channel, 0, 512) > 0.001f)
                return true;
        }

        juce::Thread::sleep (20);
    }

    return false;
}

bool writeTone (const juce::File& file, double hz)
{
    constexpr double rate = 44100.0;
    juce::AudioBuffer<float> tone (1, (int) (0.25 * rate));
    const int fade = (int) (0.002 * rate);

    for (int i = 0; i < tone.getNumSamples(); ++i)
    {
        // Ramps both ends so the tone starts and stops without a click. Of 11025 samples the fade
        // takes 88: the factor is 0 at sample 0, 0.5 at 44, 1 from 88 to 10936, and 0 again at
        // 11024.
        const auto edge = (float) std::min ({ i, tone.getNumSamples() - 1 - i, fade }) / (float) fade;
        tone.setSample (0, i, 0.5f * edge * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate));
    }

    if (! file.getParentDirectory().createDirectory())
        return false;

    // FileOutputStream appends to an existing file, so an old one must go first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    // The writer owns the stream and completes the WAV header when destroyed, so the file is whole
    // only after the return.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), rate, 1, 16, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
}

bool restoreKit (juce::AudioPluginInstance& plugin, const juce::String& packId, const std::map<int, juce::String>& sounds)
{
    auto state = stateXml (plugin);
    auto* kit = state != nullptr ? state->getChildByName ("Kit") : nullptr;

    if (kit == nullptr)
        return false;

    kit->setAttribute ("pack", packId);

    // A pad without an index reads as -1 and keeps its sound; an entry in sounds that matches no
    // pad is passed over.
    for (auto* pad : kit->getChildIterator())
        if (const auto found = sounds.find (pad->getIntAttribute ("index", -1)); found != sounds.end())
            pad->setAttribute ("sound", found->second);

    setStateXml (plugin, *state);
    return true;
}

namespace
{
// One hit on a pad that has rung out, heard on its own output.
double pitchOfOneHit (juce::AudioPluginInstance& plugin, int note)
{
    constexpr int blockSize = 512;
    juce::AudioBuffer<float> buffer (plugin.getTotalNumOutputChannels(), blockSize);
    // Outputs are stereo pairs after the main one: note 36 gives channel 2, note 67 gives channel
    // 64. With fewer than 66 channels the main left channel is heard instead.
    const int channel = buffer.getNumChannels() >= 66 ? 2 * (note - 35) : 0;
    juce::MidiBuffer midi;

    // Runs without notes until a block is exactly zero, so an earlier hit can't blur the onset;
    // gives up after 204800 samples, about 4.3 s at 48 kHz.
    for (int block = 0; block < 400; ++block)
    {
        buffer.clear();
        plugin.processBlock (buffer, midi);
        if (buffer.getMagnitude (channel, 0, blockSize) == 0.0f)
            break;
    }

    std::vector<float> heard;
    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), 0);

    // 8192 samples at 48 kHz leave room for the 5280 measured from the onset if it comes within
    // the first 2912. A silent pad puts the onset at the end, and the length check returns 0.
    for (int block = 0; block < 16; ++block)
    {
        buffer.clear();
        plugin.processBlock (buffer, midi);
        midi.clear();
        heard.insert (heard.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);
    }

    size_t onset = 0;
    while (onset < heard.size() && std::abs (heard[onset]) < 0.01f)
        ++onset;

    // 100 ms from 10 ms after the onset, past the tone's fade-in.
    const auto rate = plugin.getSampleRate();
    const auto from = onset + (size_t) (0.01 * rate), to = from + (size_t) (0.1 * rate);

    if (to > heard.size())
        return 0.0;

    // Each crossing is placed between samples by a straight line: -0.1 then 0.3 crosses a quarter
    // of the way. The signs differ, so the divisor is never zero.
    std::vector<double> crossings;
    for (auto i = from + 1; i < to; ++i)
        if ((heard[i - 1] < 0.0f) != (heard[i] < 0.0f))
            crossings.push_back ((double) (i - 1) + heard[i - 1] / (heard[i - 1] - heard[i]));

    if (crossings.size() < 4)
        return 0.0;

    // A tone crosses zero at even intervals; a noisy drum does not.
    const auto halfPeriod = (crossings.back() - crossings.front()) / (double) (crossings.size() - 1);
    // At 48 kHz a 1000 Hz tone has a half period of 24 samples, so a gap more than 2.4 samples off
    // rejects it.
    for (size_t i = 1; i < crossings.size(); ++i)
        if (std::abs (crossings[i] - crossings[i - 1] - halfPeriod) > 0.1 * halfPeriod)
            return 0.0;

    return rate / (2.0 * halfPeriod);
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // An invalid image equals nothing, so the first grab in showAndGrab, compared with a null
    // previous, can't pass as settled.
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;

    return true;
}
}

double padPitch (juce::AudioPluginInstance& plugin, int note, double expectedHz, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    double heard = 0.0;

    // Tries at least once, and checks the time only between tries, so a long ring-out can overrun
    // the limit.
    do
    {
        heard = pitchOfOneHit (plugin, note);

        if (std::abs (heard - expectedHz) < 0.05 * expectedHz)
            break;

        juce::Thread::sleep (20);
    }
    while (juce::Time::getMillisecondCounter() < deadline);

    return heard;
}

juce::Image showAndGrab (juce::Component& window, int timeoutMs)
{
    window.setTopLeftPosition (0, 0);
    // Must be grabbed before the window appears, at the position it will take, or there is no
    // background to compare with.
    const auto before = test::grabScreen (displayName(), window.getScreenBounds());
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    juce::Image previous;

    while (juce::Time::getMillisecondCounter() < deadline)
    {
        // The editor paints from the message loop, so this must run on the message thread; it also
        // spaces the grabs 20 ms apart.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        auto shown = test::grabScreen (displayName(), window.getScreenBounds());

        // The host paints its side of the window black, with no splash of its own, before the
        // plug-in draws into it.
        if (samePixels (shown, previous) && ! samePixels (shown, before) && test::showsInk (shown))
            return shown;

        previous = std::move (shown);
    }

    return {};
}
}
