/*
 * Draws a string as glyph quads and keeps the glyph layout between frames. Emit finds the label's
 * place and pixel size on screen, lays the text out again only if something that shapes the layout
 * has changed, then colours the cached glyphs and appends them to the frame's quads.
 */
#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/graphics/font/Font.h"

namespace engine {

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

Vec2 Label::PreferredSize() const { return Font::Default().Measure(text_, fontSize, richText); }

void Label::Emit(std::vector<UiQuad>& out, float alpha) {
    if (text_.empty()) return;
    Vec2 center, size;
    float rotation;
    rect_->ScreenPlacement(center, size, rotation);
    UiRect local = rect_->rect();
    // Screen pixels per canvas unit, taken from the height, or from the width if the height is
    // zero. A rectangle 100 units high shown 250 pixels high gives 2.5, so a font size of 64
    // becomes 160 pixels.
    float pixelsPerUnit = local.size.y > 0 ? size.y / local.size.y : (local.size.x > 0 ? size.x / local.size.x : 1);
    const Font& font = Font::Default();

    float pixels = fontSize * pixelsPerUnit;
    TextStyle style;
    style.alignment = alignment;
    style.wrap = wrap;
    style.richText = richText;
    style.lineSpacing = lineSpacing;
    style.color = {1, 1, 1, 1};  // the label's colour multiplies at draw time, so fades need no new layout
    if (autoSize && !wrap) {
        Vec2 natural = font.Measure(text_, pixels, richText);
        // Text 400 pixels wide in a 200 pixel box goes from 60 to 30 pixels, but not below the
        // minimum, where it may still overflow.
        if (natural.x > size.x && natural.x > 0) pixels = std::max(minFontSize * pixelsPerUnit, pixels * size.x / natural.x);
    }
    style.pixelSize = pixels;

    // The centre is compared too, because the glyphs are laid out in a box of screen coordinates:
    // a label that moves needs a new layout. A new layout input must be added here, or changing it
    // would leave stale glyphs.
    bool same = !dirty_ && laidText_ == text_ && laidCenter_ == center && laidSize_ == size && laidPixels_ == pixels &&
                laidStyle_.wrap == style.wrap && laidStyle_.alignment.horizontal == style.alignment.horizontal &&
                laidStyle_.alignment.vertical == style.alignment.vertical && laidStyle_.lineSpacing == lineSpacing &&
                laidStyle_.richText == richText;
    if (!same) {
        TextBox box{center - size * 0.5f, center + size * 0.5f};
        font.Layout(text_, box, style, layout_);
        laidText_ = text_;
        laidCenter_ = center;
        laidSize_ = size;
        laidPixels_ = pixels;
        laidStyle_ = style;
        dirty_ = false;
    }

    Color tint = drawColor(alpha);
    if (tint.a <= 0) return;
    for (const GlyphQuad& g : layout_.glyphs) {
        UiQuad q = font.MakeUiQuad(g);
        q.color = g.color * tint;
        q.outlineWidth = outlineWidth * pixelsPerUnit;
        q.outlineColor = outlineColor;
        // Outline and shadow have their own colours, so they take only the tint's alpha and fade
        // along with the text.
        q.outlineColor.a *= tint.a;
        q.shadowOffset = shadowOffset * pixelsPerUnit;
        q.shadowColor = shadowColor;
        q.shadowColor.a *= tint.a;
        out.push_back(q);
    }
}

}  // namespace engine
