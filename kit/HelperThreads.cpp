/*
 * Runs queued jobs on a fixed set of low-priority threads. A new job goes to the back of a locked
 * queue and every worker is woken. Each worker takes one job at a time from the front, runs it
 * outside the lock, and sleeps once the queue is empty.
 */
#include "HelperThreads.h"

#include "kit/WorkerPriority.h"

namespace kit
{
class HelperThreads::Worker : public juce::Thread
{
public:
    explicit Worker (HelperThreads& o) : juce::Thread ("ZTR-1 helper"), owner (o) {}
    ~Worker() override { stopThread (5000); }

    void run() override
    {
        lowerThisThreadsPriority();

        while (! threadShouldExit())
        {
            // An idle helper sleeps until add or stopThread wakes it; a wake-up that comes
            // before the wait leaves the event set, so none is lost.
            if (auto job = owner.next())
                job();
            else
                wait (-1);
        }
    }

private:
    HelperThreads& owner;
};

HelperThreads::HelperThreads (int count)
{
    for (int i = 0; i < std::max (1, count); ++i)
    {
        workers.push_back (std::make_unique<Worker> (*this));
        workers.back()->startThread (juce::Thread::Priority::low);
    }
}

HelperThreads::~HelperThreads()
{
    // Every worker is told to stop before clear joins them one by one, so they wind down together;
    // jobs still queued are dropped unrun.
    for (auto& w : workers)
        w->signalThreadShouldExit();

    workers.clear();
}

void HelperThreads::add (std::function<void()> job)
{
    {
        const juce::ScopedLock sl (lock);
        jobs.push_back (std::move (job));
    }

    for (auto& w : workers)
        w->notify();
}

std::function<void()> HelperThreads::next()
{
    const juce::ScopedLock sl (lock);

    if (jobs.empty())
        return {};

    auto job = std::move (jobs.front());
    jobs.pop_front();
    return job;
}
}
