/*
 * Sums the offset frame by frame, so a new speed changes the pace without making the texture jump.
 */
#include "effects/TextureOfssetAnim.h"

#include "platform/Time.h"
#include "platform/rendering/MeshRenderer.h"

void TextureOfssetAnim::Update() {
    currentSpeed += speed * engine::Time::deltaTime();
    if (engine::MeshRenderer* renderer = meshRenderer.get())
        renderer->material().SetTextureOffset(engine::Material::kMainTexture, currentSpeed);
}
