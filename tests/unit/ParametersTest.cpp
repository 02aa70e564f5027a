#include "core/Parameters.h"

#include <gtest/gtest.h>

TEST (Parameters, Placeholder)
{
    EXPECT_EQ (params::padLevelId (1), "pad02_level");
}
