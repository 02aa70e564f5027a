/*
 * Holds one plain set of processing values per Soft Mode level in a compile-time table, with Off
 * at index 0, and lets two sets be compared.
 */
#pragma once

#include <array>

namespace kit
{
// The processing every loaded sound gets at one Soft Mode level.
struct SoftSettings
{
    float transientAmount = 0.0f;
    float shelfDb = 0.0f;
    float shelfHz = 7000.0f;
    float lowpassHz = 0.0f;
    int lowpassPasses = 1;
    float gainDb = 0.0f;
    bool matchLoudness = false;

    // Compares the floats exactly, with no tolerance. A field added to the struct must be added
    // here too, or sets differing only in it count as equal.
    bool operator== (const SoftSettings& o) const noexcept
    {
        return transientAmount == o.transientAmount && shelfDb == o.shelfDb && shelfHz == o.shelfHz
            && lowpassHz == o.lowpassHz && lowpassPasses == o.lowpassPasses && gainDb == o.gainDb
            && matchLoudness == o.matchLoudness;
    }

    bool operator!= (const SoftSettings& o) const noexcept { return ! (*this == o); }
};

// Off, Light, Medium, Heavy.
inline constexpr std::array<SoftSettings, 4> softModeTable { {
    { 0.0f,   0.0f,  7000.0f, 0.0f,    1, 0.0f, false },
    { 0.6f,  -6.0f,  6000.0f, 8000.0f, 1, 0.0f, true },
    { 0.9f,  -10.0f, 4000.0f, 5000.0f, 2, 0.0f, true },
    { 0.95f, -12.0f, 3000.0f, 3500.0f, 2, 0.0f, true } } };
}
