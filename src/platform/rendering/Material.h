#pragma once
// How a mesh looks: colour, emission, an optional texture with offset and scale, and named properties for
// shaders that want more (a water surface's depth colours). "_Color" and "_EmissionColor" name the main
// colour and the emission; "_MainTex" names the main texture's offset and scale.
//
// A Material is a value. Renderers share one through SharedMaterial (a designer's bike material used by a
// whole gang), and MeshRenderer::material() gives a renderer its own copy to change alone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/graphics/RenderFrame.h"

namespace engine {

struct Material {
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kEmissionColor = "_EmissionColor";
    static constexpr const char* kMainTexture = "_MainTex";

    std::string name{};
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 0};    // rgb added after lighting
    TextureId texture = 0;         // 0: none
    Vec2 textureOffset{0, 0};      // texture units; 1 = one whole repeat
    Vec2 textureScale{1, 1};
    bool unlit = false;            // ignore the light (signs, glowing pickups)

    // Colours by property name. Unknown names read as clear (0, 0, 0, 0).
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    // Floats by property name. Unknown names read as 0.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    // Texture offset and scale by texture name ("_MainTex" is the main texture). Unknown names read as
    // offset (0, 0) and scale (1, 1).
    void SetTextureOffset(std::string_view texture, const Vec2& offset);
    Vec2 GetTextureOffset(std::string_view texture) const;
    void SetTextureScale(std::string_view texture, const Vec2& scale);
    Vec2 GetTextureScale(std::string_view texture) const;
    bool HasProperty(std::string_view property) const;  // the main ones always exist

    // The named properties beyond the main ones, as the functions above keep them.
    struct Property {
        enum class Kind : uint8_t { Colour, Number, Offset, Scale };
        std::string name;
        Kind kind;
        Vec4 value;
    };
    std::vector<Property> properties{};

private:
    const Property* Find(std::string_view property, Property::Kind kind) const;
    Property& Get(std::string_view property, Property::Kind kind);
};

// A material that several renderers draw with; changing it changes them all.
using SharedMaterial = std::shared_ptr<Material>;

inline SharedMaterial MakeMaterial(Material material = {}) { return std::make_shared<Material>(std::move(material)); }

}  // namespace engine
