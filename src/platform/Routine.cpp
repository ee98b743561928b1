/*
 * Runs coroutines as timed routines and supplies their frame memory. Start takes over a routine's
 * frame, puts it in an entry and resumes it up to its first wait, whose await_suspend calls
 * Suspend to record on the current entry the innermost handle and what it waits for. The Resume
 * passes continue the entries whose wait is over. Routines that await each other share one entry:
 * root is the outermost frame, leaf the point to continue from. Kill ends an entry, and Compact
 * recycles it once no routine is on the stack.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/RoutineScheduler.h"
#include "platform/Time.h"

namespace engine {

// --- Routine ---------------------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine threw; routines must not throw");
    std::terminate();
}

// Routines hand over by resuming, not by returning the next handle (symmetric transfer): clang 14 turns
// that into a tail call, which WebAssembly without the tail-call extension cannot compile.
void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A routine that ended inside its caller's co_await must not resume the caller here, because
    // Routine::await_suspend lets it go on by returning false. Once resumed, the caller may
    // destroy this finished frame, so nothing may touch p after the call.
    if (p.continuation && !p.startingInline) p.continuation.resume();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Runs the awaited routine on the spot until it ends or reaches a wait. In the second case that
// wait has made itself the entry's leaf, and returning true keeps the awaiting routine suspended
// until FinalAwaiter resumes it through continuation.
bool Routine::await_suspend(coro::coroutine_handle<> awaiting) noexcept {
    promise_type& p = handle_.promise();
    p.continuation = awaiting;
    p.startingInline = true;
    handle_.resume();
    if (handle_.done()) return false;  // it ended without waiting: the awaiting routine goes straight on
    p.startingInline = false;
    return true;
}

RoutineHandle::operator bool() const { return id != 0 && RoutineScheduler::Get().IsRunning(id); }

// --- Waits -----------------------------------------------------------------------------------------------

void WaitSeconds::await_suspend(coro::coroutine_handle<> h) const {
    RoutineScheduler::Get().Suspend(h, WaitKind::Seconds, seconds, nullptr, false);
}
void WaitRealSeconds::await_suspend(coro::coroutine_handle<> h) const {
    RoutineScheduler::Get().Suspend(h, WaitKind::RealSeconds, seconds, nullptr, false);
}
void NextFrame::await_suspend(coro::coroutine_handle<> h) const {
    RoutineScheduler::Get().Suspend(h, WaitKind::NextFrame, 0, nullptr, false);
}
void WaitEndOfFrame::await_suspend(coro::coroutine_handle<> h) const {
    RoutineScheduler::Get().Suspend(h, WaitKind::EndOfFrame, 0, nullptr, false);
}
void WaitFixedStep::await_suspend(coro::coroutine_handle<> h) const {
    RoutineScheduler::Get().Suspend(h, WaitKind::FixedStep, 0, nullptr, false);
}
void WaitUntil::await_suspend(coro::coroutine_handle<> h) const {
    RoutineScheduler::Get().Suspend(h, WaitKind::Until, 0, &predicate, false);
}
void WaitWhile::await_suspend(coro::coroutine_handle<> h) const {
    // Shares the Until kind with invert set: while the predicate gives true, Due compares true !=
    // true and the routine stays waiting.
    RoutineScheduler::Get().Suspend(h, WaitKind::Until, 0, &predicate, true);
}

// --- Scheduler -------------------------------------------------------------------------------------------

namespace {
// Waits on game time count a hair early, so that 60 frames of 1/60 s make exactly one second.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// --- Frame storage ---------------------------------------------------------------------------------------

namespace {
// Frames are rounded up to 64-byte classes; larger ones than the last class come from the heap each time.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 32;  // up to 2 KiB

struct FreeFrame {
    FreeFrame* next;
};

FreeFrame*& FreeList(std::size_t sizeClass) {
    static FreeFrame* lists[kFrameClasses] = {};
    return lists[sizeClass];
}

// Sizes 1 to 64 give class 0, 65 gives (65 + 63) / 64 - 1 = 1, and 2048 gives 31, the last class;
// 2049 gives 32 and goes to the heap.
std::size_t FrameClass(std::size_t size) { return (size + kFrameClass - 1) / kFrameClass - 1; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* frame = FreeList(sizeClass)) {
        FreeList(sizeClass) = frame->next;
        return frame;
    }
    // Takes the full class size, as the block may later serve a larger frame of the same class: a
    // 70-byte frame gets 128 bytes.
    return ::operator new((sizeClass + 1) * kFrameClass);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = FreeList(sizeClass);
    FreeList(sizeClass) = free;
}

// --- Scheduler -------------------------------------------------------------------------------------------

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine) return {};
    std::unique_ptr<Entry> entry;
    if (!spare_.empty()) {
        entry = std::move(spare_.back());
        spare_.pop_back();
    } else {
        entry = std::make_unique<Entry>();
    }
    Entry& e = *entry;
    e.id = nextId_++;
    e.owner = owner;
    e.root = routine.Release();
    e.leaf = e.root;
    entries_.push_back(std::move(entry));
    // Counted before the first resume, because a routine that ends without waiting is killed
    // inside Resume, which takes the count down again.
    if (owner) ++owner->routineCount_;
    RoutineHandle handle{e.id};
    Resume(e);
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    // The routine may start another one, which is resumed inside this call; restoring the outer
    // entry lets the starter's next wait register on its own entry.
    Entry* outer = current_;
    current_ = &e;
    e.running = true;
    e.kind = WaitKind::None;
    e.leaf.resume();
    e.running = false;
    current_ = outer;
    // The frame is suspended again here, at a wait or at its end, so a stop asked for while it ran
    // can now be carried out.
    if (e.stopRequested || e.root.done()) Kill(e);
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    if (e.running) {  // stopped from inside itself: torn down when it next suspends
        e.stopRequested = true;
        return;
    }
    // Marked first, so that a destructor run by the destroy below can ask for the same stop again
    // and return at once. Destroying the root reaches the inner routines too: a Routine held in a
    // caller's frame destroys its own frame in turn.
    e.dead = true;
    if (e.root) e.root.destroy();
    e.root = {};
    e.leaf = {};
    e.predicate = nullptr;
    if (e.owner) --e.owner->routineCount_;
    e.owner = nullptr;
    needsCompact_ = true;
}

void RoutineScheduler::Suspend(coro::coroutine_handle<> leaf, WaitKind kind, double value,
                               const std::function<bool()>* predicate, bool invert) {
    Entry* e = current_;
    if (!e) {
        Log::Error("a routine wait was awaited outside a routine started with StartRoutine");
        return;
    }
    e->leaf = leaf;
    e->kind = kind;
    e->frame = Time::frameCount();
    e->suspendSeq = ++suspendSeq_;
    e->invert = invert;
    switch (kind) {
        case WaitKind::Seconds: e->until = Time::timeAsDouble() + value; break;
        case WaitKind::RealSeconds: e->until = Time::realtimeAsDouble() + value; break;
        default: e->until = 0; break;
    }
    if (predicate) e->predicate = *predicate;
    else e->predicate = nullptr;
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->dead) {
            Kill(*e);
            return;
        }
}

void RoutineScheduler::StopRoutinesOf(Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    for (auto& e : entries_)
        if (e->owner == owner) Kill(*e);
}

void RoutineScheduler::StopOwnedBy(Component* owner) {
    if (!owner) return;
    StopRoutinesOf(owner);
    if (owner->invokeCount_ > 0) CancelInvokesOf(owner);
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->dead && !e->stopRequested;
    return false;
}

// Unlike IsRunning, this still counts a routine that was stopped from inside itself until it next
// suspends.
size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e->dead;
    return n;
}

bool RoutineScheduler::Due(const Entry& e, uint64_t phaseSeq) const {
    if (e.dead || e.running || e.suspendSeq > phaseSeq) return false;
    int64_t frame = Time::frameCount();
    switch (e.kind) {
        // The frame test makes even WaitSeconds(0) last until a later frame. A one-second wait
        // begun at 10.0 has until 11.0 and is due once the time reaches 10.99999.
        case WaitKind::Seconds: return e.frame < frame && Time::timeAsDouble() + kTimeEpsilon >= e.until;
        case WaitKind::RealSeconds: return e.frame < frame && Time::realtimeAsDouble() + kTimeEpsilon >= e.until;
        case WaitKind::NextFrame: return e.frame < frame;
        case WaitKind::Until: return e.frame < frame && e.predicate && (e.predicate() != e.invert);
        default: return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    // Delayed calls first. New calls added by a call wait for the next frame.
    double now = Time::timeAsDouble();
    size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls_[i].dead || now + kTimeEpsilon < calls_[i].due) continue;
        std::function<void()> fn = calls_[i].fn;  // the call may add calls (and move the vector)
        if (calls_[i].repeat >= 0) {
            // Steps on from the planned time, not from now, so lateness does not add up: a call
            // due at 2.0 with repeat 0.5 that runs at 2.01 is next due at 2.5. A repeat of 0 is
            // raised to one fixed step.
            calls_[i].due += std::max(calls_[i].repeat, Time::kFixedStep);
        } else {
            // Settled before fn runs, so that a cancel made by fn skips this call and does not
            // count it down twice.
            calls_[i].dead = true;
            if (calls_[i].owner) --calls_[i].owner->invokeCount_;
        }
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.dead; });

    // Only waits registered up to here count for this pass: with phaseSeq 10, a routine that is
    // resumed and waits again gets 11, which Due refuses.
    uint64_t phaseSeq = suspendSeq_;
    size_t count = entries_.size();  // routines started during this pass wait for their own waits
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.kind == WaitKind::FixedStep || e.kind == WaitKind::EndOfFrame || e.kind == WaitKind::None) continue;
        if (Due(e, phaseSeq)) Resume(e);
    }
    Compact();
}

// Makes no frame test, unlike Due, so a routine that waits again can be resumed by several steps
// within one frame.
void RoutineScheduler::ResumeFixedStep() {
    uint64_t phaseSeq = suspendSeq_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.kind == WaitKind::FixedStep && !e.dead && !e.running && e.suspendSeq <= phaseSeq) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    uint64_t phaseSeq = suspendSeq_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.kind == WaitKind::EndOfFrame && !e.dead && !e.running && e.suspendSeq <= phaseSeq) Resume(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // While a routine runs, Resume further up the stack still holds a reference to its entry, so
    // the clean-up is left to a later pass.
    if (!needsCompact_ || current_) return;
    needsCompact_ = false;
    // Ended entries are emptied and kept for the next routines.
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->dead) {
            *entries_[i] = Entry{};
            spare_.push_back(std::move(entries_[i]));
        } else {
            // Keeps the order: A, dead B, C becomes A, C, with B moved to spare_.
            entries_[kept++] = std::move(entries_[i]);
        }
    }
    entries_.resize(kept);
}

uint64_t RoutineScheduler::Invoke(Component* owner, std::function<void()> fn, float delay, float repeat) {
    Call c;
    c.id = nextId_++;
    c.owner = owner;
    c.fn = std::move(fn);
    c.due = Time::timeAsDouble() + std::max(0.0f, delay);
    c.repeat = repeat;
    calls_.push_back(std::move(c));
    if (owner) ++owner->invokeCount_;
    return calls_.back().id;
}

void RoutineScheduler::CancelInvokesOf(Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner && !c.dead) {
            // Only marked, since a running call may cancel while ResumeFrame is going through
            // calls_ by index. ResumeFrame runs a copy of fn, so emptying this one does not
            // disturb the call under way.
            c.dead = true;
            c.fn = nullptr;
            --owner->invokeCount_;
        }
}

bool RoutineScheduler::HasInvokes(const Component* owner) const { return owner && owner->invokeCount_ > 0; }

void RoutineScheduler::Clear() {
    current_ = nullptr;
    for (auto& e : entries_) {
        // Cleared so that Kill destroys the frame now instead of noting a stop request. nextId_ is
        // not reset, so a handle from before does not match a later routine.
        e->running = false;
        Kill(*e);
    }
    entries_.clear();
    for (auto& c : calls_)
        if (!c.dead && c.owner) --c.owner->invokeCount_;
    calls_.clear();
    needsCompact_ = false;
}

}  // namespace engine
