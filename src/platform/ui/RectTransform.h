#pragma once
// Layout of a UI element inside its parent: anchors (fractions of the parent's rectangle), a pivot, an
// anchored position (canvas units from the anchor point to the pivot) and a size delta. It sits beside the
// object's Transform and keeps its local position in step, so that the element's world position is in
// screen pixels (origin bottom left) under a screen-space Canvas.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Canvas;

struct UiRect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};  // canvas units added to the anchors' span

    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 p);
    void SetAnchoredX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
    void SetSize(Vec2 size);               // sizeDelta so that the rect has this size
    void Stretch(float inset = 0);         // fill the parent, `inset` units from each edge

    // The rectangle in this element's own space (the pivot at the origin), in canvas units.
    UiRect rect() const;
    // Whether a screen point (pixels, origin bottom left) lands inside the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    Vec2 ScreenToLocal(Vec2 screen) const;
    // The rectangle's centre and size on screen, in pixels, and its turn about the view axis in degrees.
    void ScreenPlacement(Vec2& center, Vec2& size, float& rotation) const;

    // Canvas: brings the local position in step with the anchored position (adopting a position that was
    // set through the Transform since the last layout). Children after parents.
    void Layout();
    // The same inside a layout pass that has already worked out the parent's rectangle (nullptr: the parent
    // has no RectTransform). Returns this element's own rectangle, for its children.
    UiRect LayoutIn(const UiRect* parentRect);

    void Awake() override;

private:
    friend class Canvas;
    // Attached or switched: learns whether a canvas shares the object (a canvas tells it too, when it
    // comes after), so that a layout pass need not ask each element.
    void LiveChanged() override;
    bool IsCanvas() const;
    Vec2 AnchorReference() const;   // the anchor point in the parent's space
    Vec2 AnchorIn(const UiRect& parentRect) const;
    UiRect RectIn(Vec2 parentSize) const;
    Vec2 ParentSize() const;
    void Adopt();                   // take over a local position set directly on the Transform
    void Place(Vec2 anchorReference);  // adopt, then set the local position from the anchored one

    Vec2 anchored_{0, 0};
    Vec3 applied_{0, 0, 0};
    Ref<Canvas> canvas_;  // the canvas on this object, if any (it sizes itself by the screen)
    bool laidOut_ = false;
};

}  // namespace engine
