#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

namespace host
{
// The bundle under test, from --bundle=.
juce::String& bundlePath();
// The private X server's display with --xvfb, else empty.
juce::String& displayName();

std::unique_ptr<juce::AudioPluginInstance> loadPlugin();
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name);

// The plug-in state as the XML inside JUCE's binary wrapper, and back.
std::unique_ptr<juce::XmlElement> stateXml (juce::AudioPluginInstance& plugin);
void setStateXml (juce::AudioPluginInstance& plugin, const juce::XmlElement& xml);
// Raw bytes as the plug-in's own state, through the host.
void setStateBytes (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& bytes);

// Plays note-ons until the note's pad sounds (the loader works on its own thread), heard on the
// pad's own output when the host has enabled it, else on the main one; false when nothing is
// heard within the time allowed.
bool noteSounds (juce::AudioPluginInstance& plugin, int note, int timeoutMs = 10000);

// A one-shot of one steady tone, so that the pad playing it can be told by its pitch.
bool writeTone (const juce::File& file, double hz);

// Restores the plug-in's own state with its kit naming the pack and the given pads holding the
// given sounds (keys); the other pads keep what the state held.
bool restoreKit (juce::AudioPluginInstance& plugin, const juce::String& packId, const std::map<int, juce::String>& sounds);

// The pitch of the steady tone that the note's pad plays on its own output (all buses enabled),
// from the zero crossings after a hit; 0 when the pad is silent or plays no steady tone. It
// plays until the pad gives the expected pitch (the loader works on its own thread) or the time
// is up, and returns the last pitch heard.
double padPitch (juce::AudioPluginInstance& plugin, int note, double expectedHz, int timeoutMs = 10000);

// Shows the window at the top left of the screen and grabs it from the X server once the
// plug-in has drawn into it (the area differs from what it showed before and is more than the
// host's black) and it has stopped changing (two grabs agree); a null image when that doesn't
// happen within the time.
juce::Image showAndGrab (juce::Component& window, int timeoutMs = 10000);
}
