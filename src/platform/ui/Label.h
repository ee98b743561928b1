#pragma once
// A UI text label (rich text: <color=#RRGGBB>, <size=N>, <b>), drawn from the signed-distance-field font,
// with an optional outline and drop shadow. Sizes are canvas units.
#include <string>

#include "platform/graphics/font/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Label : public Graphic {
public:
    float fontSize = 64;
    TextAlignment alignment{HorizontalAlign::Center, VerticalAlign::Middle};
    bool wrap = false;
    bool richText = true;
    bool autoSize = false;     // shrink (down to minFontSize) so the text fits the rectangle
    float minFontSize = 18;
    float lineSpacing = 1;
    float outlineWidth = 0;    // canvas units
    Color outlineColor{0, 0, 0, 1};
    Vec2 shadowOffset{0, 0};   // canvas units, (0, 0) = none
    Color shadowColor{0, 0, 0, 0.45f};

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetText(long long number) { SetText(std::to_string(number)); }

    // The text's size at the current font size, in canvas units.
    Vec2 PreferredSize() const;

    Label() { raycastTarget = false; }
    void Emit(std::vector<UiQuad>& out, float alpha) override;

private:
    std::string text_;
    TextLayout layout_;
    // What the cached layout was made for.
    std::string laidText_;
    Vec2 laidCenter_{-1, -1}, laidSize_{-1, -1};
    float laidPixels_ = -1;
    TextStyle laidStyle_;
    bool dirty_ = true;
};

}  // namespace engine
