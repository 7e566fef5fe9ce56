#pragma once
// Window tests: a test that needs a display and has none runs itself again under xvfb-run,
// and reads pixels back as plain colour triples.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// Runs the current test again inside xvfb-run when there is no display. Answers true when
// the caller should stop (the child ran, or there is no way to get a display).
inline bool RunUnderXvfbIfNeeded(bool& skipped) {
    skipped = false;
    if (std::getenv("DISPLAY")) return false;
    if (std::getenv("BOTCHASE_UNDER_XVFB") || std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        skipped = true;
        return true;
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string cmd = "BOTCHASE_UNDER_XVFB=1 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                      "' --gtest_filter=" + info->test_suite_name() + "." + info->name();
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << "the test failed under Xvfb (see its output above)";
    return true;
}

struct Pixel {
    int r, g, b;
};

}  // namespace testsupport
