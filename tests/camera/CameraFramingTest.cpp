// Each phase's camera frames what matters on a portrait phone (9:16) and in a wide desktop window (16:9):
// the leader, or the middle of the gang, in the middle third across, and every bike of the gang inside the
// picture, once the camera brain has finished blending to the phase's camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "camera/CameraRig.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "platform/Screen.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace {

using engine::Vec3;

struct Aspect {
    const char* name;
    int width, height;
};
constexpr Aspect kAspects[] = {{"9:16", 1080, 1920}, {"16:9", 1920, 1080}};

struct CameraFraming : testing_support::SceneFixture, ::testing::WithParamInterface<Aspect> {
    CameraFraming() { engine::Screen::SetSize(GetParam().width, GetParam().height); }
    ~CameraFraming() override { engine::Screen::SetSize(1080, 1920); }

    bool Settled() {
        world.Step();
        engine::CameraBrain* brain = engine::Camera::main()->GetComponent<engine::CameraBrain>();
        return PlayUntil([brain] { return !brain->isBlending(); }, 4);
    }
    // The gang's root (or the middle of its bikes) in the middle third across and every bike in the picture,
    // in front of the camera. In the fight the riders are off their bikes: the leader's rider is what counts.
    void ExpectFramed(const std::string& phase, bool fight = false) {
        SCOPED_TRACE(phase + " at " + GetParam().name);
        const engine::Camera& camera = *engine::Camera::main();
        const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        PlayerController& gang = Gang();
        std::vector<Vec3> bikes;
        for (const auto& bike : gang.bikes)
            if (bike && bike->sceneObject().activeInHierarchy()) bikes.push_back(bike->transform().position());
        Vec3 centre = gang.transform().position();
        if (fight) {
            ASSERT_FALSE(gang.bikes.empty());
            ASSERT_TRUE(gang.bikes[0]->charcter_OnBike);
            centre = gang.bikes[0]->charcter_OnBike->transform().position();
            bikes = {centre};
        } else if (!bikes.empty()) {
            centre = Vec3(0);
            for (const Vec3& at : bikes) centre += at;
            centre /= float(bikes.size());
        }
        const Vec3 middle = camera.WorldToScreenPoint(centre);
        EXPECT_GT(middle.z, 0);
        EXPECT_GT(middle.x, w / 3);
        EXPECT_LT(middle.x, w * 2 / 3);
        EXPECT_GT(middle.y, h * 0.1f);
        EXPECT_LT(middle.y, h * 0.9f);
        for (const Vec3& bike : bikes) {
            const Vec3 at = camera.WorldToScreenPoint(bike);
            EXPECT_TRUE(at.z > 0 && at.x > 0 && at.x < w && at.y > 0 && at.y < h)
                << "a bike at " << bike.x << ", " << bike.y << ", " << bike.z << " shows at " << at.x << ", " << at.y;
        }
    }
};

TEST_P(CameraFraming, EveryPhaseKeepsTheLeaderOrTheGangInTheMiddle) {
    Load(4);
    ASSERT_TRUE(Settled());
    ExpectFramed("menu");

    ASSERT_TRUE(PlayUntil([] { return testing_support::PressStart(); }, 2));
    ASSERT_TRUE(PlayUntil([] { return LevelManager::instance->playerHomeController->isPlaying; }, 3));
    CameraRig& rig = *CameraRig::instance;
    for (int grown = 0; grown < 10; ++grown) rig.MainMenuZoom(2);  // the widest the leader's growth makes it
    ASSERT_TRUE(Settled());
    ExpectFramed("home");

    ASSERT_TRUE(PlayUntil([] { return testing_support::LeaveBase(8); }, 3));
    ASSERT_TRUE(PlayUntil([&] { return Gang().isPlaying && Gang().bikes.size() >= 9; }, 15, true));
    ASSERT_TRUE(Settled());
    ExpectFramed("run");

    ASSERT_TRUE(PlayUntil([&] { return rig.fightCam && rig.fightCam->sceneObject().activeSelf(); }, 120, true))
        << "the gang never reached the fight";
    ASSERT_TRUE(Settled());
    ExpectFramed("fight", true);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraFraming, ::testing::ValuesIn(kAspects),
                         [](const auto& aspect) { return std::string(aspect.param.width > aspect.param.height ? "Wide" : "Portrait"); });

}  // namespace
