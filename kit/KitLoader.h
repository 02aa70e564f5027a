#pragma once

#include "core/Sample.h"
#include "kit/HelperThreads.h"
#include "kit/Kit.h"
#include "kit/LoadBudget.h"
#include "kit/SoftSettings.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <vector>

namespace library { class Pack; }

namespace kit
{
// What the screen draws of a pad's sound: 200 peaks from 0 to 1 and its length.
struct PadWaveform
{
    std::vector<float> peaks;
    double seconds = 0.0;
};

PadWaveform computeWaveform (const Sample* sample);

// The Soft Mode row for a raw "soft_level" value: 1, 2 and 3 (rounded) are Light, Medium and
// Heavy; anything else is Off.
SoftSettings softSettingsForLevel (float rawLevel);

// The thread "ZTR-1 loader": turns the current kit into 32 playable samples at the device rate
// with the current Soft Mode, publishes them through the hand-off, and frees what the audio
// thread hands back. Pads are prepared on a few helper threads at once, so a new kit becomes
// playable quickly, within the memory budget they share; publishing stays on this thread.
class KitLoader : public juce::Thread
{
public:
    KitLoader (library::Pack& pack, SampleHandOff& handOff, int helperThreads = defaultHelperThreads(),
               LoadBudget& budget = LoadBudget::shared());
    ~KitLoader() override;

    void setKit (const Kit& kit);
    void setSampleRate (double rate);
    void forceReload();
    // The "soft_level" parameter's raw value, polled by this thread.
    void setSoftModeSource (const std::atomic<float>* rawLevel);

    SoftSettings currentSoftSettings() const;
    PadWaveform getPadWaveform (int pad) const;
    bool isFileMissing (int pad) const;
    bool isUpToDate() const noexcept { return upToDate.load(); }
    // Passes run to their end so far, counted once each has judged whether it is up to date:
    // tests wait on it.
    int passesFinished() const noexcept { return finishedPasses.load(); }

    static int defaultHelperThreads();

    void run() override;

private:
    struct PadWork;

    void runPass (const Kit& kit, double rate, const SoftSettings& soft, bool everything);
    void publish (PadWork& work, double rate);

    library::Pack& pack;
    SampleHandOff& handOff;
    LoadBudget& budget;

    juce::CriticalSection requestLock;
    Kit requestKit;
    double requestRate = 0.0;
    const SoftSettings requestSoft {};
    bool reloadAll = false;

    std::atomic<const std::atomic<float>*> softLevel { nullptr };

    Kit loadedKit;
    double loadedRate = 0.0;
    SoftSettings loadedSoft {};

    juce::CriticalSection waveformLock;
    std::array<PadWaveform, numPads> waveforms;

    std::atomic<bool> upToDate { false };
    std::atomic<int> finishedPasses { 0 };
    std::array<std::atomic<bool>, numPads> fileMissing;

    // Declared before the helpers, so it outlives a helper still signalling it.
    juce::WaitableEvent padDone;
    HelperThreads helpers;

    JUCE_DECLARE_NON_COPYABLE (KitLoader)
};
}
