// The replacement operator new pairs malloc with free; GCC cannot see that and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include "bench/heap/HeapCounter.h"

#include <execinfo.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Routes operator new and delete through malloc and free, tallying them in shared atomics. Live
// and peak bytes are tracked all the time, the allocation count and stack traces only while
// counting is on. Array and sized forms forward to the plain ones, so each block is tallied once.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<int> stacksLeft{0};
thread_local bool tracing = false;
std::atomic<long long> liveBytes{0}, peakBytes{0};
}  // namespace

namespace heap {
void SetCounting(bool on) {
    counting = on;
}
long Allocations() {
    return allocations.load();
}
void ResetAllocations() {
    allocations = 0;
}
void TraceNext(int n) {
    stacksLeft = n;
}
long long PeakBytes() {
    return peakBytes.load();
}
}  // namespace heap

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        // Printing a stack may itself allocate; the per-thread flag keeps that from being traced
        // in turn.
        if (stacksLeft.load(std::memory_order_relaxed) > 0 && !tracing) {
            tracing = true;
            --stacksLeft;
            void* frames[24];
            const int depth = backtrace(frames, 24);
            std::fprintf(stderr, "allocation of %zu bytes:\n", n);
            backtrace_symbols_fd(frames, depth, 2);
            tracing = false;
        }
    }
    // malloc(0) may return null, which the next line would take for failure.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    // The plain delete gets only the pointer, so both sides tally the usable size.
    const auto size = static_cast<long long>(malloc_usable_size(p));
    const long long live = liveBytes.fetch_add(size) + size;
    long long peak = peakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak: with live 500 and peak 400, another thread storing 600 ends
    // the loop.
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    if (!p) return;
    liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
