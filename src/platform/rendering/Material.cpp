/*
 * Reads and writes a material's values by name. The colour and texture functions send the main
 * names to the struct's own fields; other names go to a list searched from the front. Setters add
 * a missing entry through Get, while getters only look through Find, so reading never grows the
 * list.
 */
#include "platform/rendering/Material.h"

namespace engine {

const Material::Property* Material::Find(std::string_view property, Property::Kind kind) const {
    for (const Property& p : properties)
        if (p.kind == kind && p.name == property) return &p;
    return nullptr;
}

// Name and kind together identify an entry, so one name can hold an offset and a scale side by
// side. The reference points into the vector: use it before another Get, whose push_back may move
// the entries.
Material::Property& Material::Get(std::string_view property, Property::Kind kind) {
    for (Property& p : properties)
        if (p.kind == kind && p.name == property) return p;
    properties.push_back({std::string(property), kind, Vec4(0)});
    return properties.back();
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == kColor) color = value;
    else if (property == kEmissionColor) emission = value;
    else Get(property, Property::Kind::Colour).value = value;
}

Color Material::GetColor(std::string_view property) const {
    if (property == kColor) return color;
    if (property == kEmissionColor) return emission;
    const Property* p = Find(property, Property::Kind::Colour);
    return p ? p->value : Colors::kClear;
}

void Material::SetFloat(std::string_view property, float value) { Get(property, Property::Kind::Number).value.x = value; }

float Material::GetFloat(std::string_view property) const {
    const Property* p = Find(property, Property::Kind::Number);
    return p ? p->value.x : 0.0f;
}

void Material::SetTextureOffset(std::string_view textureName, const Vec2& offset) {
    if (textureName == kMainTexture) textureOffset = offset;
    else Get(textureName, Property::Kind::Offset).value = Vec4(offset, 0, 0);
}

Vec2 Material::GetTextureOffset(std::string_view textureName) const {
    if (textureName == kMainTexture) return textureOffset;
    const Property* p = Find(textureName, Property::Kind::Offset);
    return p ? Vec2(p->value) : Vec2(0, 0);
}

void Material::SetTextureScale(std::string_view textureName, const Vec2& scale) {
    if (textureName == kMainTexture) textureScale = scale;
    else Get(textureName, Property::Kind::Scale).value = Vec4(scale, 0, 0);
}

// Setting only the offset of "_Bump" adds no Scale entry, so its scale still reads (1, 1).
Vec2 Material::GetTextureScale(std::string_view textureName) const {
    if (textureName == kMainTexture) return textureScale;
    const Property* p = Find(textureName, Property::Kind::Scale);
    return p ? Vec2(p->value) : Vec2(1, 1);
}

bool Material::HasProperty(std::string_view property) const {
    if (property == kColor || property == kEmissionColor || property == kMainTexture) return true;
    // Kind is ignored here: a name with just a texture offset counts too.
    for (const Property& p : properties)
        if (p.name == property) return true;
    return false;
}

}  // namespace engine
