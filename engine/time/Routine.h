#pragma once
// Routines: C++20 coroutines that wait and resume across frames.
//
//   engine::Routine Blink() {
//       for (;;) {
//           co_await engine::WaitForSeconds{0.5f};      // scaled time: holds at time scale 0
//           co_await engine::WaitForSecondsRealtime{1}; // real time: goes on
//           co_await engine::NextFrame;
//           co_await engine::WaitUntil{[&] { return ready; }};
//           co_await OtherRoutine();                    // runs it and waits for its end
//       }
//   }
//
// A routine is started on a component (Component::StartCoroutine); it runs at once up to its
// first co_await. Every wait lasts at least until the next frame, except the end-of-frame and
// fixed-step waits. Routines resume in the order they were started. A routine ends when it
// returns, throws (the exception is logged), is stopped, or its owner is destroyed or
// deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/BlockPool.h"

namespace engine {

struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitForNextFrame {};
inline constexpr WaitForNextFrame NextFrame{};
struct WaitForEndOfFrame {};
inline constexpr WaitForEndOfFrame EndOfFrame{};
struct WaitForFixedUpdate {};
inline constexpr WaitForFixedUpdate FixedUpdate{};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// Something that finishes later (scene loads, downloads). A routine can co_await a
// shared_ptr to one.
class AsyncWaitable {
  public:
    virtual ~AsyncWaitable() = default;
    virtual bool isDone() const = 0;
};

class RoutineScheduler;

// A started routine, for stopping it or waiting on it. Default-constructed: none.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace detail {
struct RoutineWait {
    enum class Kind {
        None,
        ScaledTime,
        RealTime,
        NextFrame,
        EndOfFrame,
        FixedUpdate,
        Until,
        While,
        Routine,
        Async
    };
    Kind kind = Kind::None;
    double until = 0;
    int frame = 0;  // frame in which it suspended
    std::function<bool()> condition;
    uint64_t routine = 0;
    std::shared_ptr<AsyncWaitable> async;
};
}  // namespace detail

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineWait wait;
        std::exception_ptr error;
        RoutineScheduler* scheduler = nullptr;
        const void* owner = nullptr;

        // Frames come from the block pool: routines start and end all through a fight.
        static void* operator new(std::size_t bytes) { return blockpool::Allocate(bytes); }
        static void operator delete(void* p, std::size_t bytes) noexcept { blockpool::Free(p, bytes); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Suspend await_transform(const WaitForSeconds& w);
        Suspend await_transform(const WaitForSecondsRealtime& w);
        Suspend await_transform(WaitForNextFrame);
        Suspend await_transform(WaitForEndOfFrame);
        Suspend await_transform(WaitForFixedUpdate);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        Suspend await_transform(Routine child);
        Suspend await_transform(Coroutine started);
        Suspend await_transform(std::shared_ptr<AsyncWaitable> op);
        template <class T>
        requires std::is_base_of_v<AsyncWaitable, T> Suspend await_transform(std::shared_ptr<T> op) {
            return await_transform(std::static_pointer_cast<AsyncWaitable>(std::move(op)));
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    explicit operator bool() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_{};
};

// Owns and resumes every running routine. One per program.
class RoutineScheduler {
  public:
    using Describe = std::string (*)(const void* owner);
    enum class Phase { Update, EndOfFrame, FixedUpdate };

    static RoutineScheduler& Instance();

    // Starts the routine for an owner and runs it up to its first wait.
    Coroutine Start(Routine routine, const void* owner, Describe describe = nullptr);
    void Stop(Coroutine c);
    void StopAll(const void* owner);
    bool IsRunning(Coroutine c) const;
    int Count() const;
    int CountOwnedBy(const void* owner) const;

    // Resumes the routines whose waits of that phase are over.
    void Tick(Phase phase);
    void Clear();

  private:
    struct Entry {
        ENGINE_POOLED_NEW
        uint64_t id;
        Routine::Handle handle;
        const void* owner;
        Describe describe;
        bool stopped = false;
        bool running = false;
    };
    bool Ready(const Entry& e, Phase phase) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();

    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       blockpool::Allocator<std::pair<const uint64_t, Entry*>>>
        byId_;
    int depth_ = 0;
};

}  // namespace engine
