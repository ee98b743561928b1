#pragma once
// A small base for the home phase's tests: the gang (its controller, a dynamic body with a capsule and the
// home controller on its root, the leader bike handed over as the level start does), the level manager
// (its layout switched off) with a waiting-bike template, the base's manager with a walled yard, one item
// area, a gate, a two-wing door, an exit and a pre-broken copy, the screen flow's countdown, loss screen
// and joystick, the camera rig with its menu and home cameras, the audio manager with the base's sounds,
// and a recording vibrator.
#include <string>
#include <vector>

#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "camera/CameraRig.h"
#include "economy/ShopManager.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/GangFixture.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/fracture/Fracture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "support/services/FakeServices.h"
#include "ui/UI_Manager.h"

namespace home_testing {

using engine::SceneObject;
using engine::Vec3;

// An item template: a trigger ball tagged `tag`.
inline engine::Prefab ItemTemplate(const std::string& name, const std::string& tag) {
    return engine::Prefab(name, [tag](SceneObject& root) {
        root.SetTag(tag);
        auto& ball = root.AddComponent<engine::SphereCollider>();
        ball.isTrigger = true;
    });
}

inline engine::Prefab WaitingBikeTemplate(const std::string& name) {
    return engine::Prefab(name, [](SceneObject& root) { root.AddComponent<Bike>(); });
}

class HomeScene : public gang_testing::GangScene {
public:
    static constexpr Vec3 kParking{0, 0, 9};

    HomeScene() {
        Vibration::canVibrate = true;  // a switch of the whole app: an earlier test may have left it off
        engine::Audio::Install(nullptr);
        engine::InstallPhysics();

        level = &world.Create("Level").AddComponent<LevelManager>();
        level->SetEnabled(false);  // its own start step would lay out a whole track
        level->playerController = gang;
        level->gameData = std::make_shared<PlayerData>();
        level->gameData->MotorCollects = {WaitingBikeTemplate("Waiting bike")};
        ShopManager& shop = world.Create("Shop").AddComponent<ShopManager>();
        auto motors = std::make_shared<ShopData>();
        motors->items = {ShopItem{.equiped = true}};
        shop.shops = {Shop{.shopSaveKey = "motor", .shopData = motors}};

        BuildScreens();
        BuildRig();
        BuildAudio();
        BuildBase();
        BuildHomeController();

        leader = &AddLeaderBike();
        home->SetPlayerBike(*leader);
        world.Step(2);  // start steps, then the formation is ready
    }
    ~HomeScene() { engine::Joystick::SetKeyAxis({0, 0}); }

    // Start pressed, and waits until the leader may be steered.
    bool StartThePhase() {
        level->StartGame();
        return StepUntil([this] { return home->isPlaying; });
    }
    void Push(engine::Vec2 axis) { engine::Joystick::SetKeyAxis(axis); }
    // The leader walks into an object carrying a collider.
    void Touch(SceneObject& object) { home->OnTriggerEnter(*object.GetComponent<engine::Collider>()); }
    SceneObject& Item(const std::string& tag) {
        SceneObject* item = engine::Instantiate(ItemTemplate("Item", tag), &base->transform());
        return *item;
    }
    Charcter_OnBike& Rider() const { return *home->charcter_OnBike; }
    float RiderScale() const { return Rider().transform().localScale().x; }
    float BikeScale() const { return leader->transform().localScale().x; }
    int ItemCount() const { return base->transform().childCount() - baseOwnChildren; }
    std::string TimerShown() const { return timer->activeSelf() ? timerText->text() : "hidden"; }
    std::string LastVoice() const { return voice->clip.name(); }
    bool Exploded() const { return debris->exploded(); }
    const std::vector<std::string>& Buzzes() const { return services.vibrator.Calls(); }

    engine::FakeServices services;
    LevelManager* level = nullptr;
    UI_Manager* screens = nullptr;
    SceneObject* timer = nullptr;
    engine::Label* timerText = nullptr;
    SceneObject* lossPanel = nullptr;
    engine::Joystick* stick = nullptr;
    CameraRig* rig = nullptr;
    engine::VirtualCamera* menuCam = nullptr;
    engine::VirtualCamera* homeCam = nullptr;
    AudioManagerMain* audio = nullptr;
    engine::AudioSource* voice = nullptr;
    HomeArena_Manager* base = nullptr;
    int baseOwnChildren = 0;
    SceneObject* baseHolder = nullptr;  // the whole base (the gang's own `holder` holds its bikes)
    SceneObject* ground = nullptr;
    SceneObject* cracked = nullptr;
    engine::Fracture* debris = nullptr;
    SceneObject* door1 = nullptr;
    SceneObject* door2 = nullptr;
    engine::BoxCollider* doorBlocker = nullptr;
    engine::BoxCollider* exit = nullptr;
    engine::BoxCollider* area = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    PlayerHomeController* home = nullptr;
    engine::ParticleSystem* green = nullptr;
    engine::ParticleSystem* red = nullptr;
    Bike* leader = nullptr;

private:
    void BuildScreens() {
        SceneObject& ui = world.Create("UI");
        screens = &ui.AddComponent<UI_Manager>();
        lossPanel = &world.Create("Loss panel", ui);
        lossPanel->SetActive(false);
        screens->lossPanel = lossPanel;
        stick = &world.Create("Joystick", ui).AddComponent<engine::Joystick>();
        screens->joyStick = stick;
        timer = &world.Create("Timer", ui);
        timer->SetActive(false);
        screens->timer = timer;
        timerText = &world.Create("Seconds", *timer).AddComponent<engine::Label>();
        screens->timerText = timerText;
        screens->timerFillImage = &world.Create("Fill", *timer).AddComponent<engine::Image>();
        SceneObject& meter = world.Create("Power meter", ui);
        screens->powerSliderImage = &world.Create("Fill", meter).AddComponent<engine::Image>();
    }

    void BuildRig() {
        rig = &world.Create("Camera rig").AddComponent<CameraRig>();
        menuCam = &world.Create("Menu camera").AddComponent<engine::VirtualCamera>();
        homeCam = &world.Create("Home camera").AddComponent<engine::VirtualCamera>();
        homeCam->sceneObject().SetActive(false);
        homeCam->follow = homeCam->lookAt = &gangObject->transform();
        rig->mainMenuCam = menuCam;
        rig->homeCam = homeCam;
    }

    void BuildAudio() {
        SceneObject& audioObject = world.Create("Audio");
        audioObject.SetActive(false);  // the tables are filled before its awake step, as a scene does
        audio = &audioObject.AddComponent<AudioManagerMain>();
        voice = &audioObject.AddComponent<engine::AudioSource>();
        for (const std::string* name : {&GameTags::FloorCrackSFX, &GameTags::GateOpenSFX, &GameTags::PowerUpSFX})
            audio->singleClips.push_back({engine::AudioClip::FromFloat(*name, std::vector<float>(800, 0.1f), 1, 8000), *name});
        for (const std::string* name : {&GameTags::EngineStartSFX, &GameTags::MotorSFX})
            audio->soundClips.push_back({engine::AudioClip::FromFloat(*name, std::vector<float>(8000, 0.1f), 1, 8000), *name, 1, {}});
        audio->effectsSource = voice;
        audioObject.SetActive(true);
    }

    // A yard from x -10 to 10 and z -10 to 6 with its door at z 6; the exit and the gate lie beyond it.
    void BuildBase() {
        SceneObject& arena = world.Create("Home arena");
        base = &arena.AddComponent<HomeArena_Manager>();
        baseHolder = &world.Create("Base", arena);
        ground = &world.Create("Floor", *baseHolder);
        cracked = &world.Create("Cracked floor", *baseHolder);
        cracked->SetActive(false);
        auto wall = [this](const char* name, Vec3 at, Vec3 size, bool trigger = false) {
            SceneObject& object = world.Create(name, *baseHolder);
            object.transform().SetPosition(at);
            auto& box = object.AddComponent<engine::BoxCollider>();
            box.size = size;
            box.isTrigger = trigger;
            return &box;
        };
        wall("Back wall", {0, 1, -10.5f}, {22, 2, 1});
        wall("Left wall", {-10.5f, 1, -2}, {1, 2, 18});
        wall("Right wall", {10.5f, 1, -2}, {1, 2, 18});
        door1 = &world.Create("Door left", *baseHolder);
        door1->transform().SetPosition({-2, 0, 6.5f});
        door2 = &world.Create("Door right", *baseHolder);
        door2->transform().SetPosition({2, 0, 6.5f});
        doorBlocker = wall("Door", {0, 1, 6.5f}, {22, 2, 1});
        exit = wall("Exit", {0, 1, kParking.z + 0.5f}, {4, 2, 1}, true);
        exit->sceneObject().SetTag(GameTags::exitArea);
        exit->SetEnabled(false);
        area = wall("Item area", {0, 0, -2}, {16, 1, 12});
        area->SetEnabled(false);
        engine::BoxCollider* gate = wall("Gate", {-7, 0, 11}, {4, 1, 2});
        gate->SetEnabled(false);

        SceneObject& broken = world.Create("Debris", arena);
        for (int i = 0; i < 3; ++i) world.Create("Piece", broken).transform().SetLocalPosition({float(i), 1, 0});
        debris = &broken.AddComponent<engine::Fracture>();
        broken.SetActive(false);

        base->homeHolder = baseHolder;
        base->homeGround = ground;
        base->homeSemiDestroyGround = cracked;
        base->homeDestroyHolder = debris;
        base->colliders = {area};
        base->bikesPosition = gate;
        base->attachblePrefabs = {ItemTemplate("Good item", GameTags::collectables)};
        base->door1 = door1;
        base->door2 = door2;
        base->doorCollider = doorBlocker;
        base->startGameCollider = exit;
        baseOwnChildren = arena.transform().childCount();
    }

    void BuildHomeController() {
        body = &gangObject->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        capsule = &gangObject->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->height = 4;
        home = &gangObject->AddComponent<PlayerHomeController>();
        home->rb = body;
        home->playerController = gang;
        home->joystickController = stick;
        home->speed = 300;
        home->parkingSpot = kParking;
        green = &world.Create("Green", *gangObject).AddComponent<engine::ParticleSystem>();
        red = &world.Create("Red", *gangObject).AddComponent<engine::ParticleSystem>();
        green->playOnAwake = red->playOnAwake = false;
        home->greenParticles = green;
        home->redParticles = red;
        level->playerHomeController = home;
    }
};

}  // namespace home_testing
