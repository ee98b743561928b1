#include "platform/ui/UiTweens.h"

#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Tween UiTweens::AnchoredPosition(RectTransform& r, Vec2 end, float duration) {
    RectTransform* p = &r;
    return Tweens::To(&r, std::function<Vec2()>([p] { return p->anchoredPosition(); }),
                      std::function<void(Vec2)>([p](Vec2 v) { p->SetAnchoredPosition(v); }), end, duration);
}
Tween UiTweens::AnchoredX(RectTransform& r, float end, float duration) {
    RectTransform* p = &r;
    return Tweens::To(&r, std::function<float()>([p] { return p->anchoredPosition().x; }),
                      std::function<void(float)>([p](float v) { p->SetAnchoredX(v); }), end, duration);
}
Tween UiTweens::AnchoredY(RectTransform& r, float end, float duration) {
    RectTransform* p = &r;
    return Tweens::To(&r, std::function<float()>([p] { return p->anchoredPosition().y; }),
                      std::function<void(float)>([p](float v) { p->SetAnchoredY(v); }), end, duration);
}
Tween UiTweens::SizeDelta(RectTransform& r, Vec2 end, float duration) {
    RectTransform* p = &r;
    return Tweens::To(&r, std::function<Vec2()>([p] { return p->sizeDelta; }),
                      std::function<void(Vec2)>([p](Vec2 v) { p->sizeDelta = v; }), end, duration);
}
Tween UiTweens::FillAmount(Image& image, float end, float duration) {
    Image* p = &image;
    return Tweens::To(&image, std::function<float()>([p] { return p->fillAmount; }),
                      std::function<void(float)>([p](float v) { p->SetFillAmount(v); }), end, duration);
}
Tween UiTweens::Fade(GroupFader& group, float end, float duration) {
    GroupFader* p = &group;
    return Tweens::To(&group, std::function<float()>([p] { return p->alpha; }),
                      std::function<void(float)>([p](float v) { p->SetAlpha(v); }), end, duration);
}
Tween UiTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* p = &graphic;
    return Tweens::To(&graphic, std::function<float()>([p] { return p->color.a; }),
                      std::function<void(float)>([p](float v) { p->color.a = v; }), endAlpha, duration);
}
Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration) {
    Graphic* p = &graphic;
    return Tweens::To(&graphic, std::function<Color()>([p] { return p->color; }),
                      std::function<void(Color)>([p](Color c) { p->color = c; }), end, duration);
}

}  // namespace engine
