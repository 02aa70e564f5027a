/*
 * Synthesizes drum sounds and writes them as WAV files into pack folders that tests can load. The
 * public functions choose a folder, a kit table and a file name prefix; writeRows then writes the
 * table's sounds followed by the extras, rendering each from its category, name and place in the
 * order. A pack folder is returned only when every write succeeded, otherwise an empty File.
 */
#include "DemoPack.h"

#include "TestSupport.h"
#include "kit/DefaultKit.h"

#include <cmath>

namespace test
{
namespace
{
constexpr double rate = 44100.0;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// One drum sound, made from its category and a variation number so that every name differs.
juce::AudioBuffer<float> drum (const juce::String& category, const juce::String& name, int variation)
{
    // Seeding from the name gives a sound the same noise on every run, while different names get
    // different noise.
    juce::Random random (name.hashCode64());
    const bool open = name.containsIgnoreCase ("open");

    double seconds = 0.3, decay = 12.0, tone = 0.0, noise = 0.0, startHz = 0.0, endHz = 0.0, highPass = 0.0;

    if (category == "Kicks")       { seconds = 0.5;  decay = 7.0;  tone = 1.0; startHz = 140.0 + 15 * variation; endHz = 45.0 + 3 * variation; noise = 0.05; }
    else if (category == "Snares") { seconds = 0.3;  decay = 14.0; tone = 0.4; startHz = endHz = 180.0 + 12 * variation; noise = 0.8; }
    else if (category == "HiHats") { seconds = open ? 0.6 : 0.12; decay = open ? 6.0 : 40.0; noise = 0.7; highPass = 0.92 - 0.01 * variation; }
    else if (category == "Percussion") { seconds = 0.25; decay = 16.0; tone = 0.9; startHz = endHz = 300.0 + 70 * variation; noise = 0.1; }
    else if (category == "Foley")  { seconds = 0.35; decay = 10.0; noise = 0.6; highPass = 0.3 + 0.05 * variation; tone = 0.2; startHz = endHz = 90.0 * variation + 120.0; }
    else                           { seconds = 1.0;  decay = 3.0;  tone = 0.6; startHz = 200.0 * (variation + 1); endHz = 2000.0 + 100 * variation; noise = 0.2; }

    juce::AudioBuffer<float> b (1, (int) (seconds * rate));
    double phase = 0.0, previousNoise = 0.0;

    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        const double t = i / rate;
        const double env = std::exp (-decay * t);
        // The pitch glides from startHz to endHz. A kick of variation 1 goes from 155 Hz towards
        // 48 Hz and is at about 53 Hz after 0.1 s.
        const double hz = endHz + (startHz - endHz) * std::exp (-30.0 * t);
        // The phase is summed sample by sample because the frequency changes; a sine of hz times t
        // would bend the pitch wrongly.
        phase += twoPi * hz / rate;

        const double white = random.nextDouble() * 2.0 - 1.0;
        // Subtracting part of the previous noise sample thins out the low frequencies, more so as
        // highPass nears 1.
        const double shaped = highPass > 0.0 ? white - highPass * previousNoise : white;
        previousNoise = white;

        // The factor 0.6 keeps the peak below full scale: the loudest case, a hat of variation 0,
        // reaches at most 0.6 * 0.7 * 1.92, about 0.81.
        b.setSample (0, i, (float) (0.6 * env * (tone * std::sin (phase) + noise * shaped)));
    }

    return b;
}

bool writeRows (const juce::File& folder, const std::array<kit::DefaultKitRow, numPads>& rows,
                const juce::String& prefix, const juce::StringArray& extras)
{
    juce::StringArray written;
    bool ok = true;

    auto add = [&] (const juce::String& category, const juce::String& name)
    {
        const auto relative = category + "/" + name;
        // A sound listed twice is written once, and the repeat does not advance the variation
        // number.
        if (written.contains (relative))
            return;

        written.add (relative);
        // The write stands before "&& ok", so one failure does not stop the later files. The name
        // is already in the list here, so the first sound gets variation 1 and the eighth gets 0.
        ok = writeSound (folder.getChildFile (category).getChildFile (prefix + name + ".wav"),
                         drum (category, name, written.size() % 8), rate) && ok;
    };

    for (const auto& row : rows)
        add (row.category, row.name);

    // More sounds than the default kit uses, so shuffles have something to pick.
    for (const auto& extra : extras)
        add (extra.upToFirstOccurrenceOf ("/", false, false), extra.fromFirstOccurrenceOf ("/", false, false));

    return ok;
}

juce::StringArray extraSounds()
{
    juce::StringArray extras;
    for (int i = 5; i <= 8; ++i)
    {
        extras.add ("Kicks/Kick " + juce::String (i));
        extras.add ("Snares/Snare " + juce::String (i));
        extras.add ("HiHats/Closed Hat " + juce::String (i));
    }
    for (int i = 5; i <= 6; ++i)
        extras.add ("HiHats/Open Hat " + juce::String (i));
    for (int i = 1; i <= 6; ++i)
        extras.add ("FX/Riser " + juce::String (i));
    return extras;
}
}

juce::File writeDemoPack (const juce::File& root)
{
    const auto sounds = root.getChildFile ("Norvik - Drum Kit Vol. 8").getChildFile ("One Shots");
    return writeRows (sounds, kit::vol8KitTable(), "Norvik V8 - ", extraSounds()) ? sounds : juce::File();
}

juce::File writeStarterPack (const juce::File& root)
{
    const auto pack = root.getChildFile ("ZTR Starter Kit");
    return writeRows (pack, kit::starterKitTable(), "", extraSounds()) ? pack : juce::File();
}

juce::File writePackWithId (const juce::File& music, const juce::String& id)
{
    // Each id is first written under a folder of its own, so packs made for different ids do not
    // overwrite each other before the move.
    const auto written = writeStarterPack (music.getChildFile ("new-" + id));
    if (id == "starter")
        return written;
    // For "vol3" the text after "vol" is "3", which ends the new folder name. After a failed write
    // the source is an empty File, so the move fails and the result is empty as well.
    const auto folder = music.getChildFile ("Norvik - Drum Kit Vol. " + id.fromFirstOccurrenceOf ("vol", false, false));
    return written.moveFileTo (folder) ? folder : juce::File();
}
}
