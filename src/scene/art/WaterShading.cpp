/*
 * Blends the material's deep colour over the shallow one into the renderer's colour, whenever the
 * deep colour has changed.
 */
#include "scene/art/WaterShading.h"

#include "platform/rendering/MeshRenderer.h"

namespace scene::art {

void WaterShading::LateUpdate() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    const engine::Color deep = renderer->sharedMaterial() ? renderer->sharedMaterial()->GetColor(kDeepColor) : engine::Color(0);
    if (deep == shownDeep_) return;  // the colour changes once a level: most frames do nothing
    shownDeep_ = deep;
    // With shallow red 0.55, deep red 0.15 and opacity 0.5, red becomes 0.35.
    const engine::Color mixed = shallow + (engine::Color(deep.r, deep.g, deep.b, 1) - shallow) * deep.a;
    renderer->material().color = {mixed.r, mixed.g, mixed.b, 1};
}

}  // namespace scene::art
