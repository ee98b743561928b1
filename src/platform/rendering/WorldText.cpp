#include "platform/rendering/WorldText.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Transform.h"
#include "platform/graphics/font/Font.h"
#include "platform/rendering/SpriteTextures.h"

namespace engine {

const Font& WorldText::UsedFont() const { return font ? *font : Font::Default(); }

const TextLayout& WorldText::layout() {
    const Font& f = UsedFont();
    bool same = laid_ && laidFont_ == &f && laidRich_ == richText && laidText_ == text &&
                laidAlignment_.horizontal == alignment.horizontal && laidAlignment_.vertical == alignment.vertical;
    if (same) return layout_;
    TextStyle style;
    style.pixelSize = kLayoutPixels;
    style.alignment = alignment;
    style.richText = richText;
    style.color = Colors::kWhite;  // the component's colour is applied per draw, so fades need no new layout
    f.Layout(text, TextBox{}, style, layout_);
    laidText_ = text;
    laidFont_ = &f;
    laidAlignment_ = alignment;
    laidRich_ = richText;
    laid_ = true;
    return layout_;
}

Vec2 WorldText::worldSize() { return layout().size * (size / kLayoutPixels); }

void WorldText::Gather(DrawList& list) {
    if (text.empty() || color.a <= 0) return;
    const Font& f = UsedFont();
    TextureId texture = SpriteTextures::WorldFontTexture(f);
    if (!texture) return;  // no atlas (headless, or no font file): nothing to draw with
    const TextLayout& laid = layout();
    const float scale = size / kLayoutPixels;
    const Mat4& base = list.WorldMatrix(transform());
    // The glyphs lie within the laid-out box about the origin, grown by the object's scale.
    const float grow = std::max(glm::length(Vec3(base[0])), glm::length(Vec3(base[1])));
    if (!list.MayBeVisible(Vec3(base[3]), glm::length(laid.size * scale) * grow)) return;
    for (const GlyphQuad& g : laid.glyphs) {
        WorldQuad& q = list.frame.worldQuads.emplace_back();
        Mat4 m = glm::translate(base, Vec3(g.center * scale, 0));
        q.model = glm::scale(m, Vec3(g.size * scale, 1));
        q.color = g.color * color;
        q.texture = texture;
        q.uvRect = g.uvRect;
        q.additive = false;
    }
}

}  // namespace engine
