#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace test
{
// With ZTR_NO_SKIPS set, as the test command sets it, a skipped test fails: the setup installs
// all that the tests need, so a skip there is a check that quietly did not run. Run by hand,
// a test may still skip with its message.
inline void failSkipsWhenAsked()
{
    struct SkipsFail : testing::EmptyTestEventListener
    {
        // Test-end events reach the listeners in reverse order: this runs before the printer
        // reports the result, so the test is reported as failed, not as skipped.
        void OnTestEnd (const testing::TestInfo& info) override
        {
            if (info.result()->Skipped())
                ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " skipped, and ZTR_NO_SKIPS "
                              << "makes a skip a failure: scripts/setup.sh installs what the test needs";
        }
    };

    if (std::getenv ("ZTR_NO_SKIPS") != nullptr)
        testing::UnitTest::GetInstance()->listeners().Append (new SkipsFail);
}
}
