// A store written by a process that is killed at random moments keeps every value that a set
// acknowledged. The child counts up under one key and tells the parent each value that a set
// returned for; the parent kills it with SIGKILL and reads the store back.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>

#include "engine/store/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testsupport::TempFolder;

[[noreturn]] void CountUntilKilled(const std::filesystem::path& folder, int ackFd) {
    if (!PlayerPrefs::Open(folder)) _exit(2);
    for (int i = PlayerPrefs::GetInt("counter") + 1;; ++i) {
        if (!PlayerPrefs::SetInt("counter", i)) _exit(3);
        if (::write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

// Reads whole acknowledgements from the pipe; answers false at the end of the pipe.
bool ReadAcks(int fd, int& lastAck, int& count) {
    int values[256];
    ssize_t n = ::read(fd, values, sizeof values);
    if (n <= 0) return n < 0 && errno == EINTR;
    for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(int)); ++i) {
        lastAck = values[i];
        ++count;
    }
    return true;
}

TEST(PlayerPrefsDurability, KilledWriterLosesNoAcknowledgedValue) {
    TempFolder folder;
    PlayerPrefs::Close();  // the child must not inherit an open connection
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(0, 25000);

    int stored = 0;  // what the store held after the last kill
    int totalAcks = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            CountUntilKilled(folder.path(), fds[1]);
        }
        ::close(fds[1]);

        // Wait for the first acknowledgement (a loaded machine may be slow to start the
        // writer), then collect until the chosen moment and kill mid-stride.
        int lastAck = stored;
        int acks = 0;
        for (int waited = 0; acks == 0 && waited < 100; ++waited) {
            pollfd first{fds[0], POLLIN, 0};
            if (::poll(&first, 1, 100) > 0 && !ReadAcks(fds[0], lastAck, acks)) break;
        }
        auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterMicros(random));
        for (auto now = std::chrono::steady_clock::now(); now < killAt;
             now = std::chrono::steady_clock::now()) {
            int waitMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(killAt - now).count());
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, waitMs) > 0 && !ReadAcks(fds[0], lastAck, acks)) break;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        while (ReadAcks(fds[0], lastAck, acks)) {
        }
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        totalAcks += acks;

        ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
        int value = PlayerPrefs::GetInt("counter");  // absent: nothing was set yet
        PlayerPrefs::Close();
        // Every acknowledged value is there; at most the one set in flight went further.
        ASSERT_GE(value, lastAck);
        ASSERT_LE(value, lastAck + 1);
        stored = value;
    }
    EXPECT_GE(totalAcks, 50) << "the writer hardly ran before it was killed";
}

}  // namespace
}  // namespace engine
