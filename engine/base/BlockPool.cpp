/*
 * Serves small requests from per-thread lists of freed blocks, last freed first; Free works out
 * the list from the size, as blocks carry no header.
 */
#include "engine/base/BlockPool.h"

#include <cstdlib>

namespace engine::blockpool {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = kLargest / kStep;

struct FreeBlock {
    FreeBlock* next;
};

thread_local FreeBlock* freeLists[kClasses] = {};

// 1 to 16 bytes give 0, 17 gives 1, 1024 gives 63; 0 would wrap around, so callers raise it to 1.
std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kStep - 1) / kStep - 1;
}

}  // namespace

void* Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    if (FreeBlock* b = freeLists[c]) {
        freeLists[c] = b->next;
        return b;
    }
    // Whole blocks of the class, so a block freed later fits any request of the class.
    return ::operator new((c + 1) * kStep);
}

void Free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    // The link overwrites the freed block's own first bytes, so lists need no extra memory.
    auto* b = static_cast<FreeBlock*>(p);
    b->next = freeLists[c];
    freeLists[c] = b;
}

}  // namespace engine::blockpool
