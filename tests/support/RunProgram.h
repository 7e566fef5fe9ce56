#pragma once
// Runs a program of the build with arguments through the shell and reads back its exit code and
// what it printed, standard error included. RunProgram runs the game (BOTCHASE_EXE of the test
// target); Run takes any program.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct RunResult {
    int exitCode;
    std::string out;
};

// `args` is shell text: quote what may hold spaces.
inline RunResult Run(const std::string& program, const std::string& args) {
    std::string cmd = "'" + program + "' " + args + " 2>&1";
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

#ifdef BOTCHASE_EXE
inline RunResult RunProgram(const std::string& args, const std::string& program = BOTCHASE_EXE) {
    return Run(program, args);
}
#endif

}  // namespace testsupport
