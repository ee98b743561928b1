#pragma once
// The textures that world sprites, particles and world text draw with: small procedural shape textures
// (plain, disc, ring, rounded box), the icon atlas and the font atlas. Each is made on the render device the
// first time something needs it; headless (no device) every texture is 0 and nothing is drawn anyway.
#include "platform/Math.h"
#include "platform/graphics/RenderFrame.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Font;
class Renderer;

class SpriteTextures {
public:
    // The device textures are made on. Changing it forgets the textures made on the old one.
    static void SetDevice(Renderer* device);
    static Renderer* device();

    struct Resolved {
        TextureId texture = 0;
        Vec4 uvRect{0, 0, 1, 1};
    };
    // What draws `sprite` in the world. Corner radius and outline are UI settings: world shapes use a
    // fixed rounding (a fifth of the size) and ring thickness (a sixth of the size).
    static Resolved Resolve(const Sprite& sprite);

    static TextureId IconTexture();  // the shared icon atlas
    // A copy of the font's distance-field atlas turned into plain coverage with a one-texel edge, for text
    // drawn on world quads (which blend a texture's alpha as it is: the raw field would look blurred).
    // Kept apart from the font's own texture, which the UI draws with its distance-field shading.
    // 0 for a font without an atlas.
    static TextureId WorldFontTexture(const Font& font);
};

}  // namespace engine
