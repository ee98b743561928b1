/*
 * Turns queued input events into touch, mouse and key state that stays fixed for a frame. Snapshot
 * takes the events, applies them in order to the pointers and keys, then builds the touch list,
 * from which the mouse state is derived. The getters only read that result, so it changes only
 * when Snapshot or Reset runs. Presses and releases that arrive in one batch are spread over two
 * frames, so that a quick tap is still seen to begin and to end.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/input/InputQueue.h"

namespace engine {
namespace {

// One press from down to reported end. The platform's pointerId can come back while an earlier
// press with the same id still awaits its Ended frame, so seq is what identifies a press.
struct Pointer {
    int pointerId = 0;
    int fingerId = 0;
    uint64_t seq = 0;        // down order
    Vec2 position{0, 0};     // latest
    Vec2 framePosition{0, 0};  // as reported in the previous frame
    float downTime = 0;
    int tapCount = 1;
    bool began = true;       // Began not reported yet
    bool lifted = false;
    bool canceled = false;
    bool reportedEnd = false;  // Ended/Canceled reported: gone at the next snapshot
};

// down and up last one snapshot. pendingUp holds back a release that came in the same batch as its
// press; held stays true until it is delivered.
struct KeyState {
    bool held = false, down = false, up = false, pendingUp = false;
};

// pointers carries over from frame to frame, while touches is rebuilt at each snapshot.
struct State {
    std::vector<Pointer> pointers;
    std::vector<Touch> touches;
    std::vector<InputEvent> events;
    std::array<KeyState, size_t(KeyCode::Count)> keys{};
    uint64_t nextSeq = 1;
    uint64_t primarySeq = 0;  // 0: no primary pointer
    bool mouseDown = false, mouseHeld = false, mouseUp = false;
    Vec2 mousePosition{0, 0};
    float lastTapTime = -1e9f;
    Vec2 lastTapPosition{0, 0};
    int lastTapCount = 0;
    std::vector<std::string> warnedAxes;
};

State& S() {
    static State state;
    return state;
}

// Lifted pointers are passed over, so a new down with the same id starts a new press instead of
// altering the one that is ending.
Pointer* FindDown(State& s, int pointerId) {
    for (Pointer& p : s.pointers)
        if (p.pointerId == pointerId && !p.lifted) return &p;
    return nullptr;
}

// A finger keeps its number until its Ended frame is over, so two touches of one frame never share one.
int FreeFinger(const State& s) {
    // Takes the lowest free number: with 0 and 2 in use the next finger is 1. The list is finite,
    // so the loop ends.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Pointer& p : s.pointers) used = used || p.fingerId == id;
        if (!used) return id;
    }
}

void PointerDown(State& s, const InputEvent& e) {
    if (Pointer* p = FindDown(s, e.pointerId)) {  // a down we never saw the end of: take it as a move
        p->position = e.position;
        return;
    }
    bool othersDown = false;
    for (const Pointer& p : s.pointers) othersDown = othersDown || !p.lifted;
    Pointer p;
    p.pointerId = e.pointerId;
    p.fingerId = FreeFinger(s);
    p.seq = s.nextSeq++;
    p.position = p.framePosition = e.position;
    p.downTime = Time::unscaledTime();
    // The allowed distance scales with the shorter screen side, so it does not depend on
    // orientation.
    float nearby = Input::kMultiTapDistance * float(std::min(Screen::width(), Screen::height()));
    bool again = p.downTime - s.lastTapTime <= Input::kMultiTapSeconds &&
                 glm::length(e.position - s.lastTapPosition) <= nearby;
    // A third quick tap near the second gets 2 + 1 = 3; one too late or too far away starts again
    // at 1.
    p.tapCount = again ? s.lastTapCount + 1 : 1;
    // The primary pointer drives the mouse. A finger that is already down never takes over when
    // the primary lifts; the next primary must land with no other finger down and after the old
    // one's end was reported.
    if (s.primarySeq == 0 && !othersDown) s.primarySeq = p.seq;
    s.pointers.push_back(p);
}

void Apply(State& s, const InputEvent& e) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::PointerDown: PointerDown(s, e); break;
        case Type::PointerMove:
            if (Pointer* p = FindDown(s, e.pointerId)) p->position = e.position;
            break;
        case Type::PointerUp:
        case Type::PointerCancel:
            // Only marks the pointer. It stays in the list so that BuildTouches can still report
            // its end.
            if (Pointer* p = FindDown(s, e.pointerId)) {
                if (e.hasPosition) p->position = e.position;
                p->lifted = true;
                p->canceled = e.type == Type::PointerCancel;
            }
            break;
        case Type::Hover:
            // Hovering moves the mouse only while no press is driving it.
            if (s.primarySeq == 0) s.mousePosition = e.position;
            break;
        case Type::KeyDown: {
            if (e.key == KeyCode::None || e.key >= KeyCode::Count) break;
            KeyState& k = s.keys[size_t(e.key)];
            if (k.held) {
                k.pendingUp = false;  // released and pressed again before anyone saw the release
            } else {
                k.held = true;
                k.down = true;
            }
            break;
        }
        case Type::KeyUp: {
            if (e.key == KeyCode::None || e.key >= KeyCode::Count) break;
            KeyState& k = s.keys[size_t(e.key)];
            if (!k.held) break;
            if (k.down) {
                k.pendingUp = true;  // pressed this frame: the release shows next frame
            } else {
                k.held = false;
                k.up = true;
            }
            break;
        }
    }
}

// Reports each pointer once and advances it by one phase, so it must run exactly once per
// snapshot, after the events are applied.
void BuildTouches(State& s) {
    s.touches.clear();
    s.mouseHeld = false;
    float now = Time::unscaledTime();
    for (Pointer& p : s.pointers) {
        Touch t;
        t.fingerId = p.fingerId;
        t.position = p.position;
        t.tapCount = p.tapCount;
        // Tested before lifted: a pointer pressed and lifted in one batch reports Began now and
        // its end in the next frame.
        if (p.began) {
            t.phase = TouchPhase::Began;
            p.began = false;
        } else if (p.lifted) {
            t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.deltaPosition = p.position - p.framePosition;
            p.reportedEnd = true;
            // Only a short press that was not canceled counts as a tap for the next PointerDown to
            // build on.
            if (!p.canceled && now - p.downTime <= Input::kMultiTapSeconds) {
                s.lastTapTime = now;
                s.lastTapPosition = p.position;
                s.lastTapCount = p.tapCount;
            }
        } else {
            t.deltaPosition = p.position - p.framePosition;
            t.phase = t.deltaPosition == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Must follow the delta computations above, which measure movement since the last report.
        p.framePosition = p.position;
        if (p.seq == s.primarySeq) {
            s.mousePosition = p.position;
            if (t.phase == TouchPhase::Began) s.mouseDown = true;
            // In the ending frame mouseUp is set and mouseHeld stays false, matching how a
            // released key reads.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                s.mouseUp = true;
                s.primarySeq = 0;
            } else {
                s.mouseHeld = true;
            }
        }
        s.touches.push_back(t);
    }
}

// Both bounds matter, since the key indexes an array of Count entries.
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

}  // namespace

// Starts a new input frame. One-frame flags are cleared first because the later steps only ever
// set them.
void Input::Snapshot() {
    State& s = S();
    // Ended pointers go before new events are applied, which frees their finger numbers for this
    // frame's presses.
    s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(), [](const Pointer& p) { return p.reportedEnd; }),
                     s.pointers.end());
    s.mouseDown = s.mouseUp = false;
    for (KeyState& k : s.keys) {
        k.down = k.up = false;
        // Delivered before the new events, so a fresh press in this batch finds the key released
        // and sets down again.
        if (k.pendingUp) {
            k.held = false;
            k.up = true;
            k.pendingUp = false;
        }
    }
    InputQueue::TakeEvents(s.events);
    for (const InputEvent& e : s.events) Apply(s, e);
    BuildTouches(s);
}

void Input::Reset() {
    State& s = S();
    // Saved across the reset so that an unknown axis is not warned about a second time.
    std::vector<std::string> warned = std::move(s.warnedAxes);
    s = State{};
    s.warnedAxes = std::move(warned);
    // Events still waiting are dropped too, or the next snapshot would bring back input from
    // before the reset.
    InputQueue::Clear();
}

int Input::touchCount() { return int(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const State& s = S();
    if (index < 0 || size_t(index) >= s.touches.size()) {
        Log::Error("GetTouch(" + std::to_string(index) + "): there are " + std::to_string(s.touches.size()) +
                   " touches this frame");
        return Touch{};
    }
    return s.touches[size_t(index)];
}

// Only button 0 exists here; other numbers read as false.
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
Vec3 Input::mousePosition() { return Vec3(S().mousePosition, 0); }

bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().keys[size_t(key)].down; }
bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().keys[size_t(key)].held; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().keys[size_t(key)].up; }

float Input::GetAxisRaw(std::string_view axis) {
    // Opposite directions cancel: LeftArrow with D gives 0. Two keys for the same direction still
    // give 1.
    auto pair = [](KeyCode minus1, KeyCode minus2, KeyCode plus1, KeyCode plus2) {
        float v = 0;
        if (GetKey(minus1) || GetKey(minus2)) v -= 1;
        if (GetKey(plus1) || GetKey(plus2)) v += 1;
        return v;
    };
    if (axis == "Horizontal") return pair(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (axis == "Vertical") return pair(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    State& s = S();
    // Each unknown name is logged once, since an axis may be polled every frame.
    if (std::find(s.warnedAxes.begin(), s.warnedAxes.end(), axis) == s.warnedAxes.end()) {
        s.warnedAxes.emplace_back(axis);
        Log::Warning("GetAxisRaw: no axis named '" + std::string(axis) + "'");
    }
    return 0;
}

void InstallInput() { Engine::Get().SetInputHook([] { Input::Snapshot(); }); }

}  // namespace engine
