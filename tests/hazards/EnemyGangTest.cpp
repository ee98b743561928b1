// The enemy gang: its size by level, the order its riders fight in, the dismount and the ride to the
// finish line.
#include <gtest/gtest.h>

#include <vector>

#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/Charcter_OnBike.h"
#include "hazards/EnemyBike.h"
#include "hazards/EnemyHolder.h"
#include "hazards/FinishLine.h"
#include "platform/Harness.h"
#include "platform/storage/Preferences.h"

using engine::Random;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

namespace {

// The designer's group: three bikes abreast, each with a rider on its seat; the first leads.
// parkedBike: the index of a bike the template keeps switched off (-1: none).
engine::Prefab EnemyGroupPrefab(int parkedBike = -1) {
    // The builder runs anew for each instance made from the prefab, so every gang gets its own
    // bikes and riders. parkedBike is captured by value because the lambda outlives this call.
    return engine::Prefab("Enemy group", [parkedBike](SceneObject& root) {
        for (int i = 0; i < 3; ++i) {
            SceneObject& bike = engine::CreateObject("Enemy bike", &root.transform());
            // The bikes stand at x -3, 0 and 3, so the one at index 1 is in the middle.
            bike.transform().SetLocalPosition({float(i - 1) * 3, 0, 0});
            SceneObject& rider = engine::CreateObject("Enemy rider", &bike.transform());
            rider.transform().SetLocalPosition({0, 0.8f, 0});
            EnemyBike& enemy = bike.AddComponent<EnemyBike>();
            enemy.charcter_OnBike = &rider.AddComponent<Charcter_OnBike>();
            enemy.charcter_OnBike->isGangLeader = i == 0;
            // Switched off last, once the rider and both components are in place, so a parked bike
            // differs from the others only in its active state.
            if (i == parkedBike) bike.SetActive(false);
        }
    });
}

// A level of the given number with the enemy gang waiting at z 100 and the finish line at z 60.
struct EnemyStage {
    // The order matters: the level number is saved before any manager exists, the holder gets its
    // group and bikes before its first step, and the draws are scripted last, so nothing built
    // here can use them up. The closing step runs the holder's start, which makes the copies.
    explicit EnemyStage(int levelNumber, std::vector<float> draws = {}, int parkedBike = -1) {
        engine::Preferences::SetInt("levelSaveID", levelNumber);
        world.Create("GameManager").AddComponent<GameManager>();
        SceneObject& finish = world.Create("Finish line");
        finish.transform().SetPosition({0, 0, 60});
        level = &world.Create("Level").AddComponent<LevelManager>();
        level->SetEnabled(false);  // no track to lay out
        level->finishLine = &finish.AddComponent<FinishLine>();

        SceneObject& holderObject = world.Create("Enemy holder");
        holderObject.transform().SetPosition({0, 0, 100});
        group = engine::Instantiate(EnemyGroupPrefab(parkedBike), &holderObject.transform());
        // Two units ahead of the holder, so the designer's group stands at world z 102. The
        // copies' places are counted from this offset.
        group->transform().SetLocalPosition({0, 0, 2});
        holder = &holderObject.AddComponent<EnemyHolder>();
        holder->enemyGroup = group;
        // Only the designer's bikes are listed here, and the search passes over switched-off ones.
        // The holder adds the bikes of its copies behind these when it starts.
        for (EnemyBike* bike : group->GetComponentsInChildren<EnemyBike>()) holder->bikes.emplace_back(&bike->transform());
        // An empty list leaves the random generator unscripted, for tests that don't care which
        // numbers come.
        if (!draws.empty()) Random::Script(std::move(draws));
        world.Step();
    }

    // Declared first so that it is destroyed last: the pointers below lead to objects living in
    // this world and are good only as long as it is.
    testing_support::TestWorld world;
    LevelManager* level = nullptr;
    SceneObject* group = nullptr;
    EnemyHolder* holder = nullptr;
};

TEST(EnemyHolderTest, TheGangGrowsWithTheLevel) {
    struct Case {
        int level;
        float draw;
        int copies;
    };
    // Level 1 is the designer's group alone whatever the draw; level n draws 0 .. n - 1 copies, at most 7.
    for (Case c : {Case{1, 1.0f, 0}, Case{2, 0.0f, 0}, Case{2, 0.99f, 1}, Case{4, 0.99f, 3}, Case{20, 0.0f, 0},
                   Case{20, 0.25f, 5}, Case{20, 0.99f, 7}}) {
        // The expected counts fit draw times level, cut to a whole number and then capped: 20 x
        // 0.25 gives 5, while 20 x 0.99 gives 19 and is held at 7.
        EnemyStage stage(c.level, {c.draw});
        // An assertion rather than an expectation, because the loop below indexes the copies by
        // the expected count.
        ASSERT_EQ(int(stage.holder->enemyGroups.size()), c.copies) << "level " << c.level << " draw " << c.draw;
        EXPECT_EQ(int(stage.holder->bikes.size()), 3 * (c.copies + 1));
        for (int i = 0; i < c.copies; ++i) {
            const Transform& copy = stage.holder->enemyGroups[size_t(i)]->transform();
            EXPECT_EQ(copy.parent(), &stage.holder->transform());
            // Groups follow each other 14 units apart, starting from the designer's at 2: the
            // first copy is at 16, the second at 30 and a seventh at 100.
            EXPECT_EQ(copy.localPosition(), Vec3(0, 0, 2 + 14.0f * float(i + 1)));
        }
    }
}

TEST(EnemyHolderTest, LevelTwentyStaysWithinSevenCopiesOverManyLoads) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        EnemyStage stage(20);
        EXPECT_LE(stage.holder->enemyGroups.size(), 7u);
    }
}

TEST(EnemyHolderTest, CopiesFightAfterTheDesignersGroupAndInactiveBikesStayOut) {
    EnemyStage stage(5, {0.5f});  // two copies
    ASSERT_EQ(stage.holder->enemyGroups.size(), 2u);
    const std::vector<Ref<Transform>>& bikes = stage.holder->bikes;
    // Compared by address, not by position, so the list must hold these very bikes in child order,
    // with the leader at index 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bikes[size_t(i)].get(), &stage.group->transform().GetChild(i));
    // Each group fills three slots after the designer's three: for the second copy (g = 1) its
    // last bike (i = 2) is at index 3 x 2 + 2 = 8.
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bikes[size_t(3 * (g + 1) + i)].get(), &stage.holder->enemyGroups[size_t(g)]->transform().GetChild(i));

    // Each copy keeps its middle bike switched off: only the two active ones of each join the fight.
    EnemyStage parked(5, {0.5f}, 1);
    EXPECT_EQ(parked.holder->bikes.size(), 2u + 2u * 2u);
    // The count alone would also pass if a wrong bike had been left out, so each listed one is
    // checked for being active.
    for (const Ref<Transform>& bike : parked.holder->bikes) EXPECT_TRUE(bike->sceneObject().activeSelf());
}

TEST(EnemyHolderTest, PlayerHitDismountsEveryRiderInFightOrder) {
    EnemyStage stage(3, {0.5f});  // one copy
    std::vector<Charcter_OnBike*> expected;
    std::vector<Vec3> bikesAt;
    // Riders and places are noted before the hit, since PlayerHit takes both out of the hierarchy
    // and moves the bikes.
    for (const Ref<Transform>& t : stage.holder->bikes) {
        expected.push_back(t->sceneObject().GetComponent<EnemyBike>()->charcter_OnBike.get());
        bikesAt.push_back(t->position());
    }
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_TRUE(expected[0]->isGangLeader);

    const std::vector<Ref<Charcter_OnBike>> riders = stage.holder->PlayerHit();
    ASSERT_EQ(riders.size(), expected.size());
    for (size_t i = 0; i < riders.size(); ++i) {
        EXPECT_EQ(riders[i].get(), expected[i]) << i;
        const Transform& rider = riders[i]->transform();
        // A rider without a parent is no longer carried along by his bike or by the holder.
        EXPECT_EQ(rider.parent(), nullptr);
        EXPECT_FLOAT_EQ(rider.position().y, 0.1f);
        const Transform& bike = *stage.holder->bikes[i];
        EXPECT_EQ(bike.parent(), nullptr);
        // The bike keeps its x, is set to height 1 and is pushed 5 units back: the leader's goes
        // from z 102 to 107.
        EXPECT_EQ(bike.position(), Vec3(bikesAt[i].x, 1, bikesAt[i].z + 5));
        // Either side will do here, as a draw picks it. Angles are read back as 0 to 360, so a
        // roll of -90 shows as 270.
        const float roll = bike.eulerAngles().z;
        EXPECT_TRUE(std::abs(roll - 90) < 1e-2f || std::abs(roll - 270) < 1e-2f) << roll;
    }
}

TEST(EnemyBikeTest, TheBikeFallsToTheSideTheDrawPicks) {
    // The two draws sit on either side of the threshold: exactly 0.5 still falls to 270, and only
    // a larger draw gives 90.
    for (auto [draw, roll] : {std::pair{0.5f, 270.0f}, std::pair{0.51f, 90.0f}}) {
        EnemyStage stage(1);
        EnemyBike* bike = stage.holder->bikes[0]->sceneObject().GetComponent<EnemyBike>();
        // Scripted after the stage has loaded, so the fall is the first thing to use this draw.
        Random::Script({draw});
        bike->CallCharcterToLeaveBike();
        EXPECT_NEAR(bike->transform().eulerAngles().z, roll, 1e-2) << draw;
    }
}

TEST(EnemyHolderTest, RidesToTheFinishLineInItsMoveTime) {
    EnemyStage stage(1);
    stage.holder->movetime = 2;
    stage.holder->CallEnemyMove();
    // Half the move time. Only a place strictly between start and finish is asked for, which
    // leaves the easing of the ride free.
    stage.world.StepSeconds(1);
    const float z = stage.holder->transform().position().z;
    EXPECT_LT(z, 100);
    EXPECT_GT(z, 60);
    // 2.1 s in all, just past the move time of 2, so the ride has ended and the holder must stand
    // exactly on the finish line's position.
    stage.world.StepSeconds(1.1f);
    EXPECT_EQ(stage.holder->transform().position(), Vec3(0, 0, 60));
}

}  // namespace
