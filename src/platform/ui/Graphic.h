#pragma once
// The base of what the UI draws (images, labels, shine bands): a colour, whether it takes touches, and its
// placement on screen from the RectTransform beside it.
#include <vector>

#include "platform/Component.h"
#include "platform/graphics/RenderFrame.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // takes touches (and blocks those behind it)

    void Awake() override;
    RectTransform& rectTransform() const { return *rect_; }

    // Draws itself: appends quads at `alpha` (the product of the group faders above it).
    virtual void Emit(std::vector<UiQuad>& out, float alpha) = 0;

    // A tint over the colour, set by a button's pressed and disabled states.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color drawColor(float alpha) const {
        Color c = color * stateTint_;
        c.a *= alpha;
        return c;
    }

protected:
    RectTransform* rect_ = nullptr;
    Color stateTint_{1, 1, 1, 1};
};

}  // namespace engine
