/*
 * Builds tweens that read a UI value through one small function and write it back through another,
 * both handed to Tweens::To with the end value and the duration. The element's address goes first,
 * as the object the tween belongs to. The alpha fade of a Graphic differs: it passes the field
 * itself.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Tween UiTweens::AnchoredPosition(RectTransform& r, Vec2 end, float duration) {
    // The functions run after this call has returned, so they keep their own copy of the pointer
    // and nothing local.
    RectTransform* p = &r;
    return Tweens::To(&r, [p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->SetAnchoredPosition(v); }, end,
                      duration);
}
Tween UiTweens::AnchoredX(RectTransform& r, float end, float duration) {
    RectTransform* p = &r;
    return Tweens::To(&r, [p] { return p->anchoredPosition().x; }, [p](float v) { p->SetAnchoredX(v); }, end, duration);
}
Tween UiTweens::AnchoredY(RectTransform& r, float end, float duration) {
    RectTransform* p = &r;
    return Tweens::To(&r, [p] { return p->anchoredPosition().y; }, [p](float v) { p->SetAnchoredY(v); }, end, duration);
}
Tween UiTweens::SizeDelta(RectTransform& r, Vec2 end, float duration) {
    RectTransform* p = &r;
    return Tweens::To(&r, [p] { return p->sizeDelta; }, [p](Vec2 v) { p->sizeDelta = v; }, end, duration);
}
Tween UiTweens::FillAmount(Image& image, float end, float duration) {
    Image* p = &image;
    return Tweens::To(&image, [p] { return p->fillAmount; }, [p](float v) { p->SetFillAmount(v); }, end, duration);
}
Tween UiTweens::Fade(GroupFader& group, float end, float duration) {
    GroupFader* p = &group;
    return Tweens::To(&group, [p] { return p->alpha; }, [p](float v) { p->SetAlpha(v); }, end, duration);
}
Tween UiTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    return Tweens::To(&graphic, graphic.color.a, endAlpha, duration);
}
Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration) {
    Graphic* p = &graphic;
    // Writes the whole colour, alpha included, so a Fade running on the same graphic would compete
    // for the alpha.
    return Tweens::To(&graphic, [p] { return p->color; }, [p](Color c) { p->color = c; }, end, duration);
}

}  // namespace engine
