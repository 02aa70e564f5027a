// Counts heap allocations, frees and mutex locks made inside processBlock. The counters only
// run while the current thread is marked as the audio thread.
#include "core/PluginProcessor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

#if defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  // Clang announces its sanitizers through __has_feature, GCC through the __SANITIZE macros below.
  // Either way the replacements for malloc, free and the mutex lock are left out, and only
  // operator new and delete count.
  #define ZTR_SANITIZED 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define ZTR_SANITIZED 1
#endif

namespace
{
// Each thread has its own flag, false at first, so work on an unmarked thread is not counted even
// while another thread is inside processBlock.
thread_local bool onAudioThread = false;
std::atomic<int> allocations { 0 };
std::atomic<int> frees { 0 };
std::atomic<int> locks { 0 };

void noteAllocation() { if (onAudioThread) ++allocations; }
// Deleting or freeing null does nothing, so it is not counted.
void noteFree (void* p) { if (onAudioThread && p != nullptr) ++frees; }

// Marks the current thread for the life of the object. Scopes must not be nested: the inner
// destructor clears the flag rather than putting back the earlier value.
struct AudioThreadScope
{
    AudioThreadScope() { onAudioThread = true; }
    ~AudioThreadScope() { onAudioThread = false; }
};
}

void* operator new (std::size_t size)
{
    noteAllocation();
    // operator new must not return null for size 0, while malloc (0) may, so one byte is asked for
    // instead.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Counted once, in the single-object form it calls.
void* operator new[] (std::size_t size) { return operator new (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { noteAllocation(); return std::malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { noteAllocation(); return std::malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t align)
{
    noteAllocation();
    void* p = nullptr;
    // posix_memalign takes no alignment below the size of a pointer: on a 64-bit system a request
    // for 4 becomes 8. Its memory goes back through plain free, so the aligned deletes need no
    // code of their own.
    if (posix_memalign (&p, std::max ((std::size_t) align, sizeof (void*)), size == 0 ? 1 : size) == 0)
        return p;
    throw std::bad_alloc();
}
void* operator new[] (std::size_t size, std::align_val_t align) { return operator new (size, align); }
void operator delete (void* p) noexcept { noteFree (p); std::free (p); }
void operator delete[] (void* p) noexcept { noteFree (p); std::free (p); }
void operator delete (void* p, std::size_t) noexcept { noteFree (p); std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { noteFree (p); std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { noteFree (p); std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { noteFree (p); std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { noteFree (p); std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { noteFree (p); std::free (p); }

#ifndef ZTR_SANITIZED
// Without a sanitizer in the way, malloc, free and mutex locks are counted too.
extern "C"
{
// glibc's own entry points to its allocator. The replacements must call these, since calling
// malloc or free here would recurse without end.
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void __libc_free (void*);

void* malloc (size_t size) { noteAllocation(); return __libc_malloc (size); }
void* calloc (size_t n, size_t size) { noteAllocation(); return __libc_calloc (n, size); }
// Counts as one allocation, even when the old block is moved and released.
void* realloc (void* p, size_t size) { noteAllocation(); return __libc_realloc (p, size); }
void free (void* p) { noteFree (p); __libc_free (p); }

int pthread_mutex_lock (pthread_mutex_t* m)
{
    using Lock = int (*) (pthread_mutex_t*);
    // RTLD_NEXT finds the definition that comes after this one, which is the real lock. The static
    // keeps the result, so the lookup runs once.
    static const auto real = (Lock) dlsym (RTLD_NEXT, "pthread_mutex_lock");
    // Counted before the lock is taken, whether or not another thread holds it.
    // pthread_mutex_trylock is not replaced, so a try-lock is not counted.
    if (onAudioThread)
        ++locks;
    return real (m);
}
}
#endif

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

struct AudioThreadFixture : testing::Test
{
    PluginProcessor processor;
    // A stereo pair for the main output and one for each pad. The length of four blocks is the
    // longest that audioBlock may be given without a new allocation.
    juce::AudioBuffer<float> buffer { 2 * (numPads + 1), 4 * block };
    juce::MidiBuffer midi;

    AudioThreadFixture()
    {
        midi.ensureSize (4096);
        processor.prepareToPlay (rate, block);
        // Comes last, so that the counts start from zero after the preparation.
        allocations = frees = locks = 0;
    }

    // The loader's side: a new sample for every pad.
    void publishAll (double sampleRate = rate, int length = 2000)
    {
        for (int p = 0; p < numPads; ++p)
            processor.getHandOff().publish (p, test::makeSample (0.1f, length, sampleRate));
    }

    // Puts the hits one sample apart, spread over the MIDI channels: pad 17 gets note 53 on
    // channel 2, at offset + 17.
    void hitAll (int offset = 0)
    {
        for (int p = 0; p < numPads; ++p)
            midi.addEvent (juce::MidiMessage::noteOn (1 + p % 16, 36 + p, (juce::uint8) 100), offset + p);
    }

    void audioBlock (int length = block)
    {
        // The last argument keeps the allocated memory when the length shrinks or grows back. The
        // resize and the clearing of the MIDI stay outside the marked scope, so just processBlock
        // is measured.
        buffer.setSize (buffer.getNumChannels(), length, false, false, true);
        {
            AudioThreadScope scope;
            processor.processBlock (buffer, midi);
        }
        midi.clear();
    }

    void setParam (const juce::String& id, float value)
    {
        auto* p = processor.getParameterTree().getParameter (id);
        // value is in the parameter's own units, such as decibels or percent, and is normalised
        // here.
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // The counters add up from the last reset, so one call at the end of a test covers all its
    // blocks.
    void expectNothingCounted()
    {
        EXPECT_EQ (allocations.load(), 0);
        EXPECT_EQ (frees.load(), 0);
        EXPECT_EQ (locks.load(), 0);
    }
};
}

TEST_F (AudioThreadFixture, CountersSeeTheAudioThreadOnly)
{
    auto allocateSomething = []
    {
        // The volatile pointer keeps the optimiser from removing the pair. The vector object and
        // its storage make two allocations; without a sanitizer the malloc beneath each is counted
        // as well, giving four, hence the "at least" checks.
        auto* volatile p = new std::vector<int> (100, 1);
        delete p;
    };

    juce::CriticalSection lock;

    {
        AudioThreadScope scope;
        allocateSomething();
        const juce::ScopedLock sl (lock);
    }
    EXPECT_GE (allocations.load(), 2);
    EXPECT_GE (frees.load(), 2);
   #ifndef ZTR_SANITIZED
    EXPECT_EQ (locks.load(), 1);
   #endif
    allocations = frees = locks = 0;

    allocateSomething();
    expectNothingCounted();
}

TEST_F (AudioThreadFixture, PlayingSwappingAndRetiringNeverAllocates)
{
    publishAll();
    setParam ("clip_drive", 100.0f);

    for (int round = 0; round < 40; ++round)
    {
        hitAll (round % 7);
        // All notes off and all sound off take turns, at sample 200 of the 256, after the hits.
        midi.addEvent (juce::MidiMessage::controllerEvent (1, round % 2 == 0 ? 123 : 120, 0), 200);
        audioBlock();

        // A new kit arrives while the old one still rings.
        if (round % 3 == 0)
            publishAll (round % 9 == 0 ? 44100.0 : rate);

        if (round % 5 == 0)
            processor.getPadActivity().triggers[(size_t) round % numPads].store (1.0f);

        // Set after the block, so it takes effect in the next round: two rounds off, then two at
        // full drive.
        setParam ("clip_drive", round % 4 < 2 ? 0.0f : 100.0f);
        setParam ("pad03_solo", round % 6 == 0 ? 1.0f : 0.0f);
        setParam ("pad04_level", -60.0f + (float) round);

        // The loader drains the FIFO only now and then.
        if (round % 4 == 0)
            processor.getHandOff().freeRetired();
    }

    expectNothingCounted();
}

TEST_F (AudioThreadFixture, AFullRetireFifoNeverAllocates)
{
    // Far more swaps than the FIFO and the pads' cells can hold, with nobody draining.
    for (int round = 0; round < 12; ++round)
    {
        publishAll();
        hitAll();
        audioBlock();
        audioBlock();
    }

    // Proves that the FIFO really filled up; without this the zero counts would say nothing about
    // that case.
    EXPECT_EQ (processor.getHandOff().freeSpace(), 0);
    expectNothingCounted();

    processor.getHandOff().freeRetired();
    // With room in the FIFO again, these blocks check that processBlock still frees nothing
    // itself.
    for (int round = 0; round < 4; ++round)
        audioBlock();

    expectNothingCounted();
}

TEST_F (AudioThreadFixture, OddBlocksNeverAllocate)
{
    publishAll (rate, 20000);
    hitAll();
    setParam ("clip_drive", 50.0f);

    // The lengths run 0, 1, 17, 256, 773 and 1024: the last two exceed the prepared block size,
    // and in the shortest ones many hits lie beyond the end. Together they are 2071 samples, so
    // the 20000-sample sounds outlast them.
    for (const int length : { 0, 1, 17, block, 3 * block + 5, 4 * block })
    {
        hitAll();
        audioBlock (length);
    }

    expectNothingCounted();
}
