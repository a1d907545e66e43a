#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>

// A file name in the temporary folder that no other running test uses: ctest
// runs tests in parallel, and several builds may run at once.
inline std::string UniqueTempPath(const std::string& suffix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return ::testing::TempDir() + "tarnwick_" + std::to_string(getpid()) + "_" + name + suffix;
}
