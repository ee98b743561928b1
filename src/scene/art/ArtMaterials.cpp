#include "scene/art/ArtMaterials.h"

#include <array>
#include <cmath>
#include <map>

namespace scene::art {
namespace {

using engine::Color;
using engine::Material;
using engine::SharedMaterial;

// Materials by their look. Keys are the values to four decimals, so two calls that ask for the same look
// get the same material. (Whole numbers, not printed text: a scene asks thousands of times.)
SharedMaterial Cached(const Material& look) {
    static std::map<std::array<long, 8>, SharedMaterial> cache;
    auto fixed = [](float v) { return std::lround(double(v) * 10000.0); };
    const std::array<long, 8> key = {fixed(look.color.r),    fixed(look.color.g),    fixed(look.color.b),
                                     fixed(look.color.a),    fixed(look.emission.r), fixed(look.emission.g),
                                     fixed(look.emission.b), look.unlit ? 1L : 0L};
    SharedMaterial& slot = cache[key];
    if (!slot) slot = engine::MakeMaterial(look);
    return slot;
}

}  // namespace

SharedMaterial Paint(const Color& color) {
    Material m;
    m.name = "paint";
    m.color = color;
    return Cached(m);
}

SharedMaterial Paint(unsigned rgb) { return Paint(engine::ColorFromHex(rgb)); }

SharedMaterial Glow(const Color& color, float glow) {
    Material m;
    m.name = "glow";
    m.color = color;
    m.emission = Color(color.r * glow, color.g * glow, color.b * glow, 0);
    return Cached(m);
}

SharedMaterial Glow(unsigned rgb, float glow) { return Glow(engine::ColorFromHex(rgb), glow); }

SharedMaterial Flat(const Color& color) {
    Material m;
    m.name = "flat";
    m.color = color;
    m.unlit = true;
    return Cached(m);
}

SharedMaterial Flat(unsigned rgb) { return Flat(engine::ColorFromHex(rgb)); }

SharedMaterial Clear(unsigned rgb, float alpha) {
    Material m;
    m.name = "clear";
    m.color = engine::ColorFromHex(rgb, alpha);
    return Cached(m);
}

}  // namespace scene::art
