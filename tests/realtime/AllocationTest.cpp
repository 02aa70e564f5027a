#include <gtest/gtest.h>

TEST (AudioThreadAllocations, Placeholder) { SUCCEED(); }
