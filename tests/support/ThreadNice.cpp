/*
 * Reads scheduling figures of this process's threads from /proc, and runs code at a chosen
 * niceness. Both readers walk /proc/self/task and keep the threads whose comm equals the name.
 * Linux keeps niceness per thread, so the runner changes it on a thread of its own and the
 * caller's stays as it was.
 */
#include "ThreadNice.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace test
{
std::vector<int> niceOfThreadsNamed (const juce::String& name)
{
    std::vector<int> values;

    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
    {
        // Linux cuts comm to 15 characters, so a longer name matches nothing.
        if (task.getChildFile ("comm").loadFileAsString().trim() != name)
            continue;

        // Nice is field 19 of stat; count from after the parenthesised name, which may hold spaces.
        const auto stat = task.getChildFile ("stat").loadFileAsString().fromLastOccurrenceOf (")", false, false);
        const auto fields = juce::StringArray::fromTokens (stat.trim(), " ", "");
        // The text after the name starts at field 3, the state, so field 19 is at index 19 - 3 =
        // 16.
        if (fields.size() > 16)
            values.push_back (fields[16].getIntValue());
    }

    return values;
}

juce::int64 wakeUpsOfThreadsNamed (const juce::String& name)
{
    juce::int64 total = 0;

    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
    {
        if (task.getChildFile ("comm").loadFileAsString().trim() != name)
            continue;

        juce::StringArray lines;
        lines.addLines (task.getChildFile ("status").loadFileAsString());

        for (const auto& line : lines)
            if (line.startsWith ("voluntary_ctxt_switches:"))
                total += line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    }

    return total;
}

bool runOnThreadAtNiceness (int nice, const std::function<void()>& body)
{
    bool ran = false;

    std::thread thread ([&]
    {
        const auto self = (id_t) ::syscall (SYS_gettid);
        // getpriority may rightly return -1, so only errno tells that value from a failure, and it
        // must be cleared first.
        errno = 0;

        if (::setpriority (PRIO_PROCESS, self, nice) != 0 || ::getpriority (PRIO_PROCESS, self) != nice || errno != 0)
            return;

        ran = true;
        body();
    });

    // The body and ran are captured by reference; joining first keeps them alive and makes ran
    // safe to read.
    thread.join();
    return ran;
}

std::string rowsNotStarted (const std::vector<int>& starts)
{
    juce::StringArray names;
    for (const auto start : starts)
        names.add (juce::String (start));

    const auto own = ::getpriority (PRIO_PROCESS, (id_t) ::syscall (SYS_gettid));
    return ("rows starting at niceness " + names.joinIntoString (", ") + " not run: this thread runs at "
            + juce::String (own) + ", and lowering a thread's niceness takes privilege").toStdString();
}
}
