#pragma once
// What an Image shows: a procedural shape drawn crisply at any size, an icon of the icon atlas, or a region
// of a texture. Sprites are small values; swap them freely (a switch's on and off faces).
#include "platform/Math.h"
#include "platform/graphics/RenderFrame.h"
#include "platform/graphics/icons/IconAtlas.h"

namespace engine {

enum class SpriteShape : uint8_t { Rect, RoundedRect, Circle, Ring, Icon, Texture };

struct Sprite {
    SpriteShape shape = SpriteShape::Rect;
    float radius = 0;              // RoundedRect corner radius, canvas units
    float outlineWidth = 0;        // canvas units; Ring thickness, or an outline inside the shape
    Color outlineColor{0, 0, 0, 1};
    IconId icon = IconId::Coin;
    TextureId texture = 0;
    Vec4 uvRect{0, 0, 1, 1};

    static Sprite Box() { return {}; }
    static Sprite Rounded(float radius, float outline = 0, Color outlineColor = {0, 0, 0, 1}) {
        Sprite s;
        s.shape = SpriteShape::RoundedRect;
        s.radius = radius;
        s.outlineWidth = outline;
        s.outlineColor = outlineColor;
        return s;
    }
    static Sprite Disc(float outline = 0, Color outlineColor = {0, 0, 0, 1}) {
        Sprite s;
        s.shape = SpriteShape::Circle;
        s.outlineWidth = outline;
        s.outlineColor = outlineColor;
        return s;
    }
    static Sprite RingOf(float thickness) {
        Sprite s;
        s.shape = SpriteShape::Ring;
        s.outlineWidth = thickness;
        return s;
    }
    static Sprite Of(IconId icon) {
        Sprite s;
        s.shape = SpriteShape::Icon;
        s.icon = icon;
        return s;
    }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
