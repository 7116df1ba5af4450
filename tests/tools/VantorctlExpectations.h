/*
 * Shared gtest check for vantorctl runs that must fail with one diagnostic: empty standard output
 * and a single standard error line that starts "vantorctl: " and contains the given text.
 */
#pragma once

#include "tests/support/ProcessRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// One clear line on standard error, nothing on standard output.
inline void ExpectOneErrorLine(const TestSupport::ProcessResult& result, const std::string& containing)
{
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.err.rfind("vantorctl: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(containing), std::string::npos) << result.err;
}
