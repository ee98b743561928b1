/*
 * Turns a press and its drags into a stick vector. A press centres the base on the finger, drags
 * measure the finger's offset from that base, and release zeroes the input and recentres the knob.
 * Readers go through Direction(), which uses the key axis shared by all sticks while no finger
 * holds this one.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace engine {

void Joystick::Start() {
    if (hideWhenReleased)
        if (RectTransform* b = background.get()) b->sceneObject().SetActive(false);
}

float Joystick::Radius() const {
    const RectTransform* b = background.get();
    return b ? b->rect().size.x * 0.5f : 100.0f;
}

Vec2 Joystick::Direction() const {
    Vec2 v = held_ ? input_ : keyAxis_;
    float len = glm::length(v);
    // Only vectors longer than 1 are shortened: keys at (1, 1) become about (0.71, 0.71), while a
    // half push stays a half push.
    if (len > 1) v /= len;
    if (glm::length(v) < deadZone) return {0, 0};
    return v;
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    held_ = true;
    input_ = {0, 0};
    if (RectTransform* b = background.get()) {
        b->sceneObject().SetActive(true);
        // The base jumps under the finger (a floating stick).
        b->transform().SetPosition(Vec3(e.position, 0));
        // The position was set through the Transform, so this layout takes it over as the anchored
        // position and later passes keep the base there.
        b->Layout();
    }
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition({0, 0});
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (!held_) return;
    RectTransform* b = background.get();
    Vec2 base = b ? Vec2(b->transform().position()) : e.pressPosition;
    float scale = b ? b->transform().lossyScale().x : 1;
    float radiusPixels = Radius() * scale * handleRange;
    Vec2 offset = e.position - base;
    float len = glm::length(offset);
    // With a radius of 100 pixels, an offset of (300, 0) is cut to (100, 0) and the input reads
    // (1, 0).
    if (len > radiusPixels && len > 0) offset *= radiusPixels / len;
    input_ = radiusPixels > 0 ? offset / radiusPixels : Vec2(0);
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition(offset / (scale > 0 ? scale : 1));
}

void Joystick::OnPointerUp(const PointerEvent&) { Release(); }

void Joystick::Release() {
    held_ = false;
    input_ = {0, 0};
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition({0, 0});
    if (hideWhenReleased)
        if (RectTransform* b = background.get()) b->sceneObject().SetActive(false);
}

}  // namespace engine
