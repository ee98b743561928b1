#pragma once
// Text standing in the 3D world (a bike count above the gang, a floating "+10"): laid out with the game
// font around the object's position in its x/y plane, reading along +x with its front facing -z, one glyph
// quad per character. Rich text tags (<color>, <size>) work as in the UI. Laid out again only when the
// text or its style changes; colour changes (fades) are free.
#include <string>

#include "platform/Math.h"
#include "platform/graphics/font/TextLayout.h"
#include "platform/rendering/Drawable.h"

namespace engine {

class Font;

class WorldText : public Drawable {
public:
    std::string text;
    Color color{1, 1, 1, 1};   // multiplies the rich text colours
    float size = 1;            // world units per em (a line is a little taller)
    TextAlignment alignment{HorizontalAlign::Center, VerticalAlign::Middle};  // about the object's position
    bool richText = true;
    Font* font = nullptr;      // nullptr: the game font

    void SetText(std::string value) { text = std::move(value); }

    // The layout in layout pixels (kLayoutPixels per em, y up, around the origin), brought up to date.
    const TextLayout& layout();
    Vec2 worldSize();          // width and height of the text in world units, before the object's scale

    void Gather(DrawList& list) override;

    static constexpr float kLayoutPixels = 64;

private:
    const Font& UsedFont() const;  // font, or the game font

    TextLayout layout_;
    std::string laidText_;
    const Font* laidFont_ = nullptr;
    TextAlignment laidAlignment_;
    bool laidRich_ = true;
    bool laid_ = false;
};

}  // namespace engine
