#pragma once
// The engine's scheduler of routines and delayed calls. Engine-internal: components use
// Component::StartRoutine / Invoke; waits register here when they suspend.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(uint64_t id);
    void StopRoutinesOf(Component* owner);
    void StopOwnedBy(Component* owner);  // routines and delayed calls: the owner is going away
    bool IsRunning(uint64_t id) const;
    size_t RunningCount() const;

    void Suspend(coro::coroutine_handle<> leaf, WaitKind kind, double value, const std::function<bool()>* predicate,
                 bool invert);

    void ResumeFixedStep();   // frame step 3, after each physics step
    void ResumeFrame();       // frame step 5: delayed calls, then routines whose wait is over
    void ResumeEndOfFrame();  // frame step 9

    uint64_t Invoke(Component* owner, std::function<void()> fn, float delay, float repeat);
    void CancelInvokesOf(Component* owner);
    bool HasInvokes(const Component* owner) const;

    void Clear();  // destroys every routine frame and delayed call without running them

private:
    struct Entry {
        uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle root;
        coro::coroutine_handle<> leaf;
        WaitKind kind = WaitKind::None;
        double until = 0;
        int64_t frame = 0;        // frame in which it suspended
        uint64_t suspendSeq = 0;  // global order of suspensions
        std::function<bool()> predicate;
        bool invert = false;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };
    struct Call {
        uint64_t id = 0;
        Component* owner = nullptr;
        std::function<void()> fn;
        double due = 0;
        float repeat = -1;  // seconds between repeats; negative: once
        bool dead = false;
    };

    void Resume(Entry& e);
    void Kill(Entry& e);
    void Compact();
    bool Due(const Entry& e, uint64_t phaseSeq) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // ended entries, emptied, for reuse
    std::vector<Call> calls_;
    Entry* current_ = nullptr;
    uint64_t nextId_ = 1;
    uint64_t suspendSeq_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
