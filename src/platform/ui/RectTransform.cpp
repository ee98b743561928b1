/*
 * Computes an element's rectangle from its parent's size and keeps the Transform's local position
 * equal to anchor point plus anchored position. The last position written is remembered in
 * applied_, so a different local position means that someone moved the Transform directly, and
 * that move is adopted as the new anchored position. Layout works out the parent's rectangle
 * itself, while LayoutIn receives it from a pass that goes from parents to children. An element
 * that shares its object with a canvas is sized by the screen and not placed here.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Screen.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::Awake() {
    if (!laidOut_) Layout();
}

void RectTransform::LiveChanged() { canvas_ = Ref<Canvas>(GetComponent<Canvas>()); }

inline bool RectTransform::IsCanvas() const { return bool(canvas_); }

// rect() and this call each other up the hierarchy, until a canvas or a parent without a
// RectTransform gives the screen's size.
Vec2 RectTransform::ParentSize() const {
    if (IsCanvas()) return {float(Screen::width()), float(Screen::height())};
    Transform* p = transform().parent();
    if (p)
        if (RectTransform* pr = p->sceneObject().GetComponent<RectTransform>()) return pr->rect().size;
    return {float(Screen::width()), float(Screen::height())};
}

UiRect RectTransform::RectIn(Vec2 parentSize) const {
    // In a parent 800 wide, anchors 0 and 1 with a sizeDelta of -40 give a width of 760; a pivot
    // of 0.5 puts the left edge at -380.
    Vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, size};
}

UiRect RectTransform::rect() const { return RectIn(ParentSize()); }

Vec2 RectTransform::AnchorIn(const UiRect& parentRect) const {
    // With spread anchors the pivot picks the point between them: anchors 0.2 and 0.6 with a pivot
    // of 0.5 give 0.4 of the parent.
    Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentRect.min + parentRect.size * anchor;
}

Vec2 RectTransform::AnchorReference() const {
    Transform* p = transform().parent();
    RectTransform* pr = p ? p->sceneObject().GetComponent<RectTransform>() : nullptr;
    if (!pr || IsCanvas()) return {0, 0};
    return AnchorIn(pr->rect());
}

void RectTransform::Adopt() {
    Vec3 local = transform().localPosition();
    // Before the first layout applied_ holds nothing real, so a differing local position does not
    // count as a move.
    if (!laidOut_ || local == applied_) return;
    anchored_ = Vec2(local) - AnchorReference();
    applied_ = local;  // taken over: a layout after it must not take it over again, over a newer anchored position
}

void RectTransform::Place(Vec2 ref) {
    Vec3 local = transform().localPosition();
    if (laidOut_ && local != applied_) anchored_ = Vec2(local) - ref;
    // Only x and y come from the layout; the depth set on the Transform is kept.
    local = Vec3(ref + anchored_, local.z);
    transform().SetLocalPosition(local);
    applied_ = local;
    laidOut_ = true;
}

void RectTransform::Layout() {
    if (IsCanvas()) return;  // the canvas places its own root
    Place(AnchorReference());
}

UiRect RectTransform::LayoutIn(const UiRect* parentRect) {
    Vec2 screen{float(Screen::width()), float(Screen::height())};
    if (IsCanvas()) return RectIn(screen);  // a canvas is sized by the screen and places itself
    Place(parentRect ? AnchorIn(*parentRect) : Vec2{0, 0});
    return RectIn(parentRect ? parentRect->size : screen);
}

Vec2 RectTransform::anchoredPosition() {
    Adopt();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Adopting first brings applied_ up to date. Otherwise Layout would see an earlier direct move
    // as new and overwrite p with it.
    Adopt();
    anchored_ = p;
    Layout();
}

void RectTransform::SetSize(Vec2 size) {
    // The inverse of RectIn. No layout is needed for this element, since its own position does not
    // depend on its size.
    sizeDelta = size - ParentSize() * (anchorMax - anchorMin);
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = Vec2(-2 * inset);
    anchored_ = {0, 0};
    Layout();
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return Vec2(transform().InverseTransformPoint(Vec3(screen, 0)));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

void RectTransform::ScreenPlacement(Vec2& center, Vec2& size, float& rotation) const {
    UiRect r = rect();
    center = Vec2(transform().TransformPoint(Vec3(r.center(), 0)));
    Vec3 scale = transform().lossyScale();
    size = r.size * Vec2(scale);
    Vec3 e = transform().eulerAngles();
    rotation = e.z;
}

}  // namespace engine
