// A level plays from its seed and the player's touches alone, never from what its looks are made of: the
// game scene built with extra decorations (empty objects ahead of everything, so every object after them
// sits in another slot with another creation index; bobbing children with a random mesh from a table under
// each ground) autoplays to the same level ends as the plain scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/Harness.h"
#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "app/common/LevelOutcome.h"
#include "effects/SinWaveMovment.h"
#include "game/GameManager.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/storage/Preferences.h"
#include "scene/GameScene.h"
#include "scenery/RandomMesh.h"

using namespace engine;

namespace {

constexpr int kLevels = 2;  // the second comes after a scene reload
constexpr float kSecondsPerLevel = 240;  // far more than a level with its menus and end screen takes

// The game scene's steps with `count` empty objects ahead of them and, once built, `count` bobbing children
// under each ground, each picking a mesh from a table of `count`.
Engine::SceneSteps Decorated(int count) {
    Engine::SceneSteps steps = scene::GameSceneSteps();
    steps.insert(steps.begin(), [count] {
        for (int i = 0; i < count; ++i) CreateObject("Decoration");
    });
    steps.push_back([count] {
        std::vector<SceneObject*> grounds;
        for (SceneObject* o : Engine::Get().objects())
            if (o->name() == "Ground") grounds.push_back(o);
        for (SceneObject* ground : grounds)
            for (int i = 0; i < count; ++i) {
                SceneObject& bob = CreateObject("Bobbing decoration", &ground->transform());
                bob.AddComponent<SinWaveMovment>().magnitude = 0.01f;
                bob.AddComponent<RandomMesh>().meshes.assign(size_t(count), MeshLibrary::kPlane);
            }
    });
    return steps;
}

// The level ends of `kLevels` autoplayed levels from level 2, as the simulator prints them.
std::vector<std::string> PlayLevels(int decorations, uint64_t seed) {
    testing_support::TestWorld world;
    Preferences::SetInt(GameManager::levelSaveID, 2);
    app::GameOptions options;
    options.seeded = true;
    options.seed = seed;
    options.quietLog = true;
    app::GameLoop game;
    EXPECT_TRUE(game.StartSystems(options, nullptr, nullptr));
    Engine::Get().RegisterSteppedScene(0, "Game", [decorations] { return Decorated(decorations); });
    game.LoadStartScene();
    app::Autoplay pilot;
    app::LevelOutcomeReader reader;
    std::vector<std::string> ends;
    for (int f = 0; f < int(kLevels * kSecondsPerLevel / testing_support::TestWorld::kFrame); ++f) {
        pilot.Drive();
        world.Step();
        if (const app::LevelOutcome* end = reader.Observe()) ends.push_back(app::ToJson(*end));
        if (int(ends.size()) == kLevels) break;
    }
    EXPECT_EQ(int(ends.size()), kLevels) << "the autoplay did not finish its levels";
    return ends;
}

TEST(LooksSceneTest, DecorationsLeaveEveryLevelAsItPlays) {
    const std::vector<std::string> plain = PlayLevels(0, 3);
    EXPECT_EQ(PlayLevels(27, 3), plain);
}

}  // namespace
