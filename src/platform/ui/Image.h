#pragma once
// A UI image: a sprite tinted by its colour, optionally filled only in part (progress bars, timers, meters).
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;         // 0..1 shown, for Filled images
    bool fillFromEnd = false;     // horizontal: from the right; vertical: from the top; radial: counter-clockwise
    bool preserveAspect = false;  // icons and textures keep their square shape

    void SetFillAmount(float f) { fillAmount = Clamp01(f); }
    void Emit(std::vector<UiQuad>& out, float alpha) override;
};

}  // namespace engine
