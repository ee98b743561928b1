// Bike: the lean poses and their jitter, the parts a bike may lack, the fall at the fight and the swap of
// the rider for the equipped character.
#include <gtest/gtest.h>

#include <memory>

#include "GangFixture.h"
#include "game/LevelManager.h"
#include "platform/Random.h"

using engine::Quat;
using engine::Vec3;
using gang_testing::GangScene;

namespace {

float Degrees(const Quat& a, const Quat& b) { return engine::Angle(a, b); }

TEST(Bike, StartJittersRangesThenSpeedsInFieldOrder) {
    GangScene scene;
    Bike& bike = scene.MakeBike();
    // Start takes six draws on the first step, so the script has to be set before it. A draw of 0
    // gives the low end of a jitter and 1 the high end: steering x becomes -35 - 0.25, steering y
    // 35 + 0.25, body x -20 + 0.25, body y 20 - 0.25, then the speed factors 0.8 and 1.2.
    // Reordering the draws in Start breaks these values.
    engine::Random::Script({0, 1, 1, 0, 0, 1});
    scene.world.Step();
    EXPECT_FLOAT_EQ(bike.steeringRotateRange.x, -35.25f);
    EXPECT_FLOAT_EQ(bike.steeringRotateRange.y, 35.25f);
    EXPECT_FLOAT_EQ(bike.bodyRotateRange.x, -19.75f);
    EXPECT_FLOAT_EQ(bike.bodyRotateRange.y, 19.75f);
    EXPECT_FLOAT_EQ(bike.bodyNormalSpeed, 0.07f * 0.8f);
    EXPECT_FLOAT_EQ(bike.bodyTurnSpeed, 0.15f * 1.2f);
}

TEST(Bike, LeaningApproachesThePosesAndReturnsToRest) {
    GangScene scene;
    Bike& bike = scene.MakeBike();
    // A draw of 0.5 is the middle of each jitter, an offset of 0 and a factor of 1, so the poses
    // below are exactly 20 and 35 degrees.
    engine::Random::Script({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});  // no jitter
    scene.world.Step();

    // A right lean rolls the body -20 degrees about the forward axis and turns the bar +35 about up.
    for (int i = 0; i < 200; ++i) bike.GotoTwistRotation(true);
    // Body and bar take opposite ends of their ranges: a right lean uses -20 for the body and +35
    // for the bar, a left lean +20 and -35.
    EXPECT_LT(Degrees(bike.bodyHolder->localRotation(), engine::Euler(0, 0, -20)), 0.01f);
    EXPECT_LT(Degrees(bike.steeringHolder->localRotation(), engine::Euler(0, 35, 0)), 0.01f);
    for (int i = 0; i < 200; ++i) bike.GotoTwistRotation(false);
    EXPECT_LT(Degrees(bike.bodyHolder->localRotation(), engine::Euler(0, 0, 20)), 0.01f);
    EXPECT_LT(Degrees(bike.steeringHolder->localRotation(), engine::Euler(0, -35, 0)), 0.01f);
    // The world is not stepped here, so progress depends on the number of calls and not on time.
    for (int i = 0; i < 300; ++i) bike.ReturnNormalRotation();
    EXPECT_LT(Degrees(bike.bodyHolder->localRotation(), engine::kIdentityQuat), 0.01f);
    EXPECT_LT(Degrees(bike.steeringHolder->localRotation(), engine::kIdentityQuat), 0.01f);
}

TEST(Bike, WithoutABarOrWithTheBarLockedTheBodyStillRolls) {
    GangScene scene;
    Bike& noBar = scene.MakeBike();
    // Both parts are dropped before the first step, so Start also has to cope without them.
    noBar.steeringHolder.Reset();
    noBar.engineSkideMarks.Reset();
    Bike& locked = scene.MakeBike();
    locked.stopSteeringRot = true;
    scene.world.Step();
    for (int i = 0; i < 20; ++i) {
        noBar.GotoTwistRotation(true);
        locked.GotoTwistRotation(true);
    }
    noBar.SetSkidMarkState(true);  // no trail: nothing to switch
    // The jitter is not scripted in this test, so the roll is only checked against a loose lower
    // bound.
    EXPECT_GT(Degrees(noBar.bodyHolder->localRotation(), engine::kIdentityQuat), 5);
    EXPECT_GT(Degrees(locked.bodyHolder->localRotation(), engine::kIdentityQuat), 5);
    EXPECT_LT(Degrees(locked.steeringHolder->localRotation(), engine::kIdentityQuat), 1e-3f);
}

TEST(Bike, LeavingTheBikeDropsTheRiderBesideItAndLaysTheBikeOnItsSideBehind) {
    struct Case {
        float draw;
        // A roll of -90 reads as 270 here; a draw of exactly 0.5 falls on that side.
        float roll;  // world z angle in [0, 360)
    };
    for (const Case c : {Case{0.7f, 90}, Case{0.5f, 270}}) {
        SCOPED_TRACE(c.draw);
        GangScene scene;
        scene.gangObject->transform().SetPosition({0, 0, 100});
        Bike& bike = scene.MakeBike({3, 0, 110});
        bike.transform().SetParent(&scene.holder->transform());
        Charcter_OnBike& rider = *bike.charcter_OnBike;
        rider.transform().SetLocalPosition({0, 1, 0});
        // Start uses up its own draws in this step, which leaves the single scripted value below
        // for the choice of side.
        scene.world.Step();

        engine::Random::Script({c.draw});
        bike.CallCharcterToLeaveBike();
        EXPECT_EQ(rider.transform().parent(), &scene.holder->transform());
        const Vec3 riderAt = rider.transform().position();
        EXPECT_NEAR(riderAt.y, 0.1f, 1e-4f);
        EXPECT_NEAR(riderAt.z, 110, 1e-4f);
        EXPECT_EQ(bike.transform().parent(), nullptr);
        // The bike ends 8 behind its old place at z 110, which is still 2 ahead of the gang object
        // at z 100.
        const Vec3 bikeAt = bike.transform().position();
        EXPECT_NEAR(bikeAt.x, 3, 1e-4f);
        EXPECT_NEAR(bikeAt.y, 1, 1e-4f);
        EXPECT_NEAR(bikeAt.z, 102, 1e-4f);
        EXPECT_NEAR(bike.transform().eulerAngles().z, c.roll, 1e-2f);

        // The rider has gone: lean and rest calls leave the parts alone.
        const Quat body = bike.bodyHolder->localRotation();
        bike.GotoTwistRotation(true);
        bike.ReturnNormalRotation();
        EXPECT_EQ(bike.bodyHolder->localRotation(), body);
    }
}

TEST(Bike, SwappingTheAvatarKeepsPlaceAndLeaderMarkAndARiderlessBikeGetsItOnItsSeat) {
    GangScene scene;
    engine::SceneObject& levelObject = scene.world.Create("Level");
    LevelManager& level = levelObject.AddComponent<LevelManager>();
    level.SetEnabled(false);
    level.gameData = std::make_shared<PlayerData>();
    const engine::Prefab avatar("Avatar", [](engine::SceneObject& root) { root.AddComponent<Charcter_OnBike>(); });
    level.gameData->playerAvatars = {avatar};

    Bike& bike = scene.MakeBike();
    Charcter_OnBike* old = bike.charcter_OnBike.get();
    old->isGangLeader = true;
    // Place and scale differ from the defaults, so a new rider left at its prefab's own placement
    // would fail the checks below.
    old->transform().SetLocalPosition({0, 1.2f, 0.3f});
    old->transform().SetLocalScale({2, 2, 2});
    // The seat is noted before the swap, because the old rider must not be read afterwards; its
    // pointer is only compared.
    engine::Transform* seat = old->transform().parent();
    scene.world.Step();

    bike.SetBikeAvatar();
    Charcter_OnBike* fresh = bike.charcter_OnBike.get();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, old);
    EXPECT_TRUE(fresh->isGangLeader);
    EXPECT_TRUE(fresh->sceneObject().prefab() == avatar);
    EXPECT_EQ(fresh->transform().parent(), seat);
    EXPECT_EQ(fresh->transform().localPosition(), Vec3(0, 1.2f, 0.3f));
    EXPECT_EQ(fresh->transform().localScale(), Vec3(2, 2, 2));
    scene.world.Step();
    EXPECT_EQ(engine::FindObjectsOfType<Charcter_OnBike>().size(), 1u);  // the old rider is gone

    // A bike without a rider (a motor fresh from its template) gets the equipped character on its seat.
    engine::SceneObject& riderless = scene.world.Create("Motor");
    Bike& empty = riderless.AddComponent<Bike>();
    // With no old rider to copy a parent from, the seat has to come from this field. No step runs
    // before the swap, so it works without the bike's Start.
    empty.charcterPos = &scene.world.Create("Seat", riderless).transform();
    empty.SetBikeAvatar();
    ASSERT_NE(empty.charcter_OnBike.get(), nullptr);
    EXPECT_TRUE(empty.charcter_OnBike->sceneObject().prefab() == avatar);
    EXPECT_EQ(empty.charcter_OnBike->transform().parent(), empty.charcterPos.get());
    // The leader mark is carried over from a previous rider, and here there was none.
    EXPECT_FALSE(empty.charcter_OnBike->isGangLeader);
}

}  // namespace
