#pragma once
// The game's icons, drawn procedurally at start-up into one alpha atlas (coverage 0..255 per texel), so
// that buttons and hints need no image files. Each icon has a square cell; its art fills the cell's inner
// part and a transparent margin surrounds it, so that scaled and filtered draws never bleed into a neighbour.
// Tint an icon with the quad's colour. Pure CPU: builds headless.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/graphics/RenderFrame.h"

namespace engine {

enum class IconId : uint8_t {
    Coin,
    Hand,          // a pointing finger, for the tutorial
    Lock,
    Gear,
    SpeakerOn,
    SpeakerOff,
    VibrationOn,
    VibrationOff,
    Star,
    Arrow,         // points right; rotate the quad for other directions
    Play,
    Retry,
    Check,
    Cross,
    Plus,
    Minus,
    Trophy,
    Skull,
    Bike,
    Heart,
    Video,         // a camera: the rewarded advertisement
    Home,
    Cart,          // the shop
    Count
};

inline constexpr int kIconCount = int(IconId::Count);

class IconAtlas {
public:
    static constexpr int kCellSize = 128;   // texels per icon cell
    static constexpr int kPadding = 8;      // transparent texels on each side of the art
    static constexpr int kColumns = 8;

    // The shared atlas, drawn on first use.
    static IconAtlas& Get();
    // Draws the shared atlas one icon per call, for a program that spreads its start-up over frames; true
    // once every icon is drawn (Get() then has nothing left to draw).
    static bool DrawStep();

    IconAtlas();  // draws every icon (a few milliseconds)

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }  // one byte per texel, rows from the top

    // The icon's whole cell (margin included): u0, v0 at the top-left corner, v growing down the rows.
    Vec4 UvRect(IconId icon) const;
    static const char* Name(IconId icon);  // "coin", "speaker-off", ...

    // Upload Pixels() once and hand the texture id back, so that MakeUiQuad draws from it.
    void SetTexture(TextureId texture) { texture_ = texture; }
    TextureId Texture() const { return texture_; }
    UiQuad MakeUiQuad(IconId icon, Vec2 center, Vec2 size, Color color = {1, 1, 1, 1}) const;

private:
    struct Blank {};
    explicit IconAtlas(Blank);  // sized and cleared, no icon drawn yet
    static IconAtlas& Shared();
    void DrawIcon(int index);

    int drawn_ = 0;  // icons drawn, in IconId order
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    TextureId texture_ = 0;
};

// The icon's outline as a signed distance in icon space ([-1, 1] on both axes, y up; negative inside).
float IconDistance(IconId icon, Vec2 p);

}  // namespace engine
