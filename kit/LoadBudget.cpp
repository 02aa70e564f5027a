#include "LoadBudget.h"

#include <chrono>

namespace kit
{
namespace
{
// Room for a few long files at once; ordinary one-shots take a fraction of a megabyte each.
constexpr juce::int64 sharedBudgetBytes = (juce::int64) 512 << 20;
}

bool LoadBudget::reserve (juce::int64 bytes, const std::function<bool()>& shouldStop)
{
    bytes = std::max ((juce::int64) 0, bytes);
    std::unique_lock<std::mutex> guard (lock);

    bool granted = true;

    if (held > 0 && held + bytes > limit)
    {
        ++waiters;

        while (held > 0 && held + bytes > limit)
        {
            if (shouldStop && shouldStop())
            {
                granted = false;
                break;
            }

            // Woken by a release; the timeout only serves to look at shouldStop again.
            released.wait_for (guard, std::chrono::milliseconds (20));
        }

        --waiters;
    }

    if (! granted)
        return false;

    held += bytes;
    highest = std::max (highest, held);
    return true;
}

void LoadBudget::release (juce::int64 bytes)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        held -= std::max ((juce::int64) 0, bytes);
    }

    released.notify_all();
}

juce::int64 LoadBudget::inFlight() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return held;
}

juce::int64 LoadBudget::peak() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return highest;
}

int LoadBudget::waiting() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return waiters;
}

LoadBudget& LoadBudget::shared()
{
    static LoadBudget budget (sharedBudgetBytes);
    return budget;
}
}
