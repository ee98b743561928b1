#pragma once
// One opacity for a whole UI subtree, and whether that subtree takes touches. Faders multiply down the
// hierarchy unless one ignores its parents.
#include "platform/Component.h"

namespace engine {

class GroupFader : public Component {
public:
    float alpha = 1;
    bool interactable = true;     // buttons, sliders and sticks below react
    bool blocksRaycasts = true;   // the subtree takes touches at all
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
};

}  // namespace engine
