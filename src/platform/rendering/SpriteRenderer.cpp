#include "platform/rendering/SpriteRenderer.h"

#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Transform.h"
#include "platform/rendering/SpriteTextures.h"

namespace engine {

void SpriteRenderer::Gather(DrawList& list) {
    if (color.a <= 0) return;
    SpriteTextures::Resolved look = SpriteTextures::Resolve(sprite);
    // Flips swap the uv corners rather than mirroring the quad, so the front face stays in front.
    Vec4 uv = look.uvRect;
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    const Transform& t = transform();
    if (faceCamera) {
        Vec3 scale = glm::abs(t.lossyScale());
        Billboard& b = list.frame.billboards.emplace_back();
        b.position = t.position();
        b.size = size * Vec2(scale.x, scale.y);
        b.rotation = 0;
        b.color = color;
        b.texture = look.texture;
        b.uvRect = uv;
        b.additive = additive;
        return;
    }
    const Mat4 model = glm::scale(list.WorldMatrix(t), Vec3(size, 1));
    // The quad's corners are half its (scaled) diagonal from its centre.
    const float reach = 0.5f * glm::length(Vec2(glm::length(Vec3(model[0])), glm::length(Vec3(model[1]))));
    if (!list.MayBeVisible(Vec3(model[3]), reach)) return;
    WorldQuad& q = list.frame.worldQuads.emplace_back();
    q.model = model;
    q.color = color;
    q.texture = look.texture;
    q.uvRect = uv;
    q.additive = additive;
}

}  // namespace engine
