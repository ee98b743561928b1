#pragma once
// Fades a group in each time its object is shown, and out on request, on real time: opacity set to the
// start, `delayWait` real seconds, then `timeAll` seconds to the end. FadeOut(true) fades from where the
// group is, with no wait, and then hides the object (the shop closes its panel so). A new fade does not
// stop a running one.
#include "platform/Engine.h"

namespace engine {
class GroupFader;
}

class CanvasGroubAlphaAnim : public engine::Component {
public:
    float timeAll = 0.5f;  // seconds of a fade
    float delayWait = 0;   // real seconds before a fade (not before FadeOut(true))
    engine::Ref<engine::GroupFader> canvasGroup;  // scene-set; the group on this object when empty

    void OnEnable() override;  // FadeIn
    void FadeIn();
    void FadeOut(bool disappear = false);
    engine::GroupFader* ReturnCanvasGroup() const { return canvasGroup.get(); }

private:
    engine::Routine Fade(float from, float to, bool disappear);
    void SetAlpha(float alpha);
};
