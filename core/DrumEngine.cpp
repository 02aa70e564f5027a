/*
 * Turns note messages into sample voices and adds them to a mix and to optional per-pad buffers.
 * For each block, startGainRamps sets the gain line that mixVoices reads and finishGainRamps
 * stores its end as the next start, so they run in that order. Samples come in through
 * takeNewSamples, are played by voices that point to them, and go back through retireUnusedSamples
 * once replaced and no longer used by a voice of their pad.
 */
#include "DrumEngine.h"

#include <cmath>

namespace
{
void addWithRamp (const juce::AudioBuffer<float>& source, int sourceStart, juce::AudioBuffer<float>& mix,
                  juce::AudioBuffer<float>* view, int start, int n, float g0, float g1) noexcept
{
    // The gains step exactly as in juce::AudioBuffer::addFromWithRamp, but the sequential
    // stepping is done once for all four channels instead of once per channel.
    constexpr int chunk = 256;
    // Gains are worked out in chunks on the stack, so nothing is allocated; gain carries on across
    // chunks, so 600 samples go as 256, 256 and 88 along one line.
    float gains[chunk];
    const auto increment = (g1 - g0) / n;
    float gain = g0;

    for (int done = 0; done < n; done += chunk)
    {
        const int m = std::min (chunk, n - done);

        for (int i = 0; i < m; ++i)
        {
            gains[i] = gain;
            gain += increment;
        }

        for (auto* target : { &mix, view })
        {
            if (target == nullptr)
                continue;

            const int channels = std::min ({ source.getNumChannels(), mix.getNumChannels(), target->getNumChannels() });

            for (int c = 0; c < channels; ++c)
            {
                const float* s = source.getReadPointer (c, sourceStart + done);
                float* d = target->getWritePointer (c, start + done);

                for (int i = 0; i < m; ++i)
                    d[i] += gains[i] * s[i];
            }
        }
    }
}
}

DrumEngine::DrumEngine (SampleHandOff* h, PadActivity* a) : handOff (h), activity (a) {}

bool DrumEngine::prepare (double rate)
{
    bool dropped = false;
    sampleRate = rate;
    // At 48000 Hz the fade is 144 samples and the gain ramp 480; the minimum of 1 keeps later
    // divisions from meeting zero.
    fadeSamples = std::max (1, (int) std::round (rate * 0.003));
    rampSamples = std::max (1, (int) std::round (rate * 0.01));

    for (auto& s : slots)
    {
        s.gain = s.targetGain;
        s.rampStart = s.rampEnd = s.gain;
        s.voices = {};

        for (auto& r : s.retired)
            delete std::exchange (r, nullptr);

        if (s.current != nullptr && s.current->sampleRate != rate)
        {
            delete std::exchange (s.current, nullptr);
            dropped = true;
        }
    }

    return dropped;
}

void DrumEngine::setTargetGain (int pad, float gain) noexcept
{
    // NaN compares false and so falls to 0.
    slots[(size_t) pad].targetGain = gain > 0.0f ? gain : 0.0f;
}

void DrumEngine::setChokeGroup (int pad, int group) noexcept
{
    slots[(size_t) pad].chokeGroup = group;
}

bool DrumEngine::putRetired (PadSlot& slot, Sample* sample) noexcept
{
    for (auto& r : slot.retired)
    {
        if (r == nullptr)
        {
            r = sample;
            return true;
        }
    }

    return false;
}

void DrumEngine::takeNewSamples() noexcept
{
    for (int p = 0; p < numPads; ++p)
    {
        auto& slot = slots[(size_t) p];

        // Nothing is taken unless a retired place is free, because either the new sample or the
        // one it replaces may need it; putRetired below therefore finds room.
        const bool full = std::all_of (slot.retired.begin(), slot.retired.end(),
                                       [] (const Sample* s) { return s != nullptr; });
        if (full)
            continue;

        auto* s = handOff->take (p);
        if (s == nullptr)
            continue;

        if (! (s->sampleRate == sampleRate))
        {
            putRetired (slot, s);
            continue;
        }

        if (slot.current != nullptr)
        {
            for (auto& v : slot.voices)
                if (v.sample == slot.current)
                    startFade (v);

            putRetired (slot, slot.current);
        }

        slot.current = s;
    }
}

void DrumEngine::startGainRamps (int n) noexcept
{
    // Largest gain change for this block: with 480 ramp samples and 120 in the block it is 0.25,
    // so going from 0 to 1 takes four blocks.
    const auto step = (float) n / (float) rampSamples;

    for (auto& s : slots)
    {
        s.rampStart = s.gain;
        s.rampEnd = s.gain + juce::jlimit (-step, step, s.targetGain - s.gain);
        s.rampLength = std::max (1, n);
    }
}

void DrumEngine::startFade (Voice& v) const noexcept
{
    // A voice already fading keeps its count, so fading a pad twice, as a choke group does to the
    // pad that was hit, does not lengthen the fade.
    if (v.sample != nullptr && ! v.fading)
    {
        v.fading = true;
        v.fadeLeft = fadeSamples;
    }
}

void DrumEngine::fadePad (PadSlot& slot) const noexcept
{
    for (auto& v : slot.voices)
        startFade (v);
}

void DrumEngine::triggerPad (int pad, float velocity) noexcept
{
    if (pad < 0 || pad >= numPads)
        return;

    auto& slot = slots[(size_t) pad];

    if (slot.current == nullptr || slot.current->buffer.getNumSamples() == 0)
        return;

    activity->hits[(size_t) pad].fetch_add (1);

    fadePad (slot);

    if (slot.chokeGroup != 0)
        for (auto& other : slots)
            if (other.chokeGroup == slot.chokeGroup)
                fadePad (other);

    // A free voice is used first; otherwise the one with the least fade left is replaced. The
    // fadeLeft values can be compared because fadePad has just made sure that every voice in use
    // on this pad is fading.
    auto* chosen = &slot.voices[0];
    auto free = std::find_if (slot.voices.begin(), slot.voices.end(),
                              [] (const Voice& v) { return v.sample == nullptr; });

    if (free != slot.voices.end())
        chosen = &*free;
    else
        for (auto& v : slot.voices)
            if (v.fadeLeft < chosen->fadeLeft)
                chosen = &v;

    *chosen = { slot.current, 0, velocity, 0, false };
}

void DrumEngine::handleMidiMessage (const juce::uint8* data, int numBytes) noexcept
{
    if (numBytes < 3)
        return;

    const auto status = data[0] & 0xf0;

    // Notes 36 to 67 map to pads 0 to 31 on any channel: note 38 at velocity 64 hits pad 2 at
    // about 0.504. Velocity 0 means note-off in MIDI and is ignored, as are other note-offs, so a
    // hit rings on.
    if (status == 0x90 && data[2] > 0 && data[1] >= 36 && data[1] <= 67)
    {
        triggerPad (data[1] - 36, (float) data[2] / 127.0f);
    }
    else if (status == 0xb0 && (data[1] == 120 || data[1] == 123))
    {
        for (auto& s : slots)
            fadePad (s);
    }
}

float DrumEngine::gainAt (const PadSlot& slot, int position) noexcept
{
    // position counts from the start of the block given to startGainRamps: from 0.5 to 1.0 over
    // 100 samples, position 50 gives 0.75.
    return slot.rampStart + (float) position * (slot.rampEnd - slot.rampStart) / (float) slot.rampLength;
}

void DrumEngine::mixVoice (PadSlot& slot, Voice& v, juce::AudioBuffer<float>& mix,
                           juce::AudioBuffer<float>* view, int start, int count) noexcept
{
    const auto& buffer = v.sample->buffer;
    const int length = buffer.getNumSamples();

    int n = std::min (length - v.position, count);
    if (v.fading)
        n = std::min (n, v.fadeLeft);

    if (n > 0)
    {
        // Fade factors at the start of the run and just past it: with a fade of 144, 144 left and
        // n of 48 they are 1 and 0.667. Gain and fade are multiplied at these two points only; a
        // straight line joins them.
        const float f0 = v.fading ? (float) v.fadeLeft / (float) fadeSamples : 1.0f;
        const float f1 = v.fading ? (float) (v.fadeLeft - n) / (float) fadeSamples : 1.0f;
        const float g0 = gainAt (slot, start) * v.velocity * f0;
        const float g1 = gainAt (slot, start + n) * v.velocity * f1;

        if (g0 == g1)
        {
            for (auto* target : { &mix, view })
            {
                if (target == nullptr)
                    continue;

                const int channels = std::min ({ buffer.getNumChannels(), mix.getNumChannels(), target->getNumChannels() });

                for (int c = 0; c < channels; ++c)
                    target->addFrom (c, start, buffer, c, v.position, n, g0);
            }
        }
        else
        {
            addWithRamp (buffer, v.position, mix, view, start, n, g0, g1);
        }

        v.position += n;
        if (v.fading)
            v.fadeLeft -= n;
    }

    // An emptied voice is free for the next hit and no longer keeps its sample from being retired.
    if (v.position >= length || (v.fading && v.fadeLeft <= 0))
        v = {};
}

void DrumEngine::mixVoices (juce::AudioBuffer<float>& mix, const PadViews& views, int start, int count) noexcept
{
    if (count <= 0)
        return;

    for (int p = 0; p < numPads; ++p)
    {
        auto& slot = slots[(size_t) p];

        for (auto& v : slot.voices)
            if (v.sample != nullptr)
                mixVoice (slot, v, mix, views[(size_t) p], start, count);
    }
}

void DrumEngine::retireUnusedSamples() noexcept
{
    for (auto& slot : slots)
    {
        for (auto& r : slot.retired)
        {
            if (r == nullptr)
                continue;

            const bool playing = std::any_of (slot.voices.begin(), slot.voices.end(),
                                              [r] (const Voice& v) { return v.sample == r; });

            // If the hand-off does not accept the sample, the pointer stays here and is tried
            // again on the next call.
            if (! playing && handOff->retire (r))
                r = nullptr;
        }
    }
}

void DrumEngine::finishGainRamps() noexcept
{
    for (auto& s : slots)
        s.gain = s.rampEnd;
}

void DrumEngine::freeSamples()
{
    for (auto& s : slots)
    {
        s.voices = {};

        for (auto& r : s.retired)
            delete std::exchange (r, nullptr);

        delete std::exchange (s.current, nullptr);
    }
}
