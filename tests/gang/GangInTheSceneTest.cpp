// The gang in the whole game scene, headless: the run started as the player starts it, the gang driven
// into a row of obstacles across the road. The leader's bike is at the front: it is knocked out first, so
// the level is lost with bikes left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../scene/SceneFixture.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "support/services/FakeServices.h"

using namespace engine;

namespace {

struct GangInTheScene : testing_support::SceneFixture {
    FakeServices services;  // installed after the fixture's world has reset the services
};

TEST_F(GangInTheScene, AGangDrivenIntoAnObstacleRowLosesWithItsLeader) {
    Load(1, 7);

    StartRide(3);
    PlayerController& gang = Gang();
    ASSERT_TRUE(world.StepUntil([&] { return gang.bikesCount > 1; }, 5));  // the parked bikes joined
    Ref<Bike> leader = gang.bikes[0];
    ASSERT_TRUE(leader->charcter_OnBike->isGangLeader);

    // A row of obstacles across the whole road, a little ahead of the leader (before the level's own).
    const float rowZ = leader->transform().position().z + 15;
    for (float x = -16; x <= 16; x += 8) {
        SceneObject& block = CreateObject("Roadblock");
        block.SetTag(GameTags::obstacle);
        block.transform().SetPosition({x, 0, rowZ});
        auto& box = block.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {8, 3, 1};
    }
    // Waiting bikes may still join on the way to the row: the most the gang ever counted is what it rode in with.
    int ridingWith = gang.bikesCount;
    ASSERT_TRUE(world.StepUntil([&] {
        ridingWith = std::max(ridingWith, gang.bikesCount);
        return !gang.isPlaying;
    }, 10));
    world.Step();
    EXPECT_FALSE(leader);                 // knocked out
    EXPECT_TRUE(gang.noGangLeader);
    EXPECT_GT(gang.bikesCount, 0);        // lost with bikes left
    EXPECT_LT(gang.bikesCount, ridingWith);
    EXPECT_EQ(services.publisherKit.Calls().back(), "GameFinished(false, 0)");
    // One loss: the loss screen's report and the level manager's own, once each.
    EXPECT_EQ(std::count(services.publisherKit.Calls().begin(), services.publisherKit.Calls().end(),
                         std::string("GameFinished(false, 0)")),
              2);

    // The gang stops where it lost.
    const float stoppedAt = gang.transform().position().z;
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(gang.transform().position().z, stoppedAt);
    game.Shutdown();
}

}  // namespace
