/*
 * Turns a sprite, its tint and its fill settings into at most one quad in screen pixels.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::Emit(std::vector<UiQuad>& out, float alpha) {
    UiQuad q;
    rect_->ScreenPlacement(q.center, q.size, q.rotation);
    if (preserveAspect && (sprite.shape == SpriteShape::Icon || sprite.shape == SpriteShape::Texture)) {
        // The shorter side becomes both: 120 by 80 is drawn as 80 by 80 about the same centre.
        float side = std::min(q.size.x, q.size.y);
        q.size = Vec2(side);
    }
    // Screen pixels per canvas unit, for the sprite's radius and outline: a rectangle 200 units
    // wide drawn 100 pixels wide gives 0.5, so a radius of 12 becomes 6. An empty width gives 1
    // instead of a division by zero.
    float pixelsPerUnit = rect_->rect().size.x > 0 ? q.size.x / rect_->rect().size.x : 1;
    q.color = drawColor(alpha);
    switch (sprite.shape) {
        case SpriteShape::Rect: q.shape = UiShape::Rect; break;
        case SpriteShape::RoundedRect: q.shape = UiShape::RoundedRect; break;
        case SpriteShape::Circle: q.shape = UiShape::Circle; break;
        case SpriteShape::Ring: q.shape = UiShape::Ring; break;
        case SpriteShape::Icon: {
            const IconAtlas& atlas = IconAtlas::Get();
            q.shape = UiShape::Icon;
            q.texture = atlas.Texture();
            q.uvRect = atlas.UvRect(sprite.icon);
            break;
        }
        case SpriteShape::Texture:
            q.shape = UiShape::Rect;
            q.texture = sprite.texture;
            q.uvRect = sprite.uvRect;
            break;
    }
    q.radius = sprite.radius * pixelsPerUnit;
    q.outlineWidth = sprite.outlineWidth * pixelsPerUnit;
    q.outlineColor = sprite.outlineColor;
    // The outline fades with the image: 0.8 under an image alpha of 0.5 becomes 0.4.
    q.outlineColor.a *= q.color.a;
    if (type == ImageType::Filled) {
        q.fill = fillMethod == FillMethod::Horizontal ? UiFill::Horizontal
                 : fillMethod == FillMethod::Vertical ? UiFill::Vertical
                                                      : UiFill::Radial;
        q.fillAmount = Clamp01(fillAmount);
        q.fillFromEnd = fillFromEnd;
        // An empty bar adds no quad at all.
        if (q.fillAmount <= 0) return;
    }
    if (q.color.a <= 0 && q.outlineColor.a <= 0) return;
    out.push_back(q);
}

}  // namespace engine
