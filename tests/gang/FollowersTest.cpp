// Followers and bike pickups: the base's pickup count (capped by the formation points) with its leader
// evolutions and parked gate bikes, the waiting-bike groups on the track, and the followers on foot who
// walk after the gang.
#include <gtest/gtest.h>

#include <memory>

#include "GangFixture.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Follower.h"
#include "gang/SpawnPosition_Bike.h"
#include "home/HomeArena_Manager.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/rendering/ParticleSystem.h"

using engine::SceneObject;
using engine::Vec3;
using gang_testing::GangScene;

namespace {

// The gang in the base: the leader with four looks, the evolve effect, the base that parks bikes and the
// level's waiting-bike template they are cloned from.
struct Base : GangScene {
    explicit Base(int pointCount) : GangScene(std::vector<float>(size_t(pointCount), 0.0f)) {
        LevelManager& level = world.Create("Level").AddComponent<LevelManager>();
        level.SetEnabled(false);  // its own start step would lay out a whole track
        level.gameData = std::make_shared<PlayerData>();
        level.gameData->MotorCollects = {engine::Prefab("Waiting", [](SceneObject& root) { root.AddComponent<Bike>(); })};
        home = &world.Create("Base").AddComponent<HomeArena_Manager>();
        gang->evovleVFX = &world.Create("Evolve").AddComponent<engine::ParticleSystem>();
        gang->evovleVFX->playOnAwake = false;
        rider = AddLeaderBike().charcter_OnBike.get();
        for (int i = 0; i < 4; ++i) rider->evolveMeshes.emplace_back(&world.Create("Look", rider->sceneObject()));
        world.Step(2);
    }
    // Pickups (positive) or bad items (negative), then long enough for the bikes to be parked.
    void Collect(int n) {
        for (int i = 0; i < n; ++i) gang->HomeCollectableCollected();
        for (int i = 0; i < -n; ++i) gang->HomeBadItemCollected();
        world.StepSeconds(0.3f);
    }
    size_t Parked() const { return engine::FindObjectsWithTag(GameTags::bikeOnGate).size(); }

    HomeArena_Manager* home = nullptr;
    Charcter_OnBike* rider = nullptr;
};

TEST(GangPickups, TheCountStopsAtTheNumberOfFormationPoints) {
    Base base(5);
    base.Collect(6);
    EXPECT_EQ(base.gang->homeCollectableCount, 5);
    EXPECT_EQ(base.Parked(), 1u);  // at 3; 6 is out of reach
    base.Collect(-7);
    EXPECT_EQ(base.gang->homeCollectableCount, 0);  // never below 0
}

TEST(GangPickups, EveryThirdPickupParksABikeAndABadItemMovesNothingBack) {
    Base base(20);
    base.Collect(2);
    EXPECT_EQ(base.Parked(), 0u);
    base.Collect(1);
    EXPECT_EQ(base.Parked(), 1u);
    EXPECT_EQ(base.rider->evovleIndex, 1);
    EXPECT_TRUE(base.gang->evovleVFX->isPlaying());

    base.Collect(-1);
    base.Collect(1);  // back at 3: no second bike, no second evolution
    EXPECT_EQ(base.gang->homeCollectableCount, 3);
    EXPECT_EQ(base.Parked(), 1u);
    EXPECT_EQ(base.rider->evovleIndex, 1);
    EXPECT_EQ(base.gang->requireCollectToSpawnFollower, 6);

    base.Collect(3);
    EXPECT_EQ(base.Parked(), 2u);
    EXPECT_EQ(base.rider->evovleIndex, 2);
    base.Collect(3);
    EXPECT_EQ(base.Parked(), 3u);
    EXPECT_EQ(base.rider->evovleIndex, 3);  // the last look
    base.gang->evovleVFX->Stop();
    base.Collect(3);  // 12: a bike, but no look is left to change to
    EXPECT_EQ(base.Parked(), 4u);
    EXPECT_FALSE(base.gang->evovleVFX->isPlaying());
}

TEST(GangPickups, RefillingAGroupLeavesOneBikePerSpawnPosition) {
    testing_support::TestWorld world;
    SceneObject& group = world.Create("Group");
    auto& spawn = group.AddComponent<SpawnPosition_Bike>();
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        SceneObject& at = world.Create("At", group);
        at.transform().SetPosition({x, 0, 50});
        spawn.spawnPositions.emplace_back(&at.transform());
    }
    const engine::Prefab waiting("Waiting", [](SceneObject& root) { root.SetTag(GameTags::collectBike); });
    spawn.SpawnInPositions(waiting);
    spawn.SpawnInPositions(waiting);
    world.Step();
    ASSERT_EQ(spawn.spawned.size(), 3u);
    EXPECT_EQ(engine::FindObjectsWithTag(GameTags::collectBike).size(), 3u);
    EXPECT_EQ(spawn.spawned[2]->transform().position(), Vec3(2, 0, 50));
    EXPECT_EQ(spawn.spawned[2]->transform().parent(), &group.transform());
}

// A follower on foot on a wide strip of ground, the gang's controller registered with the level.
struct Walk : GangScene {
    Walk() {
        engine::NavigationWorld::AddArea({{{-20, -20}, {20, -20}, {20, 200}, {-20, 200}}, 0, engine::kDefaultArea});
        LevelManager& level = world.Create("Level").AddComponent<LevelManager>();
        level.SetEnabled(false);
        level.playerController = gang;

        auto controller = std::make_shared<engine::AnimatorController>("walker");
        controller->AddClip("Idle", 1);
        controller->AddState("Idle", "Idle");
        controller->AddParameter("idle", engine::AnimatorParameterType::Trigger);
        controller->AddParameter("run", engine::AnimatorParameterType::Bool);

        SceneObject& root = world.Create("Follower");
        root.transform().SetPosition({5, 0, -5});
        agent = &root.AddComponent<engine::NavAgent>();
        agent->speed = 6;
        agent->stoppingDistance = 0.5f;
        SceneObject& body = world.Create("Rider", root);
        animator = &body.AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        body.AddComponent<Charcter_OnBike>();
        follower = &root.AddComponent<Follower>();
        engine::Random::Script({1.0f});  // the sideways offset: +1.5
        world.Step();
    }
    Vec3 Position() const { return follower->transform().position(); }

    engine::NavAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    Follower* follower = nullptr;
};

TEST(GangFollowers, AFollowerStartsNearbyOnTheGroundWalksAfterTheGangAndIdlesOnArrival) {
    Walk walk;
    EXPECT_FLOAT_EQ(walk.follower->randomX, 1.5f);
    EXPECT_EQ(walk.follower->agent.get(), walk.agent);
    EXPECT_NE(walk.follower->character.get(), nullptr);
    EXPECT_LE(glm::distance(walk.Position(), Vec3(5, 0, -5)), 3.0f + 1e-3f);
    EXPECT_FLOAT_EQ(walk.Position().y, 0);
    walk.world.Step();
    EXPECT_TRUE(walk.animator->GetBool("run"));

    walk.gangObject->transform().SetPosition({0, 0, 30});
    const Vec3 goal{1.5f, 0, 30};
    ASSERT_TRUE(walk.StepUntil([&] { return !walk.animator->GetBool("run"); }, 30));
    EXPECT_LT(glm::distance(walk.Position(), goal), 0.5f + 0.05f);
    EXPECT_TRUE(walk.animator->GetTrigger("idle"));

    walk.gangObject->transform().SetPosition({0, 0, 60});  // the gang rides on: he runs again
    ASSERT_TRUE(walk.StepUntil([&] { return walk.animator->GetBool("run"); }));
}

TEST(GangFollowers, AStoppedFollowerStandsStillWhereHeIs) {
    Walk walk;
    walk.gangObject->transform().SetPosition({0, 0, 80});
    walk.world.StepSeconds(1);
    walk.follower->Stop();
    EXPECT_FALSE(walk.animator->GetBool("run"));
    ASSERT_TRUE(walk.StepUntil([&] { return !walk.agent->pathPending() && walk.agent->velocity() == Vec3(0, 0, 0); }));
    const Vec3 stood = walk.Position();
    walk.world.StepSeconds(1);
    EXPECT_LT(glm::distance(walk.Position(), stood), 1e-3f);
    EXPECT_LT(stood.z, 20);  // he never got near the gang
}

}  // namespace
