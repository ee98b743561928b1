// The base: its door opening at the tenth pickup, its countdown (the floor cracking at 10 s left, the
// explosion at 0 with the leader inside, nothing but the crack once he is out), its item spawner and the
// bikes parked at its gate.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "platform/Time.h"

using engine::SceneObject;
using engine::Vec3;
using home_testing::HomeScene;

namespace {

TEST(HomeArena_Manager, TheTenthPickupOpensTheDoorOnceAndLaterPickupsAreNotCounted) {
    HomeScene scene;
    for (int pickup = 1; pickup <= 9; ++pickup) EXPECT_FALSE(scene.base->CheckDoor()) << "pickup " << pickup;
    EXPECT_TRUE(scene.doorBlocker->enabled());
    EXPECT_FALSE(scene.exit->enabled());

    EXPECT_TRUE(scene.base->CheckDoor());
    EXPECT_FALSE(scene.doorBlocker->enabled());
    EXPECT_TRUE(scene.exit->enabled());
    EXPECT_EQ(scene.LastVoice(), GameTags::GateOpenSFX);
    EXPECT_FALSE(scene.base->CheckDoor());
    EXPECT_EQ(scene.base->collectedCounter, 10);

    // The wings swing a quarter turn each, in opposite directions.
    ASSERT_TRUE(scene.StepUntil([&] { return engine::Tweens::ActiveCount() == 0; }));
    EXPECT_NEAR(scene.door1->transform().eulerAngles().y, 90, 0.1f);
    EXPECT_NEAR(scene.door2->transform().eulerAngles().y, 270, 0.1f);
}

TEST(HomeArena_Manager, ALeaderStillInsideAtZeroLosesWithTheBaseBlownUp) {
    HomeScene scene;
    const float start = engine::Time::time();
    ASSERT_TRUE(scene.StartThePhase());
    EXPECT_EQ(scene.TimerShown(), "25");

    ASSERT_TRUE(scene.StepUntil([&] { return scene.TimerShown() == "10"; }, 20));
    EXPECT_NEAR(engine::Time::time() - start, 15, 0.05f);
    EXPECT_TRUE(scene.cracked->activeSelf());
    EXPECT_FALSE(scene.ground->activeSelf());
    EXPECT_EQ(scene.LastVoice(), GameTags::FloorCrackSFX);

    ASSERT_TRUE(scene.StepUntil([&] { return scene.TimerShown() == "1"; }, 20));
    EXPECT_FALSE(scene.Exploded());
    EXPECT_TRUE(scene.baseHolder->activeSelf());
    ASSERT_TRUE(scene.StepUntil([&] { return scene.Exploded(); }, 2));
    EXPECT_NEAR(engine::Time::time() - start, 25, 0.05f);
    EXPECT_EQ(scene.TimerShown(), "0");
    EXPECT_FALSE(scene.baseHolder->activeSelf());
    EXPECT_TRUE(scene.lossPanel->activeSelf());
    EXPECT_FALSE(scene.home->isPlaying);  // the loss halts him
}

TEST(HomeArena_Manager, ALeaderWhoLeftAt18SecondsLeftHearsTheFloorCrackButNothingExplodes) {
    HomeScene scene;
    scene.audio->DisableAudioLisner();  // the run starts without the engine's two seconds
    ASSERT_TRUE(scene.StartThePhase());
    ASSERT_TRUE(scene.StepUntil([&] { return scene.TimerShown() == "18"; }, 20));
    for (int i = 0; i < 10; ++i) scene.base->CheckDoor();
    scene.Touch(scene.exit->sceneObject());
    EXPECT_EQ(scene.TimerShown(), "hidden");

    ASSERT_TRUE(scene.StepUntil([&] { return scene.cracked->activeSelf(); }, 10));
    EXPECT_EQ(scene.LastVoice(), GameTags::FloorCrackSFX);
    EXPECT_EQ(scene.TimerShown(), "hidden");
    scene.world.StepSeconds(11);  // past the countdown's end
    EXPECT_FALSE(scene.Exploded());
    EXPECT_FALSE(scene.lossPanel->activeSelf());
    EXPECT_TRUE(scene.gang->isPlaying);
}

TEST(HomeArena_Manager, TheSpawnerPlacesAnItemAtStartThenOneASecondUntilTheGangRides) {
    HomeScene scene;
    scene.base->StartContinousSpawn();
    const float start = engine::Time::time();
    EXPECT_EQ(scene.ItemCount(), 1);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.ItemCount() == 3; }));
    EXPECT_NEAR(engine::Time::time() - start, 2, 0.05f);

    // Each item lies in the area, on its template's height, and scales in from nothing.
    SceneObject& newest = scene.base->transform().GetChild(scene.base->transform().childCount() - 1).sceneObject();
    EXPECT_TRUE(scene.area->bounds().Contains(newest.transform().position()));
    EXPECT_LT(newest.transform().localScale().x, 0.5f);
    ASSERT_TRUE(scene.StepUntil([&] { return newest.transform().localScale().x == 1; }, 1));

    scene.gang->isPlaying = true;
    scene.world.StepSeconds(3);
    EXPECT_EQ(scene.ItemCount(), 3);

    // A batch is placed at once, full size, 4 to 9 items with the default range.
    scene.base->SpawnCollectables();
    const int batch = scene.ItemCount() - 3;
    EXPECT_GE(batch, 4);
    EXPECT_LE(batch, 9);
}

TEST(HomeArena_Manager, ChangingTheBikeReplacesTheParkedBikesInPlaceAndInOrder) {
    HomeScene scene;
    scene.base->SpawnFollower();
    scene.base->SpawnFollower();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.base->bikesOnTheGate.size() == 2; }));
    const Vec3 first = scene.base->bikesOnTheGate[0]->transform().position();
    const Vec3 second = scene.base->bikesOnTheGate[1]->transform().position();
    EXPECT_EQ(first.y, 0);

    scene.level->gameData->MotorCollects = {home_testing::WaitingBikeTemplate("Other bike")};
    engine::Ref<SceneObject> old = scene.base->bikesOnTheGate[0];
    scene.base->ReplaceBikeOnGate();
    scene.world.Step();
    EXPECT_FALSE(old);
    ASSERT_EQ(scene.base->bikesOnTheGate.size(), 2u);
    for (const auto& bike : scene.base->bikesOnTheGate) {
        EXPECT_EQ(bike->name(), "Other bike");
        EXPECT_EQ(bike->tag(), GameTags::bikeOnGate);
    }
    EXPECT_EQ(scene.base->bikesOnTheGate[0]->transform().position(), first);
    EXPECT_EQ(scene.base->bikesOnTheGate[1]->transform().position(), second);
}

}  // namespace
