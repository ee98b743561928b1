#pragma once
// A hand that shows a swipe (up, down, left, right, or between two world points) over and over, or
// flashes in place. Each operation that starts a routine stops the one running first. Game time.
#include "platform/Engine.h"
#include "platform/Math.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

class SwipeHintImage : public engine::Component {
public:
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kMoveSeconds = 0.75f;
    static constexpr float kVanishSeconds = 0.5f;    // colour and scale reach their end after kAppearSeconds
    static constexpr float kFlashInSeconds = 0.5f;
    static constexpr float kFlashOutSeconds = 0.65f;  // transparent for the last 0.15 s
    static constexpr int kDefaultFlashes = 20;

    engine::Vec2 moveYRange{-200, 200};  // anchored y of the vertical swipe's ends
    engine::Vec2 moveXRange{-125, 125};  // anchored x of the horizontal swipe's ends
    engine::Ref<engine::Image> targetImgRect;  // scene-set: the hand
    engine::Ref<engine::Camera> mainCamera;    // the main camera when unset at the start step
    engine::Color clearcolor{1, 1, 1, 0};      // hand hidden
    engine::Color whiteColor{1, 1, 1, 0.75f};  // hand shown

    void Start() override;

    void SwipeUp();
    void SwipeDown();
    void SwipeRight();
    void SwipeLeft();
    void SwipeFromTo(engine::Vec3 posTarget1, engine::Vec3 posTarget2);  // world points, through mainCamera
    void ResetHand();  // centred, shown, scale 1; the running routine goes on
    void FlashHand();  // centred, kDefaultFlashes flashes
    void ChangeHandPos(engine::Vec3 posTarget);  // shown at the screen point of posTarget; routine kept
    void ChangeHandPos(engine::Vec3 posTarget, int flashCounts);  // the same, then flashCounts flashes
    void StopHand();   // after any routine: stops it and hides the hand; before any: nothing

private:
    void Replace(engine::Routine routine);
    void Show();
    engine::Vec3 ScreenPoint(engine::Vec3 world) const;
    engine::Routine Swipe(engine::Vec3 from, engine::Vec3 to, bool screen);
    engine::Routine Flash(int count);
    void Place(engine::Vec3 at, bool screen);
    void Paint(engine::Color color, float scale);
    engine::RoutineHandle rotine;
    bool started = false;  // a routine was ever started
};
