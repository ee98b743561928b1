#pragma once
// A flat picture in the world: a sprite (shape, icon or texture region) on a quad of `size` world units,
// scaled by the object. Either it lies in the object's x/y plane with its front facing the object's -z
// (a marker on the ground, a sign), or it always faces the camera (faceCamera).
#include "platform/Math.h"
#include "platform/rendering/Drawable.h"
#include "platform/ui/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};          // world units, before the object's scale
    bool flipX = false;       // mirror the picture left to right
    bool flipY = false;
    bool faceCamera = false;  // a camera-facing billboard at the object's position
    bool additive = false;    // glows add light instead of covering

    void Gather(DrawList& list) override;
};

}  // namespace engine
