/*
 * Checks kits as plain in-memory values: pad naming, the default state, and which differences
 * count when sounds are compared or looked up.
 */
#include "kit/Kit.h"

#include <gtest/gtest.h>

TEST (Kit, PadNamesRunA01ToB16)
{
    // The number restarts at 1 after sixteen pads: pad 25 is 25 - 16 = 9 places into B, so it
    // reads B10.
    const std::pair<int, const char*> names[] = { { 0, "A01" }, { 8, "A09" }, { 9, "A10" }, { 15, "A16" },
                                                  { 16, "B01" }, { 25, "B10" }, { 31, "B16" } };
    for (const auto& [pad, name] : names)
        EXPECT_EQ (kit::padName (pad), name) << pad;
}

TEST (Kit, StartsEmptyUnlockedOnVol8)
{
    const kit::Kit k;
    EXPECT_EQ (k.pack, "vol8");
    for (int pad = 0; pad < numPads; ++pad)
    {
        EXPECT_TRUE (k.sounds[(size_t) pad].isEmpty());
        EXPECT_FALSE (k.locked[(size_t) pad]);
    }
}

TEST (Kit, SameSoundsIgnoresLocksAndPackButNotCase)
{
    kit::Kit a;
    a.sounds[3] = "Kicks/Kick 1.wav";
    auto b = a;
    b.locked[3] = true;
    b.pack = "starter";
    EXPECT_TRUE (a.hasSameSounds (b));

    b.sounds[3] = "Kicks/kick 1.wav";
    EXPECT_FALSE (a.hasSameSounds (b));

    // The move must carry the pack and the lock too; hasSameSounds ignores both, so it could not
    // reveal their loss.
    auto moved = std::move (b);
    EXPECT_EQ (moved.pack, "starter");
    EXPECT_TRUE (moved.locked[3]);
}

TEST (Kit, ContainsSoundComparesExactly)
{
    kit::Kit k;
    k.sounds[31] = "Foley/Door.wav";
    EXPECT_TRUE (kit::kitContainsSound (k, "Foley/Door.wav"));
    EXPECT_FALSE (kit::kitContainsSound (k, "Foley/door.wav"));
    EXPECT_FALSE (kit::kitContainsSound (k, "Foley/Door"));
}
