#pragma once
// The screens' building blocks, shared by every file that builds a screen: an element placed under its
// parent, one that covers its parent, a decorating picture and an icon. Sizes and positions are canvas
// units (a 1080 × 1920 portrait reference, see platform/ui/Canvas.h).
#include <string>

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/graphics/icons/IconAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace scene::game {

// A UI element under `parent`, anchored at `anchor` (both anchors), `size` canvas units, at `at`.
engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                             engine::Vec2 size, engine::Vec2 at);
// An element that covers its whole parent.
engine::SceneObject& FullScreen(engine::SceneObject& parent, const std::string& name);
// An image that only decorates: it keeps its aspect and takes no touches.
engine::Image& Picture(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                       engine::Vec2 at, engine::Sprite sprite, engine::Color color = engine::Colors::kWhite);
// An icon of the atlas, `size` units square, as a decorating picture.
engine::Image& Icon(engine::SceneObject& parent, engine::IconId icon, engine::Vec2 anchor, float size, engine::Vec2 at,
                    engine::Color color = engine::Colors::kWhite);

}  // namespace scene::game
