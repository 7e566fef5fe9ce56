#pragma once
// Counts the allocations of a stretch of code by replacing the global operator new. A
// replacement stands for the whole program, so a test that includes this is a test program of
// its own and includes it from one file only.
//   allocations = 0; counting = true; ...frames...; counting = false;
//   EXPECT_EQ(allocations.load(), 0);
// The replacement pairs malloc with free; GCC cannot see that and warns at inlined sites.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (counting) ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
