#pragma once
// The gang on a stretch of track, for the contact tests: a seated leader with `followers` more bikes in
// their slots, the level (its own start step off) with the waiting-bike template and a little cash, the
// pool with one clone per effect id, the audio manager with the voice-overs the gang plays, and recording
// services. Contacts are delivered the way the physics step delivers them: the bike's trigger entry with
// the other object's collider.
#include <memory>
#include <string>

#include "GangFixture.h"
#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "effects/MyObjectPool.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "hazards/Gate.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "support/services/FakeServices.h"

namespace gang_testing {

class TrackScene : public GangScene {
public:
    explicit TrackScene(int followers = 3) : GangScene({0, -3, 3, -6, 6, 0}) {
        Vibration::canVibrate = true;  // a switch of the whole app: an earlier test may have left it off
        engine::Audio::Install(nullptr);

        level = &world.Create("Level").AddComponent<LevelManager>();
        level->SetEnabled(false);  // its own start step would lay out a whole track
        level->gameData = std::make_shared<PlayerData>();
        level->gameData->MotorCollects = {engine::Prefab("Waiting", [](engine::SceneObject& root) {
            root.SetTag(GameTags::collectBike);
            root.AddComponent<Bike>().charcter_OnBike =
                &engine::CreateObject("Rider", &root.transform()).AddComponent<Charcter_OnBike>();
        })};

        pool = &world.Create("Pool").AddComponent<MyObjectPool>();
        pool->makeBoolsAuto = false;
        for (int id = 0; id < 4; ++id)
            pool->pools.push_back(Pool{id, engine::Prefab("Effect " + std::to_string(id), nullptr), 1});
        pool->MakePoolsCall();

        engine::SceneObject& audioObject = world.Create("Audio");
        audioObject.SetActive(false);  // the tables are filled before its awake step, as a scene does
        audio = &audioObject.AddComponent<AudioManagerMain>();
        voice = &audioObject.AddComponent<engine::AudioSource>();
        for (const std::string* name : {&GameTags::DieGangSFX, &GameTags::PowerUpSFX})
            audio->singleClips.push_back({engine::AudioClip::FromFloat(*name, std::vector<float>(800, 0.1f), 1, 8000), *name});
        audio->effectsSource = voice;
        audioObject.SetActive(true);

        leader = &AddLeaderBike();
        world.Step(2);  // start steps, then the leader is seated in slot 0
        for (int i = 0; i < followers; ++i) {
            Bike& bike = MakeBike({0, 0, 10});
            bike.sceneObject().SetTag(GameTags::bike);
            gang->AddCollectableCharcter(bike);
        }
        gang->isPlaying = true;  // riding (the start of the run has its own tests)
        world.StepSeconds(0.6f);  // glided into their slots
    }

    // Something tagged `tag` with a trigger volume (and a gate value, when given) that `bike` rides into.
    engine::SceneObject& Touch(Bike& bike, const std::string& tag, const float* gateValue = nullptr,
                               const engine::Vec3& at = {0, 0, 20}) {
        engine::SceneObject& other = Thing(tag, gateValue, at);
        bike.OnTriggerEnter(*other.GetComponent<engine::BoxCollider>());
        return other;
    }
    engine::SceneObject& TouchGate(Bike& bike, const std::string& tag, float value, const engine::Vec3& at = {0, 0, 20}) {
        return Touch(bike, tag, &value, at);
    }
    engine::SceneObject& Thing(const std::string& tag, const float* gateValue = nullptr, const engine::Vec3& at = {0, 0, 20}) {
        engine::SceneObject& other = world.Create(tag);
        other.SetTag(tag);
        other.transform().SetPosition(at);
        other.AddComponent<engine::BoxCollider>().isTrigger = true;
        if (gateValue) other.AddComponent<Gate>().value = *gateValue;
        return other;
    }

    Bike* Slot(size_t i) const { return gang->connectionsPoints[i].currentBike.get(); }
    Bike* Follower(size_t i) const { return gang->bikes[i + 1].get(); }
    // The pooled effect of `id` is showing (each pool holds one clone).
    const engine::SceneObject* Effect(int id) const {
        const engine::SceneObject* effect = pool->poolDictionary.at(id)[0].object.get();
        return effect && effect->activeSelf() ? effect : nullptr;
    }
    const std::vector<std::string>& Buzzes() const { return services.vibrator.Calls(); }
    const std::vector<std::string>& Reports() const { return services.publisherKit.Calls(); }

    engine::FakeServices services;
    LevelManager* level = nullptr;
    MyObjectPool* pool = nullptr;
    AudioManagerMain* audio = nullptr;
    engine::AudioSource* voice = nullptr;
    Bike* leader = nullptr;
};

}  // namespace gang_testing
