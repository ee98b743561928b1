#include "scene/art/CountLabelArt.h"

#include <algorithm>

#include "platform/Engine.h"
#include "scene/art/ArtParts.h"

namespace scene::art {

using engine::Euler;
using engine::Ref;
using engine::SceneObject;

CountLabel BuildCountLabel(SceneObject& root) {
    // Tilted back so that it faces a camera behind and above the gang.
    root.transform().SetLocalRotation(Euler(32, 0, 0));
    // The badge first: world sheets and text draw in the order they were made, and the digits go on top.
    SceneObject& badgeObject = Node(root.transform(), "Badge", {0, 0, 0.04f});
    auto& badge = badgeObject.AddComponent<engine::SpriteRenderer>();
    badge.sprite = engine::Sprite::Rounded(40);
    badge.color = engine::ColorFromHex(0x1d2433, 0.72f);
    badge.size = {1.6f, 1.6f};
    auto& text = root.AddComponent<engine::WorldText>();
    text.SetText("1");
    text.size = 1.5f;
    text.color = engine::Colors::kWhite;
    auto& fit = root.AddComponent<CountBadge>();
    fit.text = Ref<engine::WorldText>(text);
    fit.badge = Ref<engine::SpriteRenderer>(badge);
    return {fit.text, fit.badge};
}

void CountBadge::LateUpdate() {
    if (!text || !badge) return;
    engine::Vec2 size = text->worldSize();
    // Headless there is no font to measure with: keep the badge as it is.
    if (size.x <= 0) return;
    float h = size.y + padding;
    badge->size = {std::max(size.x + padding, h), h};
}

}  // namespace scene::art
