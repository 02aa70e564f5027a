#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace kit
{
// The memory that sound loads in flight may hold at once. A 60 s file at the highest rate needs
// hundreds of megabytes while it is read and resampled; with a few helpers in each of many
// instances that would be gigabytes. Loads wait for their share; one larger than the whole
// budget runs when nothing else is in flight.
class LoadBudget
{
public:
    explicit LoadBudget (juce::int64 bytes) : limit (bytes) {}

    // Waits until the bytes fit; false, holding nothing, when shouldStop says yes first.
    bool reserve (juce::int64 bytes, const std::function<bool()>& shouldStop);
    void release (juce::int64 bytes);

    juce::int64 inFlight() const;
    // The most ever held at once, and how many reservations wait now: for tests.
    juce::int64 peak() const;
    int waiting() const;

    // The one budget of the process, shared by every loader's helpers.
    static LoadBudget& shared();

private:
    const juce::int64 limit;
    mutable std::mutex lock;
    std::condition_variable released;
    juce::int64 held = 0;
    juce::int64 highest = 0;
    int waiters = 0;

    JUCE_DECLARE_NON_COPYABLE (LoadBudget)
};

// Holds a reservation for one scope.
class ScopedReservation
{
public:
    ScopedReservation (LoadBudget* budget, juce::int64 bytes, const std::function<bool()>& shouldStop)
        : owner (budget), size (bytes), ok (budget == nullptr || budget->reserve (bytes, shouldStop)) {}
    ~ScopedReservation() { if (owner != nullptr && ok) owner->release (size); }

    bool granted() const noexcept { return ok; }

private:
    LoadBudget* owner;
    juce::int64 size;
    bool ok;

    JUCE_DECLARE_NON_COPYABLE (ScopedReservation)
};
}
