// What the level's outcome asks of the other subsystems, and when: the buzz it sends the vibrator, the home
// controller it starts and halts, the gang it sets riding, the screens it shows, the confetti it plays,
// the enemy gang it sends to the finish, the sound it stops, the wallet it pays into and the followers it
// removes. Whoever builds one of those subsystems finds here what it must answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../gang/GangFixture.h"
#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "camera/CameraRig.h"
#include "economy/CurrencyManager.h"
#include "effects/VisualEffects_Canvas.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Follower.h"
#include "hazards/EnemyHolder.h"
#include "hazards/FinishLine.h"
#include "home/PlayerHomeController.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/ParticleSystem.h"
#include "support/services/FakeServices.h"
#include "platform/ui/Joystick.h"
#include "ui/UI_Manager.h"

using engine::SceneObject;
using gang_testing::GangScene;

namespace {

// The level manager (its layout switched off) with every subsystem its outcome calls: the gang with its
// home controller and body, the camera rig (menu camera live), the screen flow with its loss screen and
// joystick, the screen's confetti, the enemy gang short of the finish line, the audio manager with the
// motor sound, and a recording vibrator.
struct LevelWithItsCallees : GangScene {
    LevelWithItsCallees() {
        Vibration::canVibrate = true;  // a switch of the whole app: an earlier test may have left it off
        engine::Audio::Install(nullptr);

        SceneObject& ui = world.Create("UI");
        screens = &ui.AddComponent<UI_Manager>();
        lossPanel = &world.Create("Loss panel", ui);
        lossPanel->SetActive(false);
        screens->lossPanel = lossPanel;
        stick = &world.Create("Joystick", ui).AddComponent<engine::Joystick>();
        screens->joyStick = stick;

        rig = &world.Create("Camera rig").AddComponent<CameraRig>();
        menuCam = &world.Create("Menu camera").AddComponent<engine::VirtualCamera>();
        homeCam = &world.Create("Home camera").AddComponent<engine::VirtualCamera>();
        homeCam->sceneObject().SetActive(false);
        homeCam->follow = homeCam->lookAt = &gangObject->transform();
        rig->mainMenuCam = menuCam;
        rig->homeCam = homeCam;

        SceneObject& effectsObject = world.Create("Effects");
        effects = &effectsObject.AddComponent<VisualEffects_Canvas>();
        for (int i = 0; i < 2; ++i) {
            auto& confetti = world.Create("Confetti", effectsObject).AddComponent<engine::ParticleSystem>();
            confetti.playOnAwake = false;
            effects->bottomConfetti.emplace_back(confetti);
        }

        finish = &world.Create("Finish").AddComponent<FinishLine>();
        finish->transform().SetPosition({0, 0, 600});
        enemies = &world.Create("Enemy gang").AddComponent<EnemyHolder>();
        enemies->transform().SetPosition({0, 0, 560});
        enemies->sceneObject().SetActive(false);

        SceneObject& audioObject = world.Create("Audio");
        audioObject.SetActive(false);
        audio = &audioObject.AddComponent<AudioManagerMain>();
        audio->soundClips = {{engine::AudioClip::FromFloat("motor", std::vector<float>(8000, 0.1f), 1, 8000),
                              GameTags::MotorSFX, 1, {}}};
        audioObject.SetActive(true);

        body = &gangObject->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        home = &gangObject->AddComponent<PlayerHomeController>();
        home->rb = body;
        home->playerController = gang;

        sky = &world.Create("Sky");
        level = &world.Create("Level").AddComponent<LevelManager>();
        level->SetEnabled(false);  // its own start step would lay out a whole track
        level->playerController = gang;
        level->playerHomeController = home;
        level->enemyHolder = enemies;
        level->finishLine = finish;
        level->skyBackHolder = sky;

        leader = &AddLeaderBike();
        home->playerBike = leader;
        home->charcter_OnBike = leader->charcter_OnBike;
        world.Step(2);  // start steps, then the leader is seated in slot 0
    }

    bool StepUntil(const std::function<bool()>& done) { return world.StepUntil(done); }
    const std::vector<std::string>& Buzzes() const { return services.vibrator.Calls(); }
    engine::AudioSource& Motor() const { return *audio->soundClips[0].audioSource; }

    engine::FakeServices services;
    UI_Manager* screens = nullptr;
    SceneObject* lossPanel = nullptr;
    engine::Joystick* stick = nullptr;
    CameraRig* rig = nullptr;
    engine::VirtualCamera* menuCam = nullptr;
    engine::VirtualCamera* homeCam = nullptr;
    VisualEffects_Canvas* effects = nullptr;
    FinishLine* finish = nullptr;
    EnemyHolder* enemies = nullptr;
    AudioManagerMain* audio = nullptr;
    engine::Rigidbody* body = nullptr;
    PlayerHomeController* home = nullptr;
    SceneObject* sky = nullptr;
    LevelManager* level = nullptr;
    Bike* leader = nullptr;
};

TEST(LevelCalls, TheLevelCreatesTheWalletThatLivesForTheWholeApp) {
    testing_support::TestWorld world;
    EXPECT_FALSE(CurrencyManager::HasInstance());
    world.Create("Level").AddComponent<LevelManager>().SetEnabled(false);
    ASSERT_TRUE(CurrencyManager::HasInstance());
    EXPECT_TRUE(CurrencyManager::instance()->sceneObject().persistent());
}

TEST(LevelCalls, StartBuzzes50MsAndStartsTheHomePhaseWhoseSteeringBeginsHalfASecondLater) {
    LevelWithItsCallees scene;
    scene.body->transform().SetRotation(engine::Euler(0, 30, 0));
    scene.gang->SetTextActiveState(false);
    engine::Transform& rider = scene.leader->charcter_OnBike->transform();
    rider.SetRotation(engine::Euler(0, 180, 0));  // turned against the road, as the base leaves him

    const float pressed = engine::Time::time();
    scene.level->StartGame();
    EXPECT_TRUE(scene.level->isPlaying);
    EXPECT_EQ(scene.Buzzes(), (std::vector<std::string>{"Vibrate(50)"}));
    EXPECT_FALSE(scene.menuCam->sceneObject().activeSelf());  // CameraRig.GoToHomeCam
    EXPECT_TRUE(scene.homeCam->sceneObject().activeSelf());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(scene.home->startRotation, engine::Euler(0, 30, 0), 1e-5f)));
    EXPECT_FALSE(scene.home->isPlaying);

    ASSERT_TRUE(scene.StepUntil([&] { return scene.home->isPlaying; }));
    EXPECT_NEAR(engine::Time::time() - pressed, 0.52f, 2 * scene.world.kFrame);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rider.rotation(), engine::kIdentityQuat, 1e-5f)));  // faces the road
    EXPECT_TRUE(scene.gang->bikesCountText->sceneObject().activeSelf());  // PlayerController.SetTextActiveState(true)
    EXPECT_EQ(scene.Buzzes().size(), 1u);
}

TEST(LevelCalls, TheHandOverSetsTheGangRidingWithTheBackdrop) {
    LevelWithItsCallees scene;
    scene.level->StartGamePlayerController();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.gang->isPlaying; }));  // PlayerController.StartPlaying
    EXPECT_EQ(scene.sky->transform().parent(), &scene.gang->transform());
}

TEST(LevelCalls, TheEndLinePlaysTheBottomConfettiAndSendsTheEnemyGangToTheFinish) {
    LevelWithItsCallees scene;
    scene.level->EndLineReached();
    for (const auto& confetti : scene.effects->bottomConfetti) EXPECT_TRUE(confetti->isPlaying());
    EXPECT_TRUE(scene.enemies->sceneObject().activeSelf());

    const float crossed = engine::Time::time();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.enemies->transform().position().z >= 600 - 1e-3f; }));
    EXPECT_NEAR(engine::Time::time() - crossed, scene.enemies->movetime, 2 * scene.world.kFrame);
    EXPECT_TRUE(scene.Buzzes().empty());  // the end line's buzz is the gang's
}

TEST(LevelCalls, ALossInTheBaseStopsTheMotorHaltsTheLeaderShowsTheLossScreenAndClearsTheFollowers) {
    LevelWithItsCallees scene;
    scene.audio->Play(GameTags::MotorSFX, true);
    scene.body->SetVelocity({3, 0, 2});
    SceneObject& walker = scene.world.Create("Follower");
    walker.AddComponent<Follower>();
    SceneObject& parked = scene.world.Create("Parked bike");
    parked.SetTag(GameTags::bikeOnGate);
    const engine::Ref<SceneObject> walkerRef(walker), parkedRef(parked);

    scene.level->PlayerLossed();
    EXPECT_FALSE(scene.Motor().isPlaying());                         // AudioManagerMain.StopSound("Motor")
    EXPECT_FALSE(scene.home->isPlaying);                             // PlayerHomeController.StopPlaying
    EXPECT_EQ(scene.body->velocity(), engine::Vec3(0, 0, 0));
    EXPECT_FALSE(scene.leader->sceneObject().activeSelf());
    EXPECT_FALSE(scene.homeCam->follow);                             // CameraRig.StopHomeCameraFollow
    EXPECT_FALSE(scene.homeCam->lookAt);
    EXPECT_FALSE(scene.stick->sceneObject().activeSelf());           // UI_Manager.DeactivateJoyStick
    EXPECT_TRUE(scene.lossPanel->activeSelf());                      // UI_Manager.ShowLossPanel
    // The screen flow's report, then the level's own.
    EXPECT_EQ(scene.services.publisherKit.Calls(),
              (std::vector<std::string>{"GameFinished(false, 0)", "GameFinished(false, 0)"}));
    scene.world.Step();
    EXPECT_FALSE(walkerRef);
    EXPECT_FALSE(parkedRef);
    EXPECT_TRUE(scene.Buzzes().empty());
}

TEST(LevelCalls, ALossAfterTheLeaderLeftTheBaseLeavesTheLeaderAlone) {
    LevelWithItsCallees scene;
    scene.level->isInGamePlay = true;
    scene.body->SetVelocity({3, 0, 2});
    scene.level->PlayerLossed();
    EXPECT_TRUE(scene.leader->sceneObject().activeSelf());
    EXPECT_EQ(scene.body->velocity(), engine::Vec3(3, 0, 2));
    EXPECT_TRUE(scene.homeCam->follow);
    EXPECT_TRUE(scene.stick->sceneObject().activeSelf());
    EXPECT_TRUE(scene.lossPanel->activeSelf());
}

}  // namespace
