/*
 * Places eight objects evenly on a circle under one root and gives each a component that turns it
 * every frame, while an endless routine punches its scale once a second.
 */
#include "scene/PlaceholderScene.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

namespace scene {
namespace {
using namespace engine;

// Spins its object about y and, every second, gives it a little hop.
class Marker : public Component {
public:
    float degreesPerSecond = 90;

    void Start() override { StartRoutine(Hop()); }
    void Update() override { transform().Rotate(Vec3(0, degreesPerSecond * Time::deltaTime(), 0)); }

private:
    Routine Hop() {
        // The one-second wait outlasts the 0.3-second punch, so hops do not overlap.
        WaitSeconds pause(1.0f);
        for (;;) {
            co_await pause;
            Tweens::PunchScale(transform(), Vec3(0.2f), 0.3f, 3, 1);
        }
    }
};
}  // namespace

void BuildPlaceholderScene() {
    SceneObject& root = CreateObject("Markers");
    const int count = 8;
    for (int i = 0; i < count; ++i) {
        // float(i) avoids integer division: i = 2 gives a quarter turn, so (0, 0, 5).
        float a = float(i) / count * 2 * kPi;
        SceneObject& m = CreateObject("Marker " + std::to_string(i), &root.transform());
        m.transform().SetLocalPosition(Vec3(std::cos(a) * 5, 0, std::sin(a) * 5));
        m.AddComponent<Marker>().degreesPerSecond = 45.0f + 15.0f * float(i);
    }
}

}  // namespace scene
