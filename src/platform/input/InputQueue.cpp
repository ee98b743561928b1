/*
 * Collects input in two static lists, one for the next snapshot and one for the snapshot after it.
 * The pointer and key calls wrap their arguments in an InputEvent and append it, so order of
 * arrival is kept. TakeEvents hands over the first list and promotes the second. Screen size
 * bypasses both and goes straight to Screen.
 */
#include "platform/input/InputQueue.h"

#include <string>

#include "platform/Log.h"
#include "platform/Screen.h"

namespace engine {
namespace {
struct Queues {
    std::vector<InputEvent> waiting;
    std::vector<InputEvent> nextFrame;
};
// Built on first use, so a push works even from another static object's constructor.
Queues& Get() {
    static Queues queues;
    return queues;
}

InputEvent Pointer(InputEvent::Type type, int id, const Vec2& position, bool hasPosition) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = position;
    e.hasPosition = hasPosition;
    return e;
}
}  // namespace

void InputQueue::PointerDown(int id, const Vec2& p) { Push(Pointer(InputEvent::Type::PointerDown, id, p, true)); }
void InputQueue::PointerMove(int id, const Vec2& p) { Push(Pointer(InputEvent::Type::PointerMove, id, p, true)); }
void InputQueue::PointerUp(int id, const Vec2& p) { Push(Pointer(InputEvent::Type::PointerUp, id, p, true)); }
void InputQueue::PointerCancel(int id) { Push(Pointer(InputEvent::Type::PointerCancel, id, Vec2(0), false)); }
void InputQueue::Hover(const Vec2& p) { Push(Pointer(InputEvent::Type::Hover, 0, p, true)); }

// Queued as it comes, repeats included; no held state is consulted here.
void InputQueue::KeyDown(KeyCode key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    Push(e);
}

void InputQueue::KeyUp(KeyCode key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = key;
    Push(e);
}

void InputQueue::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("screen size " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
        return;
    }
    Screen::SetSize(width, height);
}

// With a screen 600 pixels high, y = 100 from the top becomes 500 from the bottom.
Vec2 InputQueue::FromTopLeft(const Vec2& p) { return Vec2(p.x, float(Screen::height()) - p.y); }

void InputQueue::Push(const InputEvent& event) { Get().waiting.push_back(event); }
void InputQueue::PushNextFrame(const InputEvent& event) { Get().nextFrame.push_back(event); }

void InputQueue::TakeEvents(std::vector<InputEvent>& out) {
    Queues& q = Get();
    // Emptied first because the swap makes this vector the new waiting list: leftovers in it would
    // come back as fresh events.
    out.clear();
    out.swap(q.waiting);
    // What was held back for "the next frame" now waits for the snapshot after this one.
    q.waiting.insert(q.waiting.end(), q.nextFrame.begin(), q.nextFrame.end());
    q.nextFrame.clear();
}

void InputQueue::Clear() {
    Get().waiting.clear();
    Get().nextFrame.clear();
}

}  // namespace engine
