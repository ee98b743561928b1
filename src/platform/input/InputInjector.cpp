/*
 * Turns simulated touches, taps and keys into events on InputQueue, where they wait for a snapshot
 * to take them. It doesn't track which fingers are down; the only state kept here is the id for
 * the next tap.
 */
#include "platform/input/InputInjector.h"

#include "platform/input/InputQueue.h"

namespace engine {
namespace {
// Taps get ids of their own, far from the small ids tests use and from the mouse's.
constexpr int kFirstTapId = 1 << 30;
int gNextTapId = kFirstTapId;

InputEvent Pointer(InputEvent::Type type, int id, const Vec2& position, bool hasPosition) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = position;
    e.hasPosition = hasPosition;
    return e;
}
}  // namespace

void InputInjector::TouchDown(int id, const Vec2& p) { InputQueue::Push(Pointer(InputEvent::Type::PointerDown, id, p, true)); }
void InputInjector::TouchMove(int id, const Vec2& p) { InputQueue::Push(Pointer(InputEvent::Type::PointerMove, id, p, true)); }
// Vec2(0) is just a filler: hasPosition is false, so the event carries no place of its own.
void InputInjector::TouchUp(int id) { InputQueue::Push(Pointer(InputEvent::Type::PointerUp, id, Vec2(0), false)); }
void InputInjector::TouchCancel(int id) { InputQueue::Push(Pointer(InputEvent::Type::PointerCancel, id, Vec2(0), false)); }

void InputInjector::Tap(const Vec2& p) {
    int id = gNextTapId;
    // Ids run from 1073741824 up to and including 1610612736, then start over, which keeps the
    // counter clear of int overflow.
    gNextTapId = gNextTapId == (1 << 30) + (1 << 29) ? kFirstTapId : gNextTapId + 1;
    InputQueue::Push(Pointer(InputEvent::Type::PointerDown, id, p, true));
    // Held back because in the waiting list it would reach the same snapshot as its down.
    InputQueue::PushNextFrame(Pointer(InputEvent::Type::PointerUp, id, p, true));
}

void InputInjector::KeyDown(KeyCode key) { InputQueue::KeyDown(key); }
void InputInjector::KeyUp(KeyCode key) { InputQueue::KeyUp(key); }
void InputInjector::SetScreenSize(int width, int height) { InputQueue::SetScreenSize(width, height); }

}  // namespace engine
