#pragma once
// Timed routines on C++20 coroutines. A routine is a function returning Routine that co_awaits the waits
// below (or another Routine, which runs to completion inline). Component::StartRoutine runs it at once up to
// its first wait; the engine resumes it when the wait is over. It dies with its owner.
#include <cstdint>
#include <functional>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        coro::coroutine_handle<> continuation;  // the routine that awaits this one, if any
        bool startingInline = false;            // still inside the awaiting routine's co_await
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames come from the routines' own free lists, one per size class: starting a routine
        // allocates nothing once a frame of its size has been freed before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return bool(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // co_await another routine: it starts at once and the awaiting routine continues when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(coro::coroutine_handle<> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// A started routine; empty once it has ended or been stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const;  // true while the routine is still running
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until };

// The waits. Each is a small value; keep one and co_await it again as often as you like.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct WaitSeconds : WaitBase {  // game time (stalls while timeScale is 0)
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(coro::coroutine_handle<> h) const;
};
struct WaitRealSeconds : WaitBase {  // real time
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(coro::coroutine_handle<> h) const;
};
struct NextFrame : WaitBase {  // resumes in the next frame, after Update
    void await_suspend(coro::coroutine_handle<> h) const;
};
struct WaitEndOfFrame : WaitBase {  // resumes at the end of this frame
    void await_suspend(coro::coroutine_handle<> h) const;
};
struct WaitFixedStep : WaitBase {  // resumes after the next fixed step
    void await_suspend(coro::coroutine_handle<> h) const;
};
struct WaitUntil : WaitBase {  // checked once per frame from the next frame on
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(coro::coroutine_handle<> h) const;
};
struct WaitWhile : WaitBase {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(coro::coroutine_handle<> h) const;
};

}  // namespace engine
