// What the gang asks of the other subsystems, and when: the buzz lengths it sends the vibrator, the
// screens it shows, the camera it switches to and shakes, the base it hides and asks for parked bikes, the
// home controller it hands over to, the sounds it plays, the pooled effects it spawns, the cash and the
// loss it reports to the level. Whoever builds one of those subsystems finds here what it must answer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GangFixture.h"
#include "TrackFixture.h"
#include "audio/Vibration.h"
#include "camera/CameraRig.h"
#include "economy/CurrencyManager.h"
#include "economy/ShopManager.h"
#include "effects/MyObjectPool.h"
#include "game/LevelManager.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/Time.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "support/services/FakeServices.h"
#include "ui/UI_Manager.h"

using engine::InputInjector;
using engine::SceneObject;
using gang_testing::GangScene;
using gang_testing::TrackScene;

namespace {

// The gang with every subsystem it calls: the screen flow (tutorial and duel prompt hidden), the base, the
// camera rig (home camera live), the home controller with a kinematic body on the gang's own object, and a
// recording vibrator.
struct GangWithItsCallees : GangScene {
    // The components are wired before the first Step, so their start steps already find the
    // references set here. Each callee begins in the state opposite to the one the gang should
    // bring about, and a later check therefore proves a change rather than a default.
    GangWithItsCallees() {
        Vibration::canVibrate = true;  // a switch of the whole app: an earlier test may have left it off
        SceneObject& ui = world.Create("UI");
        screens = &ui.AddComponent<UI_Manager>();
        moveTutorial = &world.Create("Move tutorial", ui);
        tapToFight = &world.Create("Tap to fight", ui);
        moveTutorial->SetActive(false);
        tapToFight->SetActive(false);
        screens->moveTutorial = moveTutorial;
        screens->tapToFight = tapToFight;

        base = &world.Create("Base");
        world.Create("Home arena").AddComponent<HomeArena_Manager>().homeHolder = base;

        rig = &world.Create("Camera rig").AddComponent<CameraRig>();
        homeCam = &world.Create("Home camera").AddComponent<engine::VirtualCamera>();
        playCam = &world.Create("Play camera").AddComponent<engine::VirtualCamera>();
        // The home camera stays active and the run camera is switched off, which makes the swap at
        // the start of the run visible on both objects.
        playCam->sceneObject().SetActive(false);
        rig->homeCam = homeCam;
        rig->playCam = playCam;

        body = &gangObject->AddComponent<engine::Rigidbody>();
        // The start of the run makes this body non-kinematic; with gravity on it would then begin
        // to fall while the test keeps stepping.
        body->useGravity = false;
        body->SetKinematic(true);
        home = &gangObject->AddComponent<PlayerHomeController>();
        home->rb = body;
        home->playerController = gang;

        leader = &AddLeaderBike();
        world.Step(2);  // start steps, then the leader is seated in slot 0
    }

    // The run does not count as started when StartPlaying returns: frames are stepped until
    // isPlaying is set. A false result means that never happened, so callers assert it before they
    // touch anything that needs a running gang.
    bool StartTheRun() {
        gang->StartPlaying();
        return StepUntil([this] { return gang->isPlaying; });
    }
    // The calls accumulate over the life of the scene. Comparing the whole list therefore checks
    // the order as well, and fails on any extra buzz in between.
    const std::vector<std::string>& Buzzes() const { return services.vibrator.Calls(); }

    // As a member, the recorder is constructed before the constructor body runs, so it exists
    // before the first component above is created.
    engine::FakeServices services;
    UI_Manager* screens = nullptr;
    SceneObject* moveTutorial = nullptr;
    SceneObject* tapToFight = nullptr;
    SceneObject* base = nullptr;
    CameraRig* rig = nullptr;
    engine::VirtualCamera* homeCam = nullptr;
    engine::VirtualCamera* playCam = nullptr;
    engine::Rigidbody* body = nullptr;
    PlayerHomeController* home = nullptr;
    Bike* leader = nullptr;
};

TEST(GangCalls, TheStartOfTheRunShowsTheTutorialTakesTheRunCameraReleasesTheBodyAndHidesTheBase) {
    GangWithItsCallees scene;
    // These three checks pin the state before the run; without them the checks after the start
    // could pass on values that never changed.
    EXPECT_FALSE(scene.moveTutorial->activeSelf());
    EXPECT_TRUE(scene.homeCam->sceneObject().activeSelf());
    EXPECT_TRUE(scene.body->isKinematic());

    ASSERT_TRUE(scene.StartTheRun());
    EXPECT_TRUE(scene.moveTutorial->activeSelf());              // UI_Manager.ActivateMoveTutorial
    EXPECT_TRUE(scene.playCam->sceneObject().activeSelf());     // CameraRig.GoToPLayCam
    EXPECT_FALSE(scene.homeCam->sceneObject().activeSelf());
    EXPECT_FALSE(scene.body->isKinematic());                    // PlayerHomeController.SetRigidBodyKinamtic(false)
    EXPECT_TRUE(scene.base->activeSelf());                      // HomeArena_Manager.DeactivateItems: 3.5 s later

    // The clock is read once the run is seen to have started, not when StartPlaying was called.
    // Both the start and the hiding are noticed only at a frame boundary, hence the tolerance of
    // two frames around 3.5 s.
    const float runStart = engine::Time::time();
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.base->activeSelf(); }));
    EXPECT_NEAR(engine::Time::time() - runStart, 3.5f, 2 * scene.world.kFrame);
    EXPECT_TRUE(scene.Buzzes().empty());  // the start of the run itself does not buzz
}

TEST(GangCalls, ATouchDownDuringTheRunBuzzes40MsAndTheStopOfTheRun100Ms) {
    GangWithItsCallees scene;
    InputInjector::TouchDown(0, GangScene::At(0.5f));  // before the run: the finger steers nothing
    // Each injected touch gets a Step of its own, so that press, move and release reach the gang
    // as separate frames.
    scene.world.Step();
    InputInjector::TouchUp(0);
    scene.world.Step();
    EXPECT_TRUE(scene.Buzzes().empty());

    ASSERT_TRUE(scene.StartTheRun());
    InputInjector::TouchDown(0, GangScene::At(0.5f));
    scene.world.Step();
    InputInjector::TouchMove(0, GangScene::At(0.7f));  // moving and lifting the finger do not buzz
    scene.world.Step();
    InputInjector::TouchUp(0);
    scene.world.Step();
    EXPECT_EQ(scene.Buzzes(), (std::vector<std::string>{"Vibrate(40)"}));

    // No Step follows this call before the list is compared, so StopPlaying has to buzz before it
    // returns.
    scene.gang->StopPlaying();
    EXPECT_EQ(scene.Buzzes(), (std::vector<std::string>{"Vibrate(40)", "Vibrate(100)"}));
}

TEST(GangCalls, WithVibrationSwitchedOffTheGangNeverReachesTheVibrator) {
    GangWithItsCallees scene;
    // This must come after the scene is built, because the fixture's constructor switches
    // vibration on.
    Vibration::DisableVibrate();
    ASSERT_TRUE(scene.StartTheRun());
    InputInjector::TouchDown(0, GangScene::At(0.5f));
    scene.world.Step();
    scene.gang->StopPlaying();
    EXPECT_TRUE(scene.Buzzes().empty());
    // The switch outlives the scene, so it is put back by hand. A failed ASSERT above returns
    // before this line; for tests on this fixture the constructor covers that case.
    Vibration::canVibrate = true;
}

TEST(GangCalls, TheTapToFightPromptShowsForTheWholeLeaderDuel) {
    GangWithItsCallees scene;
    // The duel is opened directly, without an enemy gang or a landing, so only the prompt and the
    // punches are under test.
    scene.gang->StartFightLeaders();
    EXPECT_TRUE(scene.tapToFight->activeSelf());
    // The number is copied because each accepted tap lowers requiredHits. A loop bound to the live
    // value would end early: from 6 it would read 5, 4 and 3 after the punches and stop after
    // three of them.
    const int punches = scene.gang->requiredHits;
    for (int i = 0; i < punches; ++i) {
        EXPECT_TRUE(scene.tapToFight->activeSelf());
        InputInjector::Tap(GangScene::At(0.5f));
        ASSERT_TRUE(scene.StepUntil([&] { return scene.gang->stopFightHit; }));   // the punch starts
        // A tap during a punch is ignored, so the next one may only be sent after the flag has
        // dropped again; otherwise the loop would run out of taps before the duel is over.
        ASSERT_TRUE(scene.StepUntil([&] { return !scene.gang->stopFightHit; }));  // and is over
    }
    EXPECT_FALSE(scene.gang->startfight);
    EXPECT_FALSE(scene.tapToFight->activeSelf());
}

TEST(GangCalls, TheLeaderBikeIsHandedToTheHomeControllerOfTheGangsObject) {
    GangWithItsCallees scene;
    SceneObject& levelObject = scene.world.Create("Level");
    LevelManager& level = levelObject.AddComponent<LevelManager>();
    level.SetEnabled(false);  // its own start step would lay out a whole track
    level.gameData = std::make_shared<PlayerData>();
    // The motor needs a seat transform as well as a Bike, since the rider built with it is checked
    // below. One motor and one avatar leave no choice about what gets built.
    level.gameData->Motors = {engine::Prefab("Motor", [](SceneObject& root) {
        root.AddComponent<Bike>().charcterPos = &engine::CreateObject("Seat", &root.transform()).transform();
    })};
    const engine::Prefab avatar("Avatar", [](SceneObject& root) { root.AddComponent<Charcter_OnBike>(); });
    level.gameData->playerAvatars = {avatar};
    level.enemyAvatars = {engine::Prefab("Enemy", nullptr)};

    scene.gang->ChangeBikePrefab();
    // The gang already had the fixture's leader bike, so a size of 1 means that bike was replaced,
    // not joined by a second one. From here on scene.leader is not the leader; the new bike has to
    // be read from the list.
    ASSERT_EQ(scene.gang->bikes.size(), 1u);
    Bike* built = scene.gang->bikes[0].get();
    EXPECT_EQ(scene.home->playerBike.get(), built);  // PlayerHomeController.SetPlayerBike(bikes[0])
    ASSERT_NE(built->charcter_OnBike.get(), nullptr);
    EXPECT_TRUE(built->charcter_OnBike->sceneObject().prefab() == avatar);
    EXPECT_TRUE(built->charcter_OnBike->isGangLeader);
    // The home controller holds the rider separately from the bike, and both must belong to the
    // same new pair. No Step has run since ChangeBikePrefab, so the hand-over has to happen inside
    // that call.
    EXPECT_EQ(scene.home->charcter_OnBike.get(), built->charcter_OnBike.get());
}

TEST(GangCalls, ARiderLeavingHisBikeRaisesTheSmokePuffOfPoolTwoWhereTheBikeStood) {
    GangWithItsCallees scene;
    SceneObject& poolObject = scene.world.Create("Pool");
    MyObjectPool& pool = poolObject.AddComponent<MyObjectPool>();
    // Automatic creation is off so that the pools are made by the explicit call below, after the
    // list has been filled.
    pool.makeBoolsAuto = false;
    for (int id = 0; id < 4; ++id)
        pool.pools.push_back(Pool{id, engine::Prefab("Effect " + std::to_string(id), nullptr), 1});
    pool.MakePoolsCall();
    Bike& bike = scene.MakeBike({3, 0, 40});
    scene.world.Step();

    bike.CallCharcterToLeaveBike();
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        // With one object per pool, index 0 is the only instance. Checking the four ids shows both
        // that pool 2 was used and that the others were left alone; at() throws if a pool was
        // never made, where operator[] would quietly add an empty one.
        const SceneObject* effect = pool.poolDictionary.at(id)[0].object.get();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->activeSelf(), id == 2);
    }
    const engine::Vec3 at = pool.poolDictionary.at(2)[0].object->transform().position();
    EXPECT_EQ(at, engine::Vec3(3, 0, 40));
}

TEST(GangCalls, TrackContactsBuzz30ForAJoin35ForCash65ForACoinGate80ForALossAnd200WhenTheRunEnds) {
    TrackScene scene(3);
    Bike& waiting = scene.MakeBike({0, 0, 12});
    scene.world.Step();
    // The contact is delivered by calling the handler directly, so the result does not depend on
    // the two bikes overlapping in the physics step.
    scene.leader->OnTriggerEnter(waiting.sceneObject().AddComponent<engine::BoxCollider>());
    scene.Touch(*scene.Follower(0), GameTags::cash);
    scene.TouchGate(*scene.leader, GameTags::multiplier, -1);
    scene.TouchGate(*scene.leader, GameTags::gangGate, 2);     // adds bikes without a buzz
    scene.Touch(*scene.Follower(1), GameTags::obstacle);      // the gang goes on
    scene.Touch(*scene.Follower(0), GameTags::enemy);         // the gang goes on
    // The leader comes last because his hit ends the run even with followers left in the gang, and
    // it buzzes 200 in place of the 80 of an ordinary loss.
    scene.Touch(*scene.leader, GameTags::obstacle);           // the run ends
    EXPECT_EQ(scene.Buzzes(), (std::vector<std::string>{"Vibrate(30)", "Vibrate(35)", "Vibrate(65)", "Vibrate(80)",
                                                        "Vibrate(80)", "Vibrate(200)"}));

    TrackScene alone(0);
    alone.Touch(*alone.leader, GameTags::enemy);  // the last bike taken
    EXPECT_EQ(alone.Buzzes(), (std::vector<std::string>{"Vibrate(200)"}));
}

TEST(GangCalls, ABikeKnockedOutPlaysDieGangAtFullVolumeAndOneTakenByAnEnemyIsSilent) {
    TrackScene scene(2);
    // The silent loss is tested first; after the knock-out the voice would already be playing and
    // could not show that the enemy contact adds no sound.
    scene.Touch(*scene.Follower(0), GameTags::enemy);
    EXPECT_FALSE(scene.voice->isPlaying());
    // With the effects source at half volume, a voice at 1 shows that the knock-out sound does not
    // take its loudness from there.
    scene.audio->effectsSource->SetVolume(0.5f);
    scene.Touch(*scene.Follower(0), GameTags::obstacle);
    EXPECT_EQ(scene.voice->clip.name(), GameTags::DieGangSFX);  // AudioManagerMain.PlayVOSingle("DieGang", 1)
    EXPECT_FLOAT_EQ(scene.voice->volume(), 1);
    EXPECT_TRUE(scene.voice->isPlaying());
}

TEST(GangCalls, ABikeTakenByAnEnemyRaisesPoolTwosPuffAboveItAndShakesTheRunCamera) {
    TrackScene scene(2);
    engine::VirtualCamera& camera = scene.world.Create("Run camera").AddComponent<engine::VirtualCamera>();
    // Both gains start at 0, so the 1.4 below can only come from the shake, and the return to 0
    // shows that it ends by itself.
    camera.AddNoise().amplitudeGain = 0;
    camera.noise()->frequencyGain = 0;
    scene.level->noise = NoiseStageRef(&camera);
    Bike* taken = scene.Follower(0);
    // The position is saved before the contact, which takes the bike out of the gang.
    const engine::Vec3 where = taken->transform().position();
    scene.Touch(*taken, GameTags::enemy);
    ASSERT_NE(scene.Effect(2), nullptr);
    EXPECT_EQ(scene.Effect(2)->transform().position(), where + engine::Vec3(0, 2.5f, 0));
    EXPECT_EQ(scene.Effect(1), nullptr);
    EXPECT_FLOAT_EQ(camera.noise()->amplitudeGain, 1.4f);  // LevelManager.ShakeCamera
    EXPECT_FLOAT_EQ(camera.noise()->frequencyGain, 1.4f);
    ASSERT_TRUE(scene.StepUntil([&] { return camera.noise()->amplitudeGain == 0; }));
}

TEST(GangCalls, CashAndCoinGatesReachTheInGameWallet) {
    TrackScene scene(1);
    CurrencyManager& wallet = *CurrencyManager::instance();  // the level manager made the app's wallet
    scene.Touch(*scene.Follower(0), GameTags::cash);
    scene.TouchGate(*scene.leader, GameTags::multiplier, 25);
    scene.TouchGate(*scene.leader, GameTags::multiplier, -5);
    EXPECT_EQ(wallet.Currency().InGame, 30);  // adds of 10 and 25, a subtraction of 5
    // The level keeps its own count beside the wallet, and the two must move together: 10, then
    // 35, then 30 after the negative gate.
    EXPECT_EQ(scene.level->inGameCollectedCoins, 30);
}

TEST(GangCalls, HomePickupsFillThePowerMeterAndEveryThirdAsksTheBaseToParkABike) {
    TrackScene scene(0);
    SceneObject& ui = scene.world.Create("UI");
    UI_Manager& screens = ui.AddComponent<UI_Manager>();
    engine::Image& meter = scene.world.Create("Power", ui).AddComponent<engine::Image>();
    meter.SetFillAmount(0);
    screens.powerSliderImage = &meter;
    SceneObject& base = scene.world.Create("Base");
    HomeArena_Manager& home = base.AddComponent<HomeArena_Manager>();
    auto& gateArea = scene.world.Create("Gate area").AddComponent<engine::BoxCollider>();
    gateArea.transform().SetPosition({20, 0, -10});
    // Wherever in the area a spot is picked, a box without extent yields its centre, so the puff
    // and the parked bike can be compared with exact positions.
    gateArea.size = {0, 0, 0};  // one spot
    home.bikesPosition = &gateArea;

    for (int i = 0; i < 3; ++i) scene.gang->HomeCollectableCollected();
    // The wait gives the meter time to reach its new value and the base time to park the bike;
    // neither is expected right after the third pickup.
    scene.world.StepSeconds(0.45f);
    EXPECT_NEAR(meter.fillAmount, 3.0f / 15, 1e-4f);  // UI_Manager.SetPowerSliderValue(count / 15)
    EXPECT_EQ(scene.voice->clip.name(), GameTags::PowerUpSFX);  // HomeArena_Manager.SpawnFollower
    EXPECT_FLOAT_EQ(scene.voice->volume(), 0.3f);
    ASSERT_NE(scene.Effect(2), nullptr);
    EXPECT_EQ(scene.Effect(2)->transform().position(), engine::Vec3(20, 3, -10));
    ASSERT_EQ(home.bikesOnTheGate.size(), 1u);
    SceneObject* parked = home.bikesOnTheGate[0].get();
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->tag(), GameTags::bikeOnGate);
    EXPECT_EQ(parked->transform().position(), engine::Vec3(20, 0, -10));

    // The count goes from 3 to 2, so the meter has to fall from 0.2 to about 0.133: it follows
    // losses as well as pickups.
    scene.gang->HomeBadItemCollected();
    scene.world.StepSeconds(0.45f);
    EXPECT_NEAR(meter.fillAmount, 2.0f / 15, 1e-4f);
}

}  // namespace
