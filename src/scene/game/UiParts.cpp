/*
 * Creates UI objects under a given parent in layers: an icon is a square picture, and a picture is
 * an anchored element with an image added. The full-screen element stands apart, stretching
 * instead of taking a size and position.
 */
#include "scene/game/UiParts.h"

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace scene::game {
using namespace engine;

SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at) {
    SceneObject& o = CreateObject(name, &parent.transform());
    auto& rect = o.AddComponent<RectTransform>();
    // With both anchors on one point the rect doesn't stretch with its parent.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return o;
}

SceneObject& FullScreen(SceneObject& parent, const std::string& name) {
    SceneObject& o = CreateObject(name, &parent.transform());
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

Image& Picture(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, Sprite sprite,
               Color color) {
    auto& image = Element(parent, name, anchor, size, at).AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Image& Icon(SceneObject& parent, IconId icon, Vec2 anchor, float size, Vec2 at, Color color) {
    // The object is named "Icon" whichever icon it shows, so the name can't tell two apart.
    return Picture(parent, "Icon", anchor, {size, size}, at, Sprite::Of(icon), color);
}

}  // namespace scene::game
