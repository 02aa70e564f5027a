#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace kit
{
// Rates a sound file may claim; anything else is a broken header, not a sound.
constexpr double lowestFileRate = 1000.0;
constexpr double highestFileRate = 768000.0;

// A reader over a file whose header passed our checks, and how many frames the file can really
// hold: a header may claim far more than the bytes behind it.
struct OpenedSound
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 frames = 0;
};

// True only for a regular file (or a link to one): FIFOs, devices and folders are never opened.
bool isRegularFile (const juce::File& file);

// Opens a WAV or AIFF file for reading, or gives an empty reader when the file is not a regular
// file, is not a sound, or its header claims a rate, channel count, sample size or chunk size
// that the file cannot be.
OpenedSound openSoundFile (const juce::File& file, juce::AudioFormatManager& formats);
}
