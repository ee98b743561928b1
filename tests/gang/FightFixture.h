#pragma once
// The finish in a small scene: a gang of `bikes` bikes (the leader first) facing an enemy gang of
// `enemyRiders` riders (its leader first), with what the fight calls: the screen flow (duel prompt, HUD,
// win and loss screens), the camera rig's two fight cameras, the named sounds "Motor" and "Fight", the
// level manager (its start step off) with a finish line of ten multiplier points, and a recording
// vibrator. Every rider has an animator whose parameters stay set, so the postures asked for can be read.
#include <memory>
#include <string>
#include <vector>

#include "GangFixture.h"
#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "camera/CameraRig.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "hazards/EnemyBike.h"
#include "hazards/EnemyHolder.h"
#include "hazards/FinishLine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "support/services/FakeServices.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

namespace gang_testing {

class FightScene : public GangScene {
    using SceneObject = engine::SceneObject;

public:
    static constexpr float kFinishZ = 200;  // multiplier point r stands at z 200 + 4 r, 0.3 up
    static constexpr float kEnemyZ = 20;

    FightScene(int bikes, int enemyRiders) : GangScene(Formation()) {
        Vibration::canVibrate = true;  // a switch of the whole app: an earlier test may have left it off
        SceneObject& ui = world.Create("UI");
        screens = &ui.AddComponent<UI_Manager>();
        tapToFight = &world.Create("Tap to fight", ui);
        tapToFight->SetActive(false);
        screens->tapToFight = tapToFight;
        hud = &world.Create("HUD", ui);
        screens->inGameHolder = hud;
        lossPanel = &world.Create("Loss panel", ui);
        lossPanel->SetActive(false);
        screens->lossPanel = lossPanel;
        SceneObject& panel = world.Create("Win panel", ui);
        winPanel = &panel.AddComponent<WinPanel>();
        winPanel->defaultWinText = &world.Create("Reward", panel).AddComponent<engine::Label>();
        winPanel->percentageText = &world.Create("Prize", panel).AddComponent<engine::Label>();
        winPanel->fillImage = &world.Create("Fill", panel).AddComponent<engine::Image>();
        panel.SetActive(false);
        screens->winPanel = winPanel;

        rig = &world.Create("Camera rig").AddComponent<CameraRig>();
        for (engine::VirtualCamera** cam : {&fightCam, &fightCam2}) {
            *cam = &world.Create("Fight camera").AddComponent<engine::VirtualCamera>();
            (*cam)->sceneObject().SetActive(false);
        }
        rig->fightCam = fightCam;
        rig->fightCam2 = fightCam2;

        SceneObject& audioObject = world.Create("Audio");
        audioObject.SetActive(false);
        audio = &audioObject.AddComponent<AudioManagerMain>();
        for (const std::string* name : {&GameTags::MotorSFX, &GameTags::FightSFX})
            audio->soundClips.push_back(
                {engine::AudioClip::FromFloat(*name, std::vector<float>(80000, 0.1f), 1, 8000), *name, 1, {}});
        audioObject.SetActive(true);

        SceneObject& finishObject = world.Create("Finish line");
        finishObject.transform().SetPosition({0, 0, kFinishZ - 6});
        finish = &finishObject.AddComponent<FinishLine>();
        finishLook = &world.Create("Finish look", finishObject);
        finishLook->SetActive(false);
        finish->lineHolder = finishLook;
        for (int r = 0; r < 10; ++r) {
            SceneObject& point = world.Create("Point", finishObject);
            point.transform().SetPosition({0, 0.3f, kFinishZ + 4 * float(r)});
            finish->endPlusPoints.emplace_back(point.transform());
        }
        level = &world.Create("Level").AddComponent<LevelManager>();
        level->SetEnabled(false);  // its own start step would lay out a whole track
        level->playerController = gang;
        level->finishLine = finish;

        SceneObject& holderObject = world.Create("Enemy gang");
        holderObject.SetTag(GameTags::enemyHolder);
        holderObject.transform().SetPosition({0, 0, kEnemyZ});
        enemies = &holderObject.AddComponent<EnemyHolder>();
        for (int i = 0; i < enemyRiders; ++i) {
            SceneObject& bike = world.Create("Enemy bike", holderObject);
            bike.transform().SetLocalPosition({float(i % 5 - 2) * 3, 0, 3.5f * float(i / 5)});
            SceneObject& seat = world.Create("Enemy rider", bike);
            seat.transform().SetLocalPosition({0, 0.8f, 0});
            EnemyBike& enemy = bike.AddComponent<EnemyBike>();
            enemy.charcter_OnBike = &Rider(seat);
            enemy.charcter_OnBike->isGangLeader = i == 0;
            enemies->bikes.emplace_back(bike.transform());
            enemyRiders_.emplace_back(enemy.charcter_OnBike);
        }
        level->enemyHolder = enemies;

        Bike& leader = AddLeaderBike();
        Rider(leader.charcter_OnBike->sceneObject());
        world.Step(2);  // start steps, then the leader is seated in slot 0
        // The followers join as bikes on the track do, and glide to their slots.
        for (int i = 1; i < bikes; ++i) {
            Bike& follower = MakeBike({0, 0, -3}, GameTags::bike.c_str());
            Rider(follower.charcter_OnBike->sceneObject());
            gang->AddCollectableCharcter(follower);
        }
        world.StepSeconds(0.6f);
        for (const engine::Ref<Bike>& bike : gang->bikes) riders_.emplace_back(bike->charcter_OnBike);
    }

    // The gang's riders in bikes order (the leader first) and the enemy riders in fight order.
    const std::vector<engine::Ref<Charcter_OnBike>>& Riders() const { return riders_; }
    const std::vector<engine::Ref<Charcter_OnBike>>& EnemyRiders() const { return enemyRiders_; }
    const std::vector<std::string>& Buzzes() const { return services.vibrator.Calls(); }
    bool Reported(bool won) const {
        const std::string line = won ? "GameFinished(true, 0)" : "GameFinished(false, 0)";
        for (const std::string& call : services.publisherKit.Calls())
            if (call == line) return true;
        return false;
    }
    static bool Posture(const engine::Ref<Charcter_OnBike>& rider, const char* trigger) {
        return rider && rider->animator && rider->animator->GetTrigger(trigger);
    }
    bool Playing(const std::string& name) const {
        for (const SoundClips& sound : audio->soundClips)
            if (sound.clipName == name) return sound.audioSource && sound.audioSource->isPlaying();
        return false;
    }

    // Taps whenever the duel would accept a tap, until the level hears of the outcome (won: the win is
    // reported, lost: the loss). The count of taps the duel accepted is kept in `acceptedTaps`.
    bool FightToTheEnd(float seconds = 40) {
        return StepUntil([this] {
            if (gang->startfight && gang->requiredHits > 0 && !gang->stopFightHit && !tapped_) {
                engine::InputInjector::Tap(At(0.5f));
                tapped_ = true;
                ++acceptedTaps;
            } else if (gang->stopFightHit) {
                tapped_ = false;
            }
            return Reported(true) || Reported(false);
        }, seconds);
    }

    engine::FakeServices services;
    UI_Manager* screens = nullptr;
    SceneObject* tapToFight = nullptr;
    SceneObject* hud = nullptr;
    SceneObject* lossPanel = nullptr;
    WinPanel* winPanel = nullptr;
    CameraRig* rig = nullptr;
    engine::VirtualCamera* fightCam = nullptr;
    engine::VirtualCamera* fightCam2 = nullptr;
    AudioManagerMain* audio = nullptr;
    FinishLine* finish = nullptr;
    SceneObject* finishLook = nullptr;
    LevelManager* level = nullptr;
    EnemyHolder* enemies = nullptr;
    int acceptedTaps = 0;

private:
    // Twenty slots in rows of five behind the leader.
    static std::vector<float> Formation() {
        std::vector<float> xs;
        for (int i = 0; i < 20; ++i) xs.push_back(float(i % 5 - 2) * 3);
        return xs;
    }

    // Gives the rider on `object` an animator whose triggers nothing consumes.
    static Charcter_OnBike& Rider(SceneObject& object) {
        auto controller = std::make_shared<engine::AnimatorController>("rider");
        for (const char* trigger : {Charcter_OnBike::kIdle, Charcter_OnBike::kHit, Charcter_OnBike::kDance,
                                    Charcter_OnBike::kLose, Charcter_OnBike::kSit, Charcter_OnBike::kRide})
            controller->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
        controller->AddParameter(Charcter_OnBike::kRun, engine::AnimatorParameterType::Bool);
        controller->AddParameter(Charcter_OnBike::kHitSpeed, engine::AnimatorParameterType::Float, 1);
        controller->AddState("Idle");
        Charcter_OnBike* rider = object.GetComponent<Charcter_OnBike>();
        if (!rider) rider = &object.AddComponent<Charcter_OnBike>();
        engine::Animator* animator = object.GetComponent<engine::Animator>();
        if (!animator) animator = &object.AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        rider->animator = animator;
        return *rider;
    }

    std::vector<engine::Ref<Charcter_OnBike>> riders_;
    std::vector<engine::Ref<Charcter_OnBike>> enemyRiders_;
    bool tapped_ = false;
};

}  // namespace gang_testing
