#pragma once
// Runs the game program (BOTCHASE_EXE of the test target, or another copy of it) with the given
// arguments and reads back what it printed, standard error included.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct RunResult {
    int exitCode;
    std::string out;
};

inline RunResult RunProgram(const std::string& args, const std::string& program = BOTCHASE_EXE) {
    std::string cmd = program + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), p))
        r.out += buf.data();
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testsupport
