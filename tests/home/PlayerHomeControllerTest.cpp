// The home controller: at the level start the leader bike it is handed gets the equipped character as the
// gang's leader (a leader left over from an earlier bike goes) and is parked while he steps off; then the
// phase itself: steering with the stick, the items, the exit and the hand-over to the run, a loss.
#include <gtest/gtest.h>

#include <memory>

#include "HomeFixture.h"
#include "economy/ShopManager.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "hazards/EnemyBike.h"
#include "home/PlayerHomeController.h"
#include "platform/Harness.h"

using engine::Prefab;
using engine::SceneObject;

namespace {

// Drives the home controller in two settings. The first tests use the bare scene below, with only
// a level, a shop and the gang object, and hand bikes over directly. The later ones use the small
// base behind the alias BaseScene, where a test starts the phase, then pushes the stick or touches
// items and reads the result off rider, bike, body and level. Each test builds its own scene.
// Destroyed objects go only at the end of a frame, so a test steps the world before it checks that
// something is gone.
Prefab RiderTemplate(const char* name) {
    return Prefab(name, [](SceneObject& root) { root.AddComponent<Charcter_OnBike>(); });
}

struct HomeScene {
    // The level, its avatars and the shop are in place before the controller is added, so whatever
    // it looks up is already there.
    HomeScene() {
        LevelManager& level = world.Create("Level").AddComponent<LevelManager>();
        level.SetEnabled(false);  // its own start step would lay out a whole track
        level.gameData = std::make_shared<PlayerData>();
        level.gameData->playerAvatars = {RiderTemplate("Player 0"), RiderTemplate("Player 1")};
        level.enemyAvatars = {RiderTemplate("Enemy")};

        ShopManager& shop = world.Create("Shop").AddComponent<ShopManager>();
        auto characters = std::make_shared<ShopData>();
        // The second item is the equipped one. Its index 1 picks the second entry of
        // playerAvatars, which is why the first test expects a rider named "Player 1".
        characters->items = {ShopItem{}, ShopItem{.equiped = true}};
        // The motor shop holds no items, so the equipped index can only come from the characters'
        // entry.
        shop.shops = {Shop{.shopSaveKey = "motor", .shopData = std::make_shared<ShopData>()},
                      Shop{.shopSaveKey = "char", .shopData = characters, .shopType = ShopType::Characters}};

        home = &world.Create("Gang").AddComponent<PlayerHomeController>();
    }

    // A bike with a seat and, when `withRider`, a plain rider on it.
    Bike& MakeBike(bool withRider) {
        SceneObject& root = world.Create("Bike");
        Bike& bike = root.AddComponent<Bike>();
        // The seat is a child of the bike and the rider a child of the seat, so destroying the
        // bike takes both along unless the rider is moved out first.
        SceneObject& seat = world.Create("Seat", root);
        bike.charcterPos = &seat.transform();
        if (withRider) bike.charcter_OnBike = &world.Create("Rider", seat).AddComponent<Charcter_OnBike>();
        return bike;
    }

    // Declared before the pointer into it and built before the constructor body runs. The pointer
    // is good only while this scene lives.
    testing_support::TestWorld world;
    PlayerHomeController* home = nullptr;
};

TEST(PlayerHomeController, TheHandedBikeGetsTheEquippedCharacterAsLeaderAndTheEnemiesTheirAvatar) {
    HomeScene scene;
    SceneObject& enemyObject = scene.world.Create("Enemy bike");
    EnemyBike& enemy = enemyObject.AddComponent<EnemyBike>();
    enemy.charcter_OnBike = &scene.world.Create("Enemy rider", enemyObject).AddComponent<Charcter_OnBike>();

    // Both passes share one scene, so the second bike is handed over while the first and its
    // leader still exist. No frame is stepped in between: the new rider must be in place when
    // SetPlayerBike returns.
    for (bool withRider : {true, false}) {
        SCOPED_TRACE(withRider ? "bike with a rider" : "bike without a rider");
        Bike& bike = scene.MakeBike(withRider);
        scene.home->SetPlayerBike(bike);
        EXPECT_EQ(scene.home->playerBike.get(), &bike);
        Charcter_OnBike* rider = bike.charcter_OnBike.get();
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(rider->sceneObject().name(), "Player 1");
        EXPECT_TRUE(rider->isGangLeader);
        EXPECT_EQ(scene.home->charcter_OnBike.get(), rider);
        ASSERT_NE(enemy.charcter_OnBike.get(), nullptr);
        EXPECT_EQ(enemy.charcter_OnBike->sceneObject().name(), "Enemy");
    }
}

TEST(PlayerHomeController, ALeaderLeftOverFromAnEarlierBikeGivesWayToTheNewOne) {
    HomeScene scene;
    Bike& first = scene.MakeBike(true);
    scene.home->SetPlayerBike(first);
    engine::Ref<Charcter_OnBike> earlier = scene.home->charcter_OnBike;
    // Taken out of the bike's tree, he survives the destruction of the bike. Left on the seat, he
    // would go with it and the second hand-over would find no leftover to remove.
    earlier->transform().SetParent(nullptr, true);  // he stepped off and the bike went
    engine::Destroy(first.sceneObject());
    scene.world.Step();
    ASSERT_TRUE(earlier);

    Bike& second = scene.MakeBike(true);
    scene.home->SetPlayerBike(second);
    scene.world.Step();
    EXPECT_FALSE(earlier);
    EXPECT_EQ(scene.home->charcter_OnBike.get(), second.charcter_OnBike.get());
    // One rider is left of three: the earlier leader and the plain rider that came with the second
    // bike are both gone, and the new leader remains.
    EXPECT_EQ(engine::FindObjectsOfType<Charcter_OnBike>().size(), 1u);
}

}  // namespace

// The home phase itself, in a small base.
namespace {

using engine::Vec3;
using BaseScene = home_testing::HomeScene;

TEST(PlayerHomeController, TheLeaderStepsOffAndHisBikeWaitsHiddenAtItsParkingSpot) {
    BaseScene scene;
    Charcter_OnBike& rider = scene.Rider();
    EXPECT_EQ(rider.transform().parent(), &scene.holder->transform());
    EXPECT_EQ(rider.transform().localScale(), Vec3(3));
    // He faces backwards, at 180 degrees, until the phase starts, which turns him to 0, the
    // heading of a straight forward push.
    EXPECT_NEAR(rider.transform().eulerAngles().y, 180, 0.1f);
    EXPECT_FLOAT_EQ(scene.capsule->height, 2);
    EXPECT_FALSE(scene.label->sceneObject().activeSelf());
    EXPECT_FALSE(scene.leader->sceneObject().activeSelf());
    // Without a parent the parked bike does not move along when the gang object walks about.
    // bikeParent keeps the holder, under which the bike is found again after the hand-over.
    EXPECT_EQ(scene.leader->transform().parent(), nullptr);
    EXPECT_EQ(scene.leader->transform().position(), BaseScene::kParking);
    EXPECT_EQ(scene.home->bikeParent.get(), scene.holder);

    ASSERT_TRUE(scene.StartThePhase());
    EXPECT_TRUE(scene.homeCam->sceneObject().activeSelf());
    EXPECT_FALSE(scene.menuCam->sceneObject().activeSelf());
    EXPECT_NEAR(rider.transform().eulerAngles().y, 0, 0.1f);
    EXPECT_TRUE(scene.label->sceneObject().activeSelf());
}

TEST(PlayerHomeController, APushMovesAndTurnsTheLeaderAlongTheStickAndATinyOneDoesNot) {
    struct Case {
        const char* name;
        engine::Vec2 stick;
        Vec3 heading;  // zero: he stays where he is
    };
    // The three real pushes have length 1, so one distance limit fits them all. The last one is
    // about 0.0094 long, since 0.005² + 0.008² is 0.000089, and must count as no push.
    const Case cases[] = {
        {"straight forward", {0, 1}, {0, 0, 1}},
        {"right", {1, 0}, {1, 0, 0}},
        {"back and left", {-0.6f, -0.8f}, {-0.6f, 0, -0.8f}},
        {"within the threshold", {0.005f, 0.008f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so that no speed or heading carries over from the one
        // before.
        BaseScene scene;
        ASSERT_TRUE(scene.StartThePhase());
        const Vec3 from = scene.gangObject->transform().position();
        scene.Push(c.stick);
        scene.world.StepSeconds(0.5f);
        const Vec3 moved = scene.gangObject->transform().position() - from;
        if (c.heading == Vec3(0)) {
            EXPECT_LT(glm::length(moved), 1e-4f);
            EXPECT_FALSE(scene.home->wheelsEnabled);
            continue;
        }
        // Half a second at that speed is 3 units. The limit of 2.5 leaves room for the start of
        // the movement.
        EXPECT_GT(glm::dot(moved, c.heading), 2.5f);  // 300 × 0.02 = 6 units a second at full stick
        // The heading has length 1, so the length of this cross product is the sideways drift from
        // the line of the push.
        EXPECT_NEAR(glm::length(glm::cross(moved, c.heading)), 0, 1e-3f);
        EXPECT_GT(glm::dot(scene.gangObject->transform().forward(), c.heading), 0.999f);
        EXPECT_TRUE(scene.home->wheelsEnabled);
    }
}

TEST(PlayerHomeController, LettingGoSlidesOnForATenthOfASecondBeforeHeStops) {
    BaseScene scene;
    ASSERT_TRUE(scene.StartThePhase());
    scene.Push({0, 1});
    scene.world.StepSeconds(0.2f);
    const Vec3 speed = scene.body->velocity();
    ASSERT_GT(speed.z, 0);

    scene.Push({0, 0});
    const float released = engine::Time::time();
    // wheelsEnabled goes off when he has come to a stop, so the wait measures the slide itself: at
    // least 0.1 seconds, with some frames of room above.
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.home->wheelsEnabled; }, 1));
    EXPECT_GE(engine::Time::time() - released, 0.1f);
    EXPECT_LT(engine::Time::time() - released, 0.2f);
    EXPECT_EQ(scene.body->velocity(), Vec3(0));
}

TEST(PlayerHomeController, AStraightForwardPushWalksTheLeaderThroughTheOpenDoorIntoTheExit) {
    BaseScene scene;
    scene.audio->DisableAudioLisner();
    ASSERT_TRUE(scene.StartThePhase());
    scene.Push({0, 1});
    scene.world.StepSeconds(2);
    EXPECT_LT(scene.gangObject->transform().position().z, 6);  // the shut door holds him
    EXPECT_FALSE(scene.level->isInGamePlay);

    // Ten calls count as ten collected items and open the door without touching the leader. The
    // stick is still held forward, so he walks on by himself into the exit.
    for (int i = 0; i < 10; ++i) scene.base->CheckDoor();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.level->isInGamePlay; }, 5));
    EXPECT_FALSE(scene.home->isPlaying);
    EXPECT_EQ(scene.Buzzes().back(), "Vibrate(110)");
}

TEST(PlayerHomeController, GoodItemsGrowTheLeaderAndWidenTheCameraOnlyAtANewSize) {
    BaseScene scene;
    ASSERT_TRUE(scene.StartThePhase());
    scene.homeCam->lens.fieldOfView = 60;
    // Starting the bike at 0.9 lets both scales reach their upper limit with the second item.
    scene.leader->transform().SetLocalScale(Vec3(0.9f));
    struct Step {
        float rider, bike, fieldOfView;
    };
    // An item adds 0.3 to the rider and 0.1 to the bike. The first gives 3 + 0.3 = 3.3 and 0.9 +
    // 0.1 = 1.0; the second would give 3.6 and 1.1 but stops at 3.5 and 1.05. The third changes no
    // size, so the view stays at 64 instead of going up by another 2.
    const Step steps[] = {{3.3f, 1.0f, 62}, {3.5f, 1.05f, 64}, {3.5f, 1.05f, 64}};
    for (const Step& s : steps) {
        engine::Ref<engine::SceneObject> item = &scene.Item(GameTags::collectables);
        scene.Touch(*item);
        EXPECT_NEAR(scene.RiderScale(), s.rider, 1e-5f);
        EXPECT_NEAR(scene.BikeScale(), s.bike, 1e-5f);
        EXPECT_FLOAT_EQ(scene.homeCam->lens.fieldOfView, s.fieldOfView);
        EXPECT_EQ(scene.level->leaderSize, scene.Rider().transform().localScale());
        scene.world.Step();
        EXPECT_FALSE(item);
    }
    // One buzz of 35 for each item, the third included although it changed no size. The 50 comes
    // before the first item.
    EXPECT_EQ(scene.Buzzes(), (std::vector<std::string>{"Vibrate(50)", "Vibrate(35)", "Vibrate(35)", "Vibrate(35)"}));
    EXPECT_EQ(scene.gang->homeCollectableCount, 3);
}

TEST(PlayerHomeController, ABadItemAtTheSmallestSizeLeavesRiderAndBikeThere) {
    BaseScene scene;
    ASSERT_TRUE(scene.StartThePhase());
    scene.leader->transform().SetLocalScale(Vec3(0.6f));
    scene.Touch(scene.Item(GameTags::collectables));  // 3.3 and 0.7
    // The first bad item takes the rider from 3.3 back to 3 and the bike from 0.7 to 0.6. The
    // second finds both at their smallest and must not go below.
    for (int i = 0; i < 2; ++i) scene.Touch(scene.Item(GameTags::bad));
    EXPECT_FLOAT_EQ(scene.RiderScale(), 3);
    EXPECT_FLOAT_EQ(scene.BikeScale(), 0.6f);
    EXPECT_EQ(scene.Rider().transform().localScale(), Vec3(3));
    EXPECT_EQ(scene.Buzzes().back(), "Vibrate(60)");
    // One good item and two bad ones end at 0, not at -1.
    EXPECT_EQ(scene.gang->homeCollectableCount, 0);
    EXPECT_EQ(scene.base->collectedCounter, 1);  // bad items never reach the door
}

TEST(PlayerHomeController, TheTenthGoodItemShowsTheBikeAsTheDoorOpens) {
    BaseScene scene;
    ASSERT_TRUE(scene.StartThePhase());
    // Nine items are one short of what opens the door, so the bike must still be hidden after
    // them.
    for (int i = 0; i < 9; ++i) scene.Touch(scene.Item(GameTags::collectables));
    EXPECT_FALSE(scene.leader->sceneObject().activeSelf());
    scene.Touch(scene.Item(GameTags::collectables));
    EXPECT_TRUE(scene.leader->sceneObject().activeSelf());
    EXPECT_FALSE(scene.doorBlocker->enabled());
    EXPECT_EQ(scene.leader->transform().position(), BaseScene::kParking);
}

TEST(PlayerHomeController, AfterTheExitItemsAreIgnoredAndTheHandOverSeatsHimAndStartsTheRun) {
    BaseScene scene;
    scene.audio->DisableAudioLisner();  // sound off: no two seconds of engine start
    ASSERT_TRUE(scene.StartThePhase());
    // Off the middle and turned by 40 degrees on purpose: the hand-over has to bring x and the
    // turn back to 0 while z stays at 8.4.
    scene.gangObject->transform().SetPosition({1.5f, 0, 8.4f});
    scene.gangObject->transform().SetRotation(engine::Euler(0, 40, 0));
    scene.Touch(scene.exit->sceneObject());
    const float exited = engine::Time::time();
    EXPECT_TRUE(scene.level->isInGamePlay);
    EXPECT_TRUE(scene.body->isKinematic());

    engine::Ref<engine::SceneObject> item = &scene.Item(GameTags::collectables);
    scene.Touch(*item);
    scene.world.Step();
    // An accepted item is destroyed by the end of the frame it was touched in. This one outlives
    // the step, so the touch was ignored.
    EXPECT_TRUE(item);
    EXPECT_EQ(scene.base->collectedCounter, 0);

    // The hand-over's last step hides the power meter as it starts the run.
    engine::SceneObject& meter = scene.screens->powerSliderImage->transform().parent()->sceneObject();
    ASSERT_TRUE(scene.StepUntil([&] { return !meter.activeSelf(); }, 5));
    // About 1.21 seconds from the exit; the tolerance of 0.05 is three frames.
    EXPECT_NEAR(engine::Time::time() - exited, 0.46f + 0.75f, 0.05f);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.gang->isPlaying; }, 5));
    const engine::Transform& root = scene.gangObject->transform();
    EXPECT_NEAR(root.position().x, 0, 1e-4f);
    EXPECT_NEAR(root.position().z, 8.4f, 1e-4f);
    EXPECT_NEAR(root.eulerAngles().y, 0, 0.1f);
    EXPECT_EQ(scene.leader->transform().parent(), &scene.holder->transform());
    // The rider hangs beside the seat point, under the same parent, not under the point itself.
    EXPECT_EQ(scene.Rider().transform().parent(), scene.leader->charcterPos->parent());
    // One more frame carries out the deferred destruction of the particles.
    scene.world.Step();
    EXPECT_FALSE(scene.home->greenParticles);
    EXPECT_FALSE(scene.home->redParticles);
    EXPECT_FALSE(scene.home->isPlaying);
}

TEST(PlayerHomeController, TheRunStartsOnceTheLeaderIsSeatedAndTheEngineHasBeenHeard) {
    struct Case {
        const char* name;
        bool girl, sound;
        float seconds;  // from the exit to the run's start
    };
    // The first 0.46 seconds are common to all. Climbing on adds 0.75 and jumping on 0.1, and an
    // audible engine start adds 2 more: 1.21, 0.56 and 3.21 seconds in total.
    const Case cases[] = {
        {"a boy climbs on, sound off", false, false, 0.46f + 0.75f},
        {"a girl jumps on, sound off", true, false, 0.46f + 0.1f},
        {"a boy with the engine heard", false, true, 0.46f + 0.75f + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseScene scene;
        if (!c.sound) scene.audio->DisableAudioLisner();
        scene.Rider().isGirl = c.girl;
        ASSERT_TRUE(scene.StartThePhase());
        scene.Touch(scene.exit->sceneObject());
        const float exited = engine::Time::time();
        // Clip 1 is the looping motor, whose start marks the start of the run here; clip 0 is the
        // engine start before it.
        engine::AudioSource& motor = *scene.audio->soundClips[1].audioSource;
        ASSERT_TRUE(scene.StepUntil([&] { return motor.isPlaying(); }, 5));
        EXPECT_NEAR(engine::Time::time() - exited, c.seconds, 0.05f);
        EXPECT_TRUE(motor.loop());
        EXPECT_FALSE(scene.audio->soundClips[0].audioSource->isPlaying());  // the engine start is cut off
        // The move onto the seat may still be running when the motor starts. The exact position
        // holds only after the last tween has ended.
        ASSERT_TRUE(scene.StepUntil([&] { return engine::Tweens::ActiveCount() == 0; }, 2));
        EXPECT_EQ(scene.Rider().transform().localPosition(), scene.leader->charcterPos->localPosition());
    }
}

TEST(PlayerHomeController, ALossInTheBaseHaltsTheLeaderAndHidesHisBike) {
    BaseScene scene;
    ASSERT_TRUE(scene.StartThePhase());
    // Ten items bring the bike into view first. Without them it would be hidden anyway and the
    // check after the loss would prove nothing.
    for (int i = 0; i < 10; ++i) scene.Touch(scene.Item(GameTags::collectables));
    scene.Push({1, 0});
    scene.world.StepSeconds(0.3f);
    ASSERT_GT(scene.body->velocity().x, 0);

    scene.level->PlayerLossed();
    EXPECT_FALSE(scene.home->isPlaying);
    EXPECT_EQ(scene.body->velocity(), Vec3(0));
    EXPECT_FALSE(scene.leader->sceneObject().activeSelf());
    EXPECT_FALSE(scene.stick->sceneObject().activeSelf());
    EXPECT_FALSE(scene.homeCam->follow);
    const Vec3 halted = scene.gangObject->transform().position();
    // The stick is still pushed to the right, so an unchanged position shows that input no longer
    // reaches him.
    scene.world.StepSeconds(0.5f);
    EXPECT_EQ(scene.gangObject->transform().position(), halted);
}

}  // namespace
