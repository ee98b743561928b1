#pragma once
// A floating on-screen stick: touching anywhere in its zone (its own rectangle) puts the stick's base under
// the finger; dragging moves the knob up to the base's radius. Horizontal and vertical input in [-1, 1].
// On the desktop the arrow keys and WASD push the stick too.
#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Joystick : public Component, public PointerHandler {
public:
    Ref<RectTransform> background;  // the base, shown while a finger holds the stick
    Ref<RectTransform> handle;      // the knob, a child of the base
    float handleRange = 1;          // how far the knob travels, in base radii
    float deadZone = 0;             // input below this magnitude reads as 0
    bool hideWhenReleased = true;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vec2 Direction() const;
    bool held() const { return held_; }

    // Keys that push the stick (the desktop maps arrows and WASD here); zero releases it.
    static void SetKeyAxis(Vec2 axis) { keyAxis_ = axis; }

    void Start() override;
    void OnDisable() override { Release(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    void Release();
    float Radius() const;
    Vec2 input_{0, 0};
    bool held_ = false;
    static inline Vec2 keyAxis_{0, 0};
};

}  // namespace engine
