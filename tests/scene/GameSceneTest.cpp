// The game scene end to end, headless, through its real buttons: the level loads at the stored level
// with its layout and leader bike under the main menu; Start opens the base, whose countdown blows it up
// at 0 when the leader is still inside; out of the base the gang rides with its gate bikes and follows
// the finger; a level played by the autoplay from the menu ends on its win or loss screen, whose button
// loads the next level or the same one again, with the level number and the wallet kept.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneFixture.h"
#include "economy/CurrencyEvent.h"
#include "economy/CurrencyManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "game/GameTags.h"
#include "gang/Follower.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/Screen.h"
#include "platform/ui/Label.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
struct GameSceneTest : SceneFixture {};

std::string Caption() {
    const Label* label = UI_Manager::instance->levelNumberText.empty() ? nullptr : UI_Manager::instance->levelNumberText[0].get();
    return label ? label->text() : std::string();
}
}  // namespace

TEST_F(GameSceneTest, TheLevelLoadsAtTheStoredLevelWithItsLayoutAndLeaderBikeUnderTheMenu) {
    Load(4);
    world.Step();  // start steps: the slots, the layout, the leader bike
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->currentLevel, 4);
    LevelManager& level = *LevelManager::instance;
    const LevelLayoutSummary& layout = level.layoutSummary();
    EXPECT_EQ(layout.level, 4);
    EXPECT_EQ(layout.obstacleSlots, 11 + 6);
    EXPECT_EQ(layout.pickupSlots, layout.obstacleSlots);
    // Every obstacle slot holds a side obstacle, an aligned one or a gate; every pickup slot a bike spawn
    // point or cash.
    EXPECT_EQ(layout.sideObstacles + layout.alignedObstacles + layout.gates, layout.obstacleSlots);
    EXPECT_EQ(layout.bikeSpawnPoints + layout.cashPickups, layout.pickupSlots);

    PlayerController& gang = *level.playerController;
    EXPECT_EQ(gang.connectionsPoints.size(), 20u);
    ASSERT_EQ(gang.bikes.size(), 1u);
    EXPECT_TRUE(gang.connectionsPoints[0].currentBike == gang.bikes[0]);
    EXPECT_FALSE(gang.isPlaying);
    // The menu waits for Start: the HUD and the end screens are hidden, the caption names the level.
    EXPECT_TRUE(Shown(Ui().mainMenuHolder.get()));
    EXPECT_FALSE(Shown(Ui().inGameHolder.get()));
    EXPECT_FALSE(Shown(Ui().lossPanel.get()));
    EXPECT_FALSE(Shown(&Ui().winPanel->sceneObject()));
    EXPECT_EQ(Caption(), "Level 4");
    EXPECT_FALSE(level.isPlaying);

    // The bikes waiting on the track each carry a follower, and the row of them shows the whole crew, not
    // one avatar over and over.
    std::set<std::string> riders;
    size_t waiting = 0;
    for (SceneObject* bike : FindObjectsWithTag(GameTags::collectBike)) {
        ++waiting;
        const Bike* b = bike->GetComponent<Bike>();
        ASSERT_TRUE(b && b->charcter_OnBike) << bike->name();
        riders.insert(b->charcter_OnBike->sceneObject().name());
    }
    ASSERT_GE(waiting, 4u);
    EXPECT_GE(riders.size(), 3u);
}

// Start, then nothing: the countdown runs out with the leader inside, the base blows up, the level is
// lost, and every bike parked at the gate is removed.
TEST_F(GameSceneTest, ABaseLeftTooLateExplodesAndLosesTheLevel) {
    Load(2);
    ASSERT_TRUE(TapOn(Ui().mainMenuHolder.get()));
    ASSERT_TRUE(PlayUntil([] { return LevelManager::instance->isPlaying; }, 1));
    EXPECT_FALSE(Shown(Ui().mainMenuHolder.get()));
    EXPECT_TRUE(Shown(Ui().inGameHolder.get()));
    HomeArena_Manager& arena = *HomeArena_Manager::instance;
    ASSERT_TRUE(PlayUntil([&] { return LevelManager::instance->playerHomeController->isPlaying; }, 2));
    arena.SpawnFollower();
    arena.SpawnFollower();
    ASSERT_TRUE(PlayUntil([&] { return arena.bikesOnTheGate.size() == 2; }, 1));

    ASSERT_TRUE(PlayUntil([&] { return outcome.has_value(); }, 30));
    EXPECT_FALSE(outcome->won);
    EXPECT_EQ(outcome->cause, "baseExploded");
    EXPECT_EQ(outcome->gateBikes, 2);
    EXPECT_NEAR(outcome->homeSeconds, 25, 1.0);
    EXPECT_TRUE(Shown(Ui().lossPanel.get()));
    EXPECT_FALSE(Shown(arena.homeHolder.get()));
    EXPECT_FALSE(LevelManager::instance->playerHomeController->isPlaying);
    world.Step();
    EXPECT_TRUE(FindObjectsWithTag(GameTags::bikeOnGate).empty());
    EXPECT_TRUE(FindObjectsOfType<Follower>().empty());

    // Retry plays the same level again.
    ASSERT_TRUE(ContinueFromEndScreen());
    EXPECT_EQ(GameManager::instance->currentLevel, 2);
    EXPECT_TRUE(Shown(Ui().mainMenuHolder.get()));
}

TEST_F(GameSceneTest, OutOfTheBaseTheGangRidesWithItsGateBikesAndSteers) {
    Load(1);
    StartRide(3);
    PlayerController& gang = Gang();
    Charcter_OnBike* leader = gang.bikes[0]->charcter_OnBike.get();
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(leader->isGangLeader);
    EXPECT_TRUE(LevelManager::instance->isInGamePlay);
    // The base's offer of extra bikes goes with the base: bikes parked now would be left behind.
    EXPECT_FALSE(Shown(&Ui().extraBikes->sceneObject()));
    const float z0 = gang.transform().position().z;
    ASSERT_TRUE(PlayUntil([&] { return gang.bikesCount >= 4; }, 5));  // the three gate bikes joined
    EXPECT_EQ(gang.bikesCount, int(gang.bikes.size()));
    ASSERT_TRUE(PlayUntil([&] { return gang.transform().position().z > z0 + 20; }, 6));

    // A finger held at the right edge of the middle half steers the gang to its right bound.
    InputInjector::TouchDown(0, {float(Screen::width()) * 0.5f, 300});
    world.Step();
    InputInjector::TouchMove(0, {float(Screen::width()) * 0.75f, 300});
    world.StepSeconds(2);
    EXPECT_GT(gang.playerHolder->localPosition().x, 5);
    EXPECT_LE(gang.playerHolder->localPosition().x, gang.GetClampedDistance().y + 1e-3f);
    InputInjector::TouchUp(0);
    world.Step();
}

// The autoplay presses Start, walks the base out through its door, rides, and the level ends on a
// screen; its button loads the next level after a win and the same level after a loss, and the level
// number and the wallet survive the reload.
TEST_F(GameSceneTest, ALevelPlayedFromTheMenuEndsOnAScreenWhoseButtonLoadsTheNextOne) {
    Load(1, 11);
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 120);
    ASSERT_TRUE(PlayUntil([&] { return LevelManager::instance->isInGamePlay || outcome.has_value(); }, 40, true))
        << "the autoplay never left the base";
    ASSERT_TRUE(outcome.has_value() || PlayUntil([&] { return outcome.has_value(); }, 120, true));
    EXPECT_GT(outcome->homeSeconds, 0.5);
    const int64_t coins = CurrencyManager::instance()->Currency().coins;
    EXPECT_GE(coins, 120);

    ASSERT_TRUE(PlayUntil([&] { return GameManager::instance->currentLevel != 1 || Shown(Ui().mainMenuHolder.get()); },
                          20, true));
    ASSERT_TRUE(PlayUntil([&] { return Shown(Ui().mainMenuHolder.get()); }, 5));
    const int expected = outcome->won ? 2 : 1;
    EXPECT_EQ(GameManager::instance->currentLevel, expected);
    EXPECT_TRUE(PlayUntil([&] { return Caption() == "Level " + std::to_string(expected); }, 1)) << Caption();
    EXPECT_GE(CurrencyManager::instance()->Currency().coins, coins);  // the win screen pays on leaving
}
