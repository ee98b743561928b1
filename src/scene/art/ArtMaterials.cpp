#include "scene/art/ArtMaterials.h"

#include <cstdio>
#include <map>
#include <string>

namespace scene::art {
namespace {

using engine::Color;
using engine::Material;
using engine::SharedMaterial;

// Materials by their look. Keys are the printed values, so two calls that ask for the same look get the
// same material.
SharedMaterial Cached(const Material& look) {
    static std::map<std::string, SharedMaterial> cache;
    char key[160];
    std::snprintf(key, sizeof key, "%.4f %.4f %.4f %.4f|%.4f %.4f %.4f|%d", double(look.color.r),
                  double(look.color.g), double(look.color.b), double(look.color.a), double(look.emission.r),
                  double(look.emission.g), double(look.emission.b), look.unlit ? 1 : 0);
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
