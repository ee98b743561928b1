#pragma once
// Tweens of UI values: anchored positions, fill amounts, group opacity, colours. Each is bound to its
// element, so it ends silently when the element is destroyed.
#include "platform/Tween.h"

namespace engine {

class RectTransform;
class Image;
class GroupFader;
class Graphic;

class UiTweens {
public:
    static Tween AnchoredPosition(RectTransform& r, Vec2 end, float duration);
    static Tween AnchoredX(RectTransform& r, float end, float duration);
    static Tween AnchoredY(RectTransform& r, float end, float duration);
    static Tween SizeDelta(RectTransform& r, Vec2 end, float duration);
    static Tween FillAmount(Image& image, float end, float duration);
    static Tween Fade(GroupFader& group, float end, float duration);
    static Tween Fade(Graphic& graphic, float endAlpha, float duration);
    static Tween ColorTo(Graphic& graphic, Color end, float duration);
};

}  // namespace engine
