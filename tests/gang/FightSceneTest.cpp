// The finish in the whole game scene, headless: the run started as the player starts it, the track's
// obstacles, hazards and gates cleared so the gang rides straight through, the gang sized by direct joins,
// and the finger tapping the duel. Level 1's enemy gang has five riders: eight bikes win the fight and ride
// to the multiplier points, two lose it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../platform/Harness.h"
#include "app/common/GameLoop.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "hazards/EnemyHolder.h"
#include "hazards/FinishLine.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/storage/Preferences.h"
#include "scene/RunStarter.h"
#include "support/services/FakeServices.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

using namespace engine;

namespace {

struct FightInTheScene {
    explicit FightInTheScene(int bikes) {
        Preferences::SetInt("levelSaveID", 1);
        app::GameOptions options;
        options.seeded = true;
        options.seed = 3;
        options.quietLog = true;
        game.Start(options, nullptr, nullptr);
        world.Step(2);  // start steps, then the leader's slot is written
        gang = LevelManager::instance->playerController.get();
        RunStarter* starter = FindObjectOfType<RunStarter>();
        started = starter && starter->StartRun() && StepUntil([&] { return gang->isPlaying; }, 10);
        if (!started) return;
        // Nothing on the track may knock a bike out or add one.
        for (const std::string* tag : {&GameTags::obstacle, &GameTags::movingEnemy, &GameTags::gangGate,
                                       &GameTags::multiplier, &GameTags::collectBike, &GameTags::enemy})
            for (SceneObject* o : FindObjectsWithTag(*tag))
                if (o->transform().position().z < 400) Destroy(*o);
        // The gate bikes already joined; the gang is brought to its size by direct joins, or cut down to it.
        const Prefab& collect = LevelManager::instance->gameData->MotorCollects[0];
        while (int(gang->bikes.size()) < bikes) {
            Bike* bike = InstantiateAs<Bike>(collect, gang->transform().position(), kIdentityQuat);
            if (!bike) break;
            bike->sceneObject().SetTag(GameTags::bike);
            gang->AddCollectableCharcter(*bike);
        }
        if (int(gang->bikes.size()) > bikes) gang->RemoveAmountOfBikes(int(gang->bikes.size()) - bikes);
        world.Step();
    }

    bool StepUntil(const std::function<bool()>& done, float seconds) { return world.StepUntil(done, seconds); }
    // Taps the duel whenever it takes a tap, until a screen ends the level.
    bool FightUntilAScreenShows() {
        return StepUntil([&] {
            if (gang->startfight && !gang->stopFightHit)
                InputInjector::Tap({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f});
            return Won() || Lost();
        }, 60);
    }
    bool Won() const { return UI_Manager::instance->winPanel->sceneObject().activeSelf(); }
    bool Lost() const { return UI_Manager::instance->lossPanel->activeSelf(); }

    testing_support::TestWorld world;
    FakeServices services;
    app::GameLoop game;
    PlayerController* gang = nullptr;
    bool started = false;
};

TEST(FightInTheScene, EightBikesReachTheEndLineBeatLevelOnesGangAndRideToTheMultiplierPoints) {
    FightInTheScene scene(8);
    ASSERT_TRUE(scene.started);
    ASSERT_EQ(scene.gang->bikesCount, 8);
    PlayerController& gang = *scene.gang;
    EnemyHolder& enemies = *LevelManager::instance->enemyHolder;
    ASSERT_EQ(enemies.bikes.size(), 5u);  // level 1 adds no copy to the designer's five

    ASSERT_TRUE(scene.StepUntil([&] { return gang.endLineArea; }, 60));
    EXPECT_FALSE(gang.isPlaying);
    EXPECT_TRUE(enemies.sceneObject().activeInHierarchy());  // riding in to the finish line
    ASSERT_TRUE(scene.StepUntil([&] { return !gang.endLineArea; }, 20));  // the gangs touch
    EXPECT_GT(gang.transform().position().z, 380);

    ASSERT_TRUE(scene.FightUntilAScreenShows());
    ASSERT_TRUE(scene.Won());
    EXPECT_FALSE(scene.Lost());
    EXPECT_TRUE(gang.stopUpdate);
    FinishLine& line = *LevelManager::instance->finishLine;
    EXPECT_TRUE(line.lineHolder->activeSelf());
    // Of the seven followers four fall in the pairs; the other three ride as one row to the first point.
    int atTheFirstPoint = 0;
    for (const Ref<Bike>& bike : gang.bikes) {
        const Charcter_OnBike* rider = bike ? bike->charcter_OnBike.get() : nullptr;
        if (rider && !rider->isGangLeader &&
            std::abs(rider->transform().position().z - line.endPlusPoints[0]->position().z) < 0.5f)
            ++atTheFirstPoint;
    }
    EXPECT_EQ(atTheFirstPoint, 3);
    EXPECT_EQ(scene.services.publisherKit.Calls().back(), "GameFinished(true, 0)");
}

TEST(FightInTheScene, TwoBikesAgainstLevelOnesGangLoseTheFight) {
    FightInTheScene scene(2);
    ASSERT_TRUE(scene.started);
    ASSERT_EQ(scene.gang->bikesCount, 2);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.gang->endLineArea; }, 60));
    ASSERT_TRUE(scene.FightUntilAScreenShows());
    EXPECT_TRUE(scene.Lost());
    EXPECT_FALSE(scene.Won());
    EXPECT_FALSE(scene.gang->startfight);  // no duel in a lost fight
}

}  // namespace
