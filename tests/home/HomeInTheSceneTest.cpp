// The base in the whole game scene, headless: Start pressed, the leader walked straight ahead with the
// stick. The shut door holds him, items appear inside the walls, and once the door is open he walks into
// the exit, mounts the bike that waited for him there and the gang rides off from the spot he left.
#include <gtest/gtest.h>

#include "../scene/SceneFixture.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/ui/Joystick.h"
#include "support/services/FakeServices.h"

using namespace engine;

namespace {

// The stick's keys are one switch of the whole program: let go at the end whatever happens.
struct KeysReleased {
    ~KeysReleased() { Joystick::SetKeyAxis({0, 0}); }
};

struct HomeInTheScene : testing_support::SceneFixture {
    FakeServices services;  // installed after the fixture's world has reset the services
};

TEST_F(HomeInTheScene, TheLeaderWalksOutOfTheOpenedBaseAndTheGangRidesOffWithHisBike) {
    Load(1, 7);
    world.Step(2);

    LevelManager& level = *LevelManager::instance;
    PlayerHomeController& home = *level.playerHomeController;
    HomeArena_Manager& base = *HomeArena_Manager::instance;
    PlayerController& gang = *level.playerController;
    ASSERT_TRUE(home.joystickController);  // the HUD's floating stick
    const Transform& root = home.transform();

    KeysReleased keys;
    level.StartGame();
    ASSERT_TRUE(world.StepUntil([&] { return home.isPlaying; }, 2));
    Joystick::SetKeyAxis({0, 1});
    world.StepSeconds(3);
    EXPECT_LT(root.position().z, 9);  // the shut door holds him
    EXPECT_FALSE(level.isInGamePlay);
    ASSERT_GE(base.transform().childCount(), 3 + 2);  // the base and its debris, then the items
    for (int i = 2; i < base.transform().childCount(); ++i) {
        const Vec3 at = base.transform().GetChild(i).position();
        EXPECT_TRUE(std::abs(at.x) < 13 && at.z > -12 && at.z < 9) << "an item outside the walls at z " << at.z;
    }

    for (int i = 0; i < base.requireCollectToOpen; ++i) base.CheckDoor();
    home.ShowPlayerBike();
    ASSERT_TRUE(world.StepUntil([&] { return level.isInGamePlay; }, 5));
    Joystick::SetKeyAxis({0, 0});
    ASSERT_TRUE(world.StepUntil([&] { return gang.isPlaying; }, 10));
    ASSERT_TRUE(world.StepUntil([&] { return root.position().z > 40; }, 20));  // riding down the road

    Bike& bike = *gang.bikes[0];
    EXPECT_TRUE(bike.sceneObject().activeInHierarchy());
    EXPECT_EQ(bike.transform().parent(), gang.playerHolder.get());
    EXPECT_EQ(home.charcter_OnBike->transform().parent(), bike.charcterPos->parent());
    // The bike waited where the leader steps into the exit: the gang rides on with it under him.
    const Vec3 offset = bike.transform().localPosition();
    EXPECT_LT(std::abs(offset.x), 0.5f);
    EXPECT_LT(std::abs(offset.z), 0.3f) << offset.z;
}

}  // namespace
