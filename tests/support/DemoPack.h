#pragma once

#include <juce_core/juce_core.h>

namespace test
{
// A small synthesized Vol. 8 pack: kicks, snares, closed and open hats, percussion, foley and
// FX, named as the maker names them, with every sound of the Vol. 8 default kit among them.
// Written to root/"Norvik - Drum Kit Vol. 8"/"One Shots"; returns that sounds folder, or an
// empty File when writing failed.
juce::File writeDemoPack (const juce::File& root);

// The same sounds as a starter kit: root/"ZTR Starter Kit"/<category>/<name>.wav, with every
// sound of the starter default kit. Returns the pack folder.
juce::File writeStarterPack (const juce::File& root);

// A pack of that id ("starter", "vol1" to "vol7") in the music folder, with the starter kit's
// sounds under the pack's own folder name. Returns the pack folder, or an empty File.
juce::File writePackWithId (const juce::File& music, const juce::String& id);
}
