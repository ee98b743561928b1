/*
 * Turns the latest frame figures and the vibrator's state into quads at the end of the frame's UI
 * list: the panel first, then the text, then the pulse. RecordFrame supplies the numbers and Draw
 * formats them. Draw needs calling while the overlay is hidden too, because it follows the
 * vibrator's request count there.
 */
#include "app/desktop/DevOverlay.h"

#include <cstdio>

#include "audio/Vibration.h"
#include "platform/Engine.h"
#include "platform/graphics/font/Font.h"
#include "platform/services/LocalVibrator.h"
#include "platform/services/Services.h"

namespace app {

using namespace engine;

void DevOverlay::RecordFrame(float milliseconds, int drawCalls) {
    // Zero stands for no reading yet, so the first time is taken whole. After that 10 ms followed
    // by 20 ms shows 11 ms.
    frameMs_ = frameMs_ == 0 ? milliseconds : frameMs_ * 0.9f + milliseconds * 0.1f;  // smoothed
    drawCalls_ = drawCalls;
}

void DevOverlay::Draw(RenderFrame& frame) {
    // Another kind of vibrator gives null here, and the count then reads 0.
    auto* vibrator = dynamic_cast<LocalVibrator*>(&Services::Vibrator());
    int vibrations = vibrator ? vibrator->RequestCount() : 0;
    double now = Time::realtimeAsDouble();
    // A changed count means a new buzz. The light holds for at least 0.12 s so that a 20 ms buzz
    // can be seen; a 300 ms one holds for 0.3 s.
    if (vibrations != lastVibrations_) {
        lastVibrations_ = vibrations;
        double ms = vibrator ? double(vibrator->LastMilliseconds()) : 50;
        pulseUntil_ = now + std::max(0.12, ms / 1000.0);
    }
    if (!visible_) return;

    float scale = float(frame.heightPixels) / 960.0f;
    // The panel's top left corner. Y grows upwards, so offsets into the panel are negative; at
    // 1920 pixels high the scale is 2 and the margin 24.
    Vec2 origin(12 * scale, float(frame.heightPixels) - 12 * scale);
    Vec2 size(300 * scale, 96 * scale);
    UiQuad panel;
    panel.shape = UiShape::RoundedRect;
    panel.center = origin + Vec2(size.x * 0.5f, -size.y * 0.5f);
    panel.size = size;
    panel.radius = 10 * scale;
    panel.color = {0, 0, 0, 0.6f};
    frame.ui.push_back(panel);

    // The vibration line: the game's switch, how many buzzes reached the vibrator and the last one's length.
    char vibration[64];
    const long long lastMs = vibrator && vibrations > 0 ? (long long)vibrator->LastMilliseconds() : 0;
    if (!Vibration::canVibrate)
        std::snprintf(vibration, sizeof vibration, "vibration off  (%d)", vibrations);
    else if (vibrations > 0)
        std::snprintf(vibration, sizeof vibration, "vibration %lld ms  (%d)", lastMs, vibrations);
    else
        std::snprintf(vibration, sizeof vibration, "vibration on  (0)");
    std::snprintf(text_, sizeof text_, "%.2f ms  %d draws\n%zu objects\n%s", double(frameMs_), drawCalls_,
                  Engine::Get().LiveObjectCount(), vibration);
    const Font& font = Font::Default();
    TextStyle style;
    style.pixelSize = 22 * scale;
    style.richText = false;
    TextBox box{origin + Vec2(14 * scale, -size.y + 8 * scale), origin + Vec2(size.x, -8 * scale)};
    // Kept between calls so that its storage can be reused.
    static TextLayout layout;
    font.Layout(text_, box, style, layout);
    for (const GlyphQuad& g : layout.glyphs) frame.ui.push_back(font.MakeUiQuad(g));

    // The vibration pulse: a ring that lights while the phone would be buzzing.
    UiQuad pulse;
    pulse.shape = UiShape::Circle;
    pulse.size = Vec2(22 * scale);
    pulse.center = origin + Vec2(size.x - 24 * scale, -size.y + 24 * scale);
    pulse.color = now < pulseUntil_ ? Color{1, 0.55f, 0.1f, 1} : Color{1, 1, 1, 0.15f};
    frame.ui.push_back(pulse);
}

}  // namespace app
