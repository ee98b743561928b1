#pragma once
// The renderer's shader sources (GLSL ES 3.00, so the same text runs on WebGL2).
//
// Blending is premultiplied everywhere: every fragment shader writes colour already multiplied by its
// alpha, textures are stored premultiplied, and one blend function (ONE, ONE_MINUS_SRC_ALPHA) serves
// both normal and additive drawing: an additive fragment is one whose alpha is written as 0.
namespace engine::GlesShaders {

// Lit, instanced meshes: flat faces, hemisphere ambient, one directional light, emission, linear fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The gradient sky, a full-screen triangle at the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Soft dark discs on the ground, instanced.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing quads, world quads and trail ribbons share one fragment shader.
extern const char* const kBillboardVertex;
extern const char* const kWorldQuadVertex;
extern const char* const kTrailVertex;
extern const char* const kSpriteFragment;
// Screen-space UI: one instanced quad per UiQuad, its shape worked out per pixel.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::GlesShaders
