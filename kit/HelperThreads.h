#pragma once

#include <juce_core/juce_core.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kit
{
// A few threads named "ZTR-1 helper", each below normal priority from its first moment, taking
// jobs in the order they were added. Stopped (with a 5000 ms timeout each) when destroyed.
class HelperThreads
{
public:
    explicit HelperThreads (int count);
    ~HelperThreads();

    void add (std::function<void()> job);

private:
    class Worker;

    std::function<void()> next();

    juce::CriticalSection lock;
    std::deque<std::function<void()>> jobs;
    std::vector<std::unique_ptr<Worker>> workers;

    JUCE_DECLARE_NON_COPYABLE (HelperThreads)
};
}
