#pragma once
// Small blocks kept for reuse. Things made and dropped many times a match (tween drivers,
// routine frames and their bookkeeping) take a freed block of their size class instead of going
// to the heap, so a steady frame allocates nothing once the first fights have filled the lists.
// Blocks are never given back to the heap; each thread keeps its own lists.
#include <cstddef>
#include <new>

namespace engine::blockpool {

// Blocks up to this size are pooled; bigger ones come straight from the heap.
inline constexpr std::size_t kLargest = 1024;

void* Allocate(std::size_t bytes);
// bytes: the size given to Allocate.
void Free(void* p, std::size_t bytes) noexcept;

// A standard allocator over the pool, for node containers (maps and lists) whose nodes come
// and go every frame.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::blockpool

// Gives a class (and its subclasses, when the destructor is virtual) pooled new and delete.
#define ENGINE_POOLED_NEW                                              \
    static void* operator new(std::size_t bytes) {                     \
        return ::engine::blockpool::Allocate(bytes);                   \
    }                                                                  \
    static void operator delete(void* p, std::size_t bytes) noexcept { \
        ::engine::blockpool::Free(p, bytes);                           \
    }
