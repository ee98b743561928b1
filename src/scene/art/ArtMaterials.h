#pragma once
// The game's palette and the shared materials its models draw with. Every part of one colour shares one
// material, so a gang of thirty bikes is a handful of materials however many parts it has, and the
// renderer can batch them. Never change a material returned here in place: give the renderer its own
// copy (MeshRenderer::material()) to fade or tint one object alone.
#include "platform/Math.h"
#include "platform/rendering/Material.h"

namespace scene::art {

// Bright, slightly warm colours: the toy look wants saturated paint and no pure black.
namespace palette {
inline constexpr unsigned kTire = 0x2b2d35;
inline constexpr unsigned kDark = 0x3a3d4a;      // frames, engines, trims
inline constexpr unsigned kChrome = 0xdfe4ec;
inline constexpr unsigned kGold = 0xffc93c;
inline constexpr unsigned kSeat = 0x4a3a36;
inline constexpr unsigned kHeadlight = 0xfff4c2;
inline constexpr unsigned kTaillight = 0xff3b3b;
inline constexpr unsigned kGlass = 0xbfe9ff;
inline constexpr unsigned kAsphalt = 0x5b6272;
inline constexpr unsigned kLaneLine = 0xf4f6fa;
inline constexpr unsigned kKerbRed = 0xf0524f;
inline constexpr unsigned kKerbWhite = 0xf7f7f7;
inline constexpr unsigned kGrass = 0x8fd46c;
inline constexpr unsigned kGrassStripe = 0x82c95f;
inline constexpr unsigned kShoulder = 0xe9d8a6;
inline constexpr unsigned kGood = 0x38b6ff;      // gates that help
inline constexpr unsigned kBad = 0xff4d5a;       // gates that hurt
inline constexpr unsigned kCash = 0x5fd068;
inline constexpr unsigned kCashDark = 0x2f9e4a;
inline constexpr unsigned kMarker = 0x7dff5a;    // the arrow over a waiting bike
}  // namespace palette

// A lit material of one colour, shared by every caller that asks for the same colour.
engine::SharedMaterial Paint(const engine::Color& color);
engine::SharedMaterial Paint(unsigned rgb);
// A lit material that also glows: emission is added after lighting (head lamps, pickups).
engine::SharedMaterial Glow(const engine::Color& color, float glow);
engine::SharedMaterial Glow(unsigned rgb, float glow);
// A material that ignores the light (signs, markers that must read from every side).
engine::SharedMaterial Flat(const engine::Color& color);
engine::SharedMaterial Flat(unsigned rgb);
// A see-through material (windscreens, gate panels): alpha below 1 draws after the opaque world.
engine::SharedMaterial Clear(unsigned rgb, float alpha);

}  // namespace scene::art
