#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>

namespace library
{
class Pack;

// The thread "ZTR-1 character": rates every sound of the pack by how mellow it is within its
// category (1 = least bright and least punchy, toward 0 = brightest and punchiest), so Soft Mode
// shuffles can prefer the mellower half. Results appear all at once when an analysis completes.
class PackCharacter : public juce::Thread
{
public:
    explicit PackCharacter (const Pack& pack);
    ~PackCharacter() override;

    void ensureStarted();
    void restart();

    // NaN when the key has no value (not analysed yet, unreadable, or no analysis completed).
    float lookup (const juce::String& soundKey) const;
    bool hasFinished() const noexcept { return done.load(); }

    void run() override;

private:
    const Pack& pack;
    juce::CriticalSection resultLock;
    std::map<juce::String, float> results;
    std::atomic<bool> done { false };

    JUCE_DECLARE_NON_COPYABLE (PackCharacter)
};
}
