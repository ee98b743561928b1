// The hazards and the enemy gang as the game scene places them: every gate shows what it does, the enemy
// gang waits past the finish line with the level's avatar and grows with the level, and ground runs on
// under wherever the gang can ride.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "../platform/Harness.h"
#include "app/common/GameLoop.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Charcter_OnBike.h"
#include "hazards/EnemyBike.h"
#include "hazards/EnemyHolder.h"
#include "hazards/Gate.h"
#include "hazards/Hammer_Obstacle.h"
#include "hazards/MovingEnemy.h"
#include "hazards/SwitchableGates.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/WorldText.h"
#include "platform/storage/Preferences.h"
#include "scene/art/TrackTreadmill.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct HazardSceneTest : ::testing::Test {
    // Starts the real game at a level. The number must be saved before Start, and the fixed seed
    // makes each run draw the same track and gang. The step afterwards lets the scene's start
    // steps run, so the tests find the gang already grown.
    void Load(int level, uint64_t seed = 5) {
        Preferences::SetInt("levelSaveID", level);
        app::GameOptions options;
        options.seeded = true;
        options.seed = seed;
        options.quietLog = true;
        game.Start(options, nullptr, nullptr);
        world.Step();
    }
    // Declared before the game, so the game is torn down while the world still exists.
    TestWorld world;
    app::GameLoop game;
};

TEST_F(HazardSceneTest, EveryGateTemplateShowsTheChangeItsValueMakes) {
    Load(1);
    const LevelManager& level = *LevelManager::instance;
    int gates = 0, pairs = 0;
    for (const Prefab& prefab : level.gatesPrefabs) {
        SceneObject* o = Instantiate(prefab);
        ASSERT_NE(o, nullptr);
        if (o->GetComponent<SwitchableGates>()) ++pairs;
        // A template may carry one gate or a pair, so its gates are gathered from the whole tree,
        // whereas the pair's own component is looked for on the root.
        for (Gate* gate : o->GetComponentsInChildren<Gate>()) {
            ++gates;
            const std::string& tag = gate->sceneObject().tag();
            // The tag decides which rounding applies on the next line, so an unknown one must stop
            // the test instead of passing as a cash gate.
            ASSERT_TRUE(tag == GameTags::gangGate || tag == GameTags::multiplier) << tag;
            // The two kinds round differently: a value of 2.5 means 3 bikes on a gang gate but 2
            // on a multiplier, and the shown text has to match the right one.
            const int change = tag == GameTags::gangGate ? Gate::BikesChange(gate->value) : Gate::CashChange(gate->value);
            const WorldText* text = gate->sceneObject().GetComponentInChildren<WorldText>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text, Gate::ShownText(change));
            const Collider* trigger = gate->sceneObject().GetComponent<Collider>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->isTrigger);
        }
    }
    EXPECT_GE(pairs, 1);
    // Each pair brings two gates, and at least two more must come from elsewhere: with one pair
    // that makes 4 or more.
    EXPECT_GE(gates, 2 + 2 * pairs);
}

TEST_F(HazardSceneTest, TheEnemyGangWaitsPastTheFinishWithOneAvatarAndGrowsWithTheLevel) {
    for (int levelNumber : {1, 20}) {
        Load(levelNumber, 11);
        // Fetched anew on each pass, because the second Load starts the game over and the earlier
        // level's objects can't be relied on.
        LevelManager& level = *LevelManager::instance;
        ASSERT_TRUE(level.enemyHolder);
        EnemyHolder& holder = *level.enemyHolder;
        EXPECT_EQ(holder.sceneObject().tag(), GameTags::enemyHolder);
        EXPECT_GT(holder.transform().position().z, level.GetFinishLinePos().z);
        // enemyGroups holds the copies alone; the one added is the designer's group.
        const size_t groups = holder.enemyGroups.size() + 1;
        if (levelNumber == 1) {
            EXPECT_EQ(groups, 1u);
        }
        // Seven copies at most, plus the designer's group.
        EXPECT_LE(groups, 8u);
        // The game's own group has five bikes, so a full gang of eight groups counts 40.
        ASSERT_EQ(holder.bikes.size(), 5 * groups);
        world.Step(30);  // the swapped riders start, then sit down on their bikes
        std::set<std::string> avatars;
        for (const Ref<Transform>& t : holder.bikes) {
            ASSERT_TRUE(t);
            EXPECT_EQ(t->sceneObject().tag(), GameTags::enemy);
            const Charcter_OnBike* rider = t->sceneObject().GetComponent<EnemyBike>()->charcter_OnBike.get();
            ASSERT_NE(rider, nullptr);
            // A set keeps each name once, so riders sharing an avatar leave a single entry however
            // many bikes there are.
            avatars.insert(rider->sceneObject().name());
            const Animator* pose = rider->animator.get();
            ASSERT_NE(pose, nullptr);
            EXPECT_EQ(pose->currentStateName(), "Ride");
        }
        EXPECT_EQ(avatars.size(), 1u);  // every enemy rides with the level's one avatar
        // The avatar swap puts a new rider on the bike, and the leader's mark has to carry over to
        // him: the fight order starts with this bike.
        EXPECT_TRUE(holder.bikes[0]->sceneObject().GetComponent<EnemyBike>()->charcter_OnBike->isGangLeader);
    }
}

TEST_F(HazardSceneTest, AtTheEndLineTheEnemyGangRidesInToTheFinishLine) {
    Load(12, 3);
    LevelManager& level = *LevelManager::instance;
    EnemyHolder& holder = *level.enemyHolder;
    const Vec3 finish = level.GetFinishLinePos();
    holder.CallEnemyMove();  // what the end line's hand-over asks of it
    // The time comes from the holder's own movetime, so the test still holds if the scene's value
    // changes.
    world.StepSeconds(holder.movetime * 0.5f);
    EXPECT_GT(holder.transform().position().z, finish.z);
    world.StepSeconds(holder.movetime * 0.5f + 0.1f);
    // Exact equality: the ride must end on the finish line itself, not merely near it. The extra
    // 0.1 s above absorbs the rounding to whole frames.
    EXPECT_EQ(holder.transform().position(), finish);
    // The whole gang, copies included, rides in formation on the road behind its leader.
    const float leaderZ = holder.bikes[0]->position().z;
    // The gang rides towards smaller z, so "behind the leader" means a z no less than his.
    for (const Ref<Transform>& bike : holder.bikes) {
        EXPECT_GE(bike->position().z, leaderZ);
        EXPECT_LE(std::abs(bike->position().x), 15);
        EXPECT_FLOAT_EQ(bike->position().y, 0);
    }
}

TEST_F(HazardSceneTest, GroundRunsOnAheadOfTheCameraWhereverItIs) {
    Load(1);
    const auto* treadmill = FindObjectOfType<scene::art::TrackTreadmill>();
    ASSERT_NE(treadmill, nullptr);
    ASSERT_FALSE(treadmill->tiles.empty());
    // From the very start of the track to far beyond it, so the ground has to move along with the
    // camera.
    for (float cameraZ : {0.0f, 500.0f, 2000.0f, 12345.0f}) {
        const float first = treadmill->FirstTileZ(cameraZ);
        // The far edge of the ground: a fixed number of tiles laid end to end from the first.
        const float last = first + treadmill->tileLength * float(treadmill->tiles.size());
        EXPECT_GE(first, treadmill->startZ);
        // Together with the line above this pins the near edge. While the camera is less than
        // `behind` past startZ, the first tile must lie exactly at startZ; further on it must
        // start no later than `behind` units back of the camera, or a gap would show.
        EXPECT_LE(first, std::fmax(treadmill->startZ, cameraZ - treadmill->behind));
        EXPECT_GE(last, cameraZ + 200) << cameraZ;  // past the fog
    }
}

}  // namespace
