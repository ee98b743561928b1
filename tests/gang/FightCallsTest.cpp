// What the finish asks of the other subsystems: the buzzes at the end line (100 ms) and at the contact with
// the enemy gang (175 to 349 ms), the level manager told of the end line, the sounds "Motor" and "Fight",
// the fight cameras, and the gang's own trigger that tells the end line from the enemy gang by tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightFixture.h"
#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using engine::Vec3;
using gang_testing::FightScene;

namespace {

TEST(FightCalls, TheEndLineEndsSteeringBuzzes100MsCentresTheGangAndSendsTheEnemyGang) {
    FightScene scene(3, 2);
    scene.enemies->sceneObject().SetActive(false);
    scene.holder->transform().SetLocalPosition({5, 0, 0});
    scene.gang->isPlaying = true;
    scene.gang->speed = 10;

    scene.gang->ReachedEndLine();
    EXPECT_EQ(scene.Buzzes(), (std::vector<std::string>{"Vibrate(100)"}));
    EXPECT_FALSE(scene.gang->isPlaying);
    EXPECT_TRUE(scene.gang->endLineArea);
    EXPECT_TRUE(scene.enemies->sceneObject().activeSelf());  // LevelManager.EndLineReached

    const float z0 = scene.gangObject->transform().position().z;
    scene.world.StepSeconds(0.6f);
    EXPECT_NEAR(scene.HolderX(), 0, 1e-3f);  // the middle of the road after 0.6 s
    EXPECT_NEAR(scene.gangObject->transform().position().z - z0, 6, 0.2f);  // rolling on at `speed`
}

TEST(FightCalls, TheContactBuzzesAWholeNumberOfMsFrom175To349) {
    for (auto [draw, ms] : {std::pair{0.0f, 175}, std::pair{0.5f, 262}, std::pair{0.9999f, 349}}) {
        SCOPED_TRACE(ms);
        FightScene scene(2, 2);
        engine::Random::Looks().Script({draw});
        scene.gang->EnemyGangReached(*scene.enemies);
        EXPECT_EQ(scene.Buzzes(), (std::vector<std::string>{"Vibrate(" + std::to_string(ms) + ")"}));
    }
}

TEST(FightCalls, TheFightStopsTheMotorPlaysFightOnceAndSwitchesTheFightCameras) {
    FightScene scene(3, 2);
    scene.audio->Play(GameTags::MotorSFX, true);
    scene.gang->endLineArea = true;

    scene.gang->EnemyGangReached(*scene.enemies);
    EXPECT_FALSE(scene.gang->endLineArea);  // the gang stops
    EXPECT_TRUE(scene.fightCam->sceneObject().activeSelf());
    EXPECT_FALSE(scene.Playing(GameTags::MotorSFX));
    EXPECT_TRUE(scene.Playing(GameTags::FightSFX));
    for (const SoundClips& sound : scene.audio->soundClips)
        if (sound.clipName == GameTags::FightSFX) {
            EXPECT_FALSE(sound.audioSource->loop());
        }

    ASSERT_TRUE(scene.StepUntil([&] { return scene.fightCam2->sceneObject().activeSelf(); }));  // the duel waits
    ASSERT_TRUE(scene.FightToTheEnd());
    EXPECT_FALSE(scene.fightCam->sceneObject().activeSelf());
    EXPECT_FALSE(scene.fightCam2->sceneObject().activeSelf());
    EXPECT_FALSE(scene.Playing(GameTags::FightSFX));
}

// The gang's own trigger (on its body, not on the bikes) meets the end line and the enemy gang's front.
TEST(FightCalls, TheGangsTriggerTellsTheEndLineFromTheEnemyGangByTag) {
    FightScene scene(2, 2);
    engine::InstallPhysics();
    auto& body = scene.gangObject->AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.SetKinematic(true);
    auto& own = scene.gangObject->AddComponent<engine::BoxCollider>();
    own.isTrigger = true;
    own.size = {2, 2, 2};
    auto gateAt = [&](const std::string& tag, float z) -> engine::SceneObject& {
        engine::SceneObject& o = scene.world.Create(tag);
        o.SetTag(tag);
        o.transform().SetPosition({0, 0, z});
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {30, 4, 1};
        return o;
    };
    gateAt("obstacle", 4);  // not the gang's business: its bikes answer that one
    gateAt(GameTags::end, 8);
    auto& front = scene.enemies->sceneObject().AddComponent<engine::BoxCollider>();
    front.isTrigger = true;
    front.size = {16, 2, 2};
    scene.enemies->transform().SetPosition({0, 0, 14});
    scene.finish->transform().SetPosition({0, 0, 0});  // the enemy gang rides at the gang
    scene.gang->isPlaying = true;
    scene.gang->speed = 10;

    ASSERT_TRUE(scene.StepUntil([&] { return scene.gang->endLineArea; }, 3));
    EXPECT_EQ(scene.Buzzes(), (std::vector<std::string>{"Vibrate(100)"}));
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.gang->endLineArea; }, 3));
    EXPECT_EQ(scene.Buzzes().size(), 2u);
    EXPECT_TRUE(scene.fightCam->sceneObject().activeSelf());
}

}  // namespace
