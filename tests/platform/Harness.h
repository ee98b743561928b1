#pragma once
// A test world in a few lines: a fresh engine, a seeded random generator, a captured log, and frame
// stepping at a fixed delta.
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveKit.h"

namespace testing_support {

class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(uint64_t seed = 1) {
        engine::Engine::Reset();
        engine::Random::Seed(seed);
        engine::Random::ClearScript();
        engine::Random::Looks().ClearScript();
        // Saves stay in memory: a test never writes into the player's data directory.
        engine::Preferences::ResetForTests();
        engine::SaveKit::ResetForTests();
        engine::Services::ResetAll();
        engine::NavigationWorld::Clear();
        engine::Input::Reset();
    }
    ~TestWorld() {
        engine::Engine::Reset();
        engine::Random::ClearScript();
        engine::Random::Looks().ClearScript();
    }

    engine::SceneObject& Create(std::string name, engine::Transform* parent = nullptr) {
        return engine::CreateObject(std::move(name), parent);
    }
    engine::SceneObject& Create(std::string name, engine::SceneObject& parent) {
        return engine::CreateObject(std::move(name), &parent.transform());
    }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Tick(dt);
    }
    // Steps whole frames of `dt` until at least `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = kFrame) {
        int frames = int(seconds / dt + 0.5f);
        Step(frames, dt);
    }

    // Waits for a state instead of a number of frames: steps frame by frame until `done` holds, for at
    // most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
        for (float waited = 0; waited <= seconds; waited += kFrame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    engine::Engine& engine() { return engine::Engine::Get(); }
    engine::LogCapture log;
};

}  // namespace testing_support
