/*
 * Passes ownership of samples between two threads by exchanging atomic pointers: whoever swaps a
 * pointer out owns it. Retired samples wait in the FIFO's cells until freeRetired deletes them.
 */
#include "Sample.h"

SampleHandOff::SampleHandOff()
{
    for (auto& s : slots)
        s.store (nullptr);
}

SampleHandOff::~SampleHandOff()
{
    freeRetired();

    for (auto& s : slots)
        delete s.exchange (nullptr);
}

void SampleHandOff::publish (int pad, Sample* sample)
{
    jassert (pad >= 0 && pad < numPads);
    delete slots[(size_t) pad].exchange (sample);
}

int SampleHandOff::freeRetired()
{
    int freed = 0;
    const auto scope = retireFifo.read (retireFifo.getNumReady());

    scope.forEach ([&] (int index)
    {
        delete std::exchange (cells[(size_t) index], nullptr);
        ++freed;
    });

    return freed;
}

bool SampleHandOff::retire (Sample* sample) noexcept
{
    // When the FIFO is full, false means the caller still owns the sample.
    if (retireFifo.getFreeSpace() < 1)
        return false;

    const auto scope = retireFifo.write (1);
    scope.forEach ([&] (int index) { cells[(size_t) index] = sample; });
    return true;
}
