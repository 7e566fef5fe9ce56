#pragma once
// A scratch folder path of the test's own: ctest runs test cases as separate processes at
// once, so a fixed name under the temporary folder would be shared between them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace testsupport {

inline std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "/" + name + "-" + std::to_string(::getpid());
}

}  // namespace testsupport
