/*
 * The swipe calls turn their two ends into points and hand a Swipe routine to Replace, which keeps
 * the current routine in rotine; flashes go the same way through Flash. The routines draw on the
 * hand image, with Place for the position and Paint for colour and scale together. Positions come
 * in two kinds, told apart by the screen flag: anchored offsets for the four directions and screen
 * points for world targets. World targets need mainCamera, set in the scene or by Start, since
 * ScreenPoint otherwise returns the world point unchanged.
 */
#include "ui/SwipeHintImage.h"

#include "platform/Time.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Image.h"

void SwipeHintImage::Start() {
    if (!mainCamera)
        if (engine::Camera* camera = engine::Camera::main()) mainCamera = camera;
}

void SwipeHintImage::Replace(engine::Routine routine) {
    // Stopped first, or two routines would write the hand's colour and position in the same
    // frames.
    if (rotine) StopRoutine(rotine);
    rotine = StartRoutine(std::move(routine));
    started = true;
}

void SwipeHintImage::Show() {
    if (engine::Image* hand = targetImgRect.get()) hand->color = whiteColor;
}

void SwipeHintImage::Paint(engine::Color color, float scale) {
    if (engine::Image* hand = targetImgRect.get()) {
        hand->color = color;
        hand->transform().SetLocalScale(engine::Vec3(scale));
    }
}

void SwipeHintImage::Place(engine::Vec3 at, bool screen) {
    engine::Image* hand = targetImgRect.get();
    if (!hand) return;
    if (screen)
        hand->transform().SetPosition(at);  // a screen point is a world position on the overlay
    else
        hand->rectTransform().SetAnchoredPosition({at.x, at.y});
}

engine::Vec3 SwipeHintImage::ScreenPoint(engine::Vec3 world) const {
    if (engine::Camera* camera = mainCamera.get()) return camera->WorldToScreenPoint(world);
    return world;
}

// With the default range the hand goes from anchored y -200 to 200; SwipeDown swaps the two ends.
void SwipeHintImage::SwipeUp() {
    Show();
    Replace(Swipe({0, moveYRange.x, 0}, {0, moveYRange.y, 0}, false));
}

void SwipeHintImage::SwipeDown() {
    Show();
    Replace(Swipe({0, moveYRange.y, 0}, {0, moveYRange.x, 0}, false));
}

void SwipeHintImage::SwipeRight() {
    Show();
    Replace(Swipe({moveXRange.x, 0, 0}, {moveXRange.y, 0, 0}, false));
}

void SwipeHintImage::SwipeLeft() {
    Show();
    Replace(Swipe({moveXRange.y, 0, 0}, {moveXRange.x, 0, 0}, false));
}

void SwipeHintImage::SwipeFromTo(engine::Vec3 posTarget1, engine::Vec3 posTarget2) {
    Show();
    // Both points are converted once, at the call, so the swipe does not follow a camera that
    // moves later.
    Replace(Swipe(ScreenPoint(posTarget1), ScreenPoint(posTarget2), true));
}

// Writes the hand once and leaves the routine alone, so a running swipe goes on writing over it
// from its next step.
void SwipeHintImage::ResetHand() {
    Place(engine::Vectors::kZero, false);
    Paint(whiteColor, 1);
}

void SwipeHintImage::FlashHand() {
    Show();
    Place(engine::Vectors::kZero, false);
    Replace(Flash(kDefaultFlashes));
}

void SwipeHintImage::ChangeHandPos(engine::Vec3 posTarget) {
    Show();
    Place(ScreenPoint(posTarget), true);
}

void SwipeHintImage::ChangeHandPos(engine::Vec3 posTarget, int flashCounts) {
    ChangeHandPos(posTarget);
    Replace(Flash(flashCounts));
}

void SwipeHintImage::StopHand() {
    // The flag is not cleared again, so a hand whose flashes have already run out is hidden too.
    if (!started) return;
    if (rotine) StopRoutine(rotine);
    if (engine::Image* hand = targetImgRect.get()) hand->color = clearcolor;
}

engine::Routine SwipeHintImage::Swipe(engine::Vec3 from, engine::Vec3 to, bool screen) {
    for (;;) {
        for (float t = 0; t < kAppearSeconds;) {
            t += engine::Time::deltaTime();
            // At t = 0.15 the share is 0.5, which gives scale 0.5 + 0.25 = 0.75; the clamp keeps
            // the step that passes 0.3 s at scale 1.
            Paint(engine::LerpColor(clearcolor, whiteColor, t / kAppearSeconds), 0.5f + 0.5f * engine::Clamp01(t / kAppearSeconds));
            co_await engine::NextFrame{};
        }
        for (float t = 0; t < kMoveSeconds;) {
            t += engine::Time::deltaTime();
            Place(engine::Lerp(from, to, t / kMoveSeconds), screen);
            co_await engine::NextFrame{};
        }
        for (float t = 0; t < kVanishSeconds;) {
            t += engine::Time::deltaTime();
            // The share is taken of kAppearSeconds, so the scale reaches 1.3 at 0.3 s and holds
            // there until the loop ends at 0.5 s.
            Paint(engine::LerpColor(whiteColor, clearcolor, t / kAppearSeconds), 1 + 0.3f * engine::Clamp01(t / kAppearSeconds));
            co_await engine::NextFrame{};
        }
        // Moved back while the hand is clear, so the jump to the start is not seen before the next
        // round.
        Place(from, screen);
    }
}

engine::Routine SwipeHintImage::Flash(int count) {
    for (int i = 0; i < count; ++i) {
        for (auto [from, to, seconds] : {std::tuple{clearcolor, whiteColor, kFlashInSeconds},
                                         std::tuple{whiteColor, clearcolor, kFlashOutSeconds}}) {
            for (float t = 0; t < seconds;) {
                t += engine::Time::deltaTime();
                // The blend runs on 2 * t instead of t / seconds, so either half takes 0.5 s to
                // change colour, and the longer one then holds its end colour.
                if (engine::Image* hand = targetImgRect.get()) hand->color = engine::LerpColor(from, to, 2 * t);
                co_await engine::NextFrame{};
            }
        }
    }
}
