/*
 * Picks once at start, before the renderer is checked, so a missing renderer still uses up one
 * draw.
 */
#include "scenery/RandomMaterial.h"

#include "platform/rendering/MeshRenderer.h"
#include "scenery/RandomVariant.h"

void RandomMaterial::Start() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (const engine::SharedMaterial* material = PickRandomVariant(materials); material && renderer)
        renderer->SetSharedMaterial(*material);
}
