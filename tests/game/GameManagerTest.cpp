// The game state across scene loads: the stored level number, the caption, the publisher kit's reports,
// the share button, the interstitial button, the clip-length look-up and the find-or-create singleton.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "ads/MaxManager.h"
#include "game/GameManager.h"
#include "game/MSingleton.h"
#include "platform/Harness.h"
#include "support/services/FakeServices.h"
#include "platform/storage/Preferences.h"
#include "ui/UI_Manager.h"

namespace {

using engine::Preferences;

class GameManagerTest : public ::testing::Test {
protected:
    // Declared before the services, so the world is built first and the fakes are torn down before
    // it.
    testing_support::TestWorld world;
    engine::FakeServices services;

    // A screen flow with one level label, and a game manager; both awake at once.
    GameManager& Build() {
        engine::SceneObject& canvas = world.Create("canvas");
        label = &world.Create("levelLabel", canvas).AddComponent<engine::Label>();
        UI_Manager& ui = canvas.AddComponent<UI_Manager>();
        ui.levelNumberText = {label};
        // AddComponent runs the awake step at once, and that step reads the stored level. A test
        // that wants another level must therefore write levelSaveID before it calls Build.
        return world.Create("game").AddComponent<GameManager>();
    }

    // Null until Build runs; tests that create a manager by hand have no label.
    engine::Label* label = nullptr;
};

TEST_F(GameManagerTest, FirstLaunchStartsAtLevelOneAndCaptionsIt) {
    GameManager& game = Build();
    EXPECT_EQ(game.currentLevel, 1);
    EXPECT_EQ(GameManager::instance.get(), &game);
    // The level and the instance are known at awake, but the caption is written by the start step,
    // which needs a frame.
    world.Step();
    EXPECT_EQ(label->text(), "Level 1");
}

TEST_F(GameManagerTest, LevelCompletedStoresTheNextLevelAtOnceAndReportsAWin) {
    Preferences::SetInt("levelSaveID", 6);
    GameManager& game = Build();
    ASSERT_EQ(game.currentLevel, 6);
    game.LevelCompleted();
    // Stored (and flushed) even though the scene is not reloaded.
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 0), 7);
    EXPECT_EQ(game.currentLevel, 7);
    // The whole list is compared, so this also shows that building the manager reported nothing:
    // GameStarted comes from GetcurrentLevelNumber, which is not called here.
    EXPECT_EQ(services.publisherKit.Calls(), (std::vector<std::string>{"GameFinished(true, 0)"}));
}

// A win on the last level leaves the number where it is. One more would be stored outside the
// range that the next load accepts, and that load would have to correct and log it.
TEST_F(GameManagerTest, TheLevelNumberStopsAtTheLastLevel) {
    Preferences::SetInt("levelSaveID", GameManager::kLastLevel);
    GameManager& game = Build();
    game.LevelCompleted();
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 0), GameManager::kLastLevel);
}

TEST_F(GameManagerTest, AStoredLevelOutsideTheLevelsIsBroughtIntoRangeWithOneLogLine) {
    struct Case {
        int stored, played;
    };
    // The rows cover both ends of the range, one step past each, and the int extremes. 0 is raised
    // to 1 and 1000001 lowered to 1000000, while 1 and 1000000 themselves pass without a log line.
    for (const Case& c : {Case{-5, 1}, Case{0, 1}, Case{INT_MIN, 1}, Case{1, 1}, Case{1000000, 1000000},
                          Case{1000001, 1000000}, Case{INT_MAX, 1000000}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // Clears the level the previous row left in the store. The previous row's manager stays in
        // the world, so later ones are duplicates that log an error of their own; this is why the
        // exact line is counted below, not the number of lines.
        Preferences::ResetForTests();
        Preferences::SetInt("levelSaveID", c.stored);
        engine::LogCapture log;
        GameManager& game = world.Create("game").AddComponent<GameManager>();
        EXPECT_EQ(game.currentLevel, c.played);
        const std::string line = "preferences: the stored levelSaveID " + std::to_string(c.stored) +
                                 " is outside 1 to 1000000; using " + std::to_string(c.played);
        EXPECT_EQ(log.Count(line), c.stored == c.played ? 0 : 1);
        // The corrected level is kept: the next save stores it and a second read says nothing more.
        EXPECT_EQ(Preferences::GetInt("levelSaveID", 0, 1, GameManager::kLastLevel), c.played);
        EXPECT_EQ(log.Count(line), c.stored == c.played ? 0 : 1);
    }
}

TEST_F(GameManagerTest, RestartReloadsTheSceneAtTheSameLevelAndReportsNoWin) {
    Preferences::SetInt("levelSaveID", 4);
    world.engine().RegisterScene(0, "game", [] { engine::CreateObject("game").AddComponent<GameManager>(); });
    world.engine().LoadSceneNow(0);
    // A Ref and not a plain pointer, because the reload destroys this manager: the Ref then tests
    // false, where a pointer would dangle.
    engine::Ref<GameManager> first = GameManager::instance;
    ASSERT_TRUE(first);

    first->RestartScene(0);
    // The report is sent inside the call, before the load. Its first argument is false because
    // restarting is not a win, so the stored level stays 4.
    EXPECT_EQ(services.publisherKit.Calls(), (std::vector<std::string>{"GameFinished(false, 0)"}));
    world.Step();  // the load happens at the end of the frame

    GameManager* second = GameManager::instance.get();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first);  // a fresh scene, a fresh game manager
    EXPECT_EQ(second->currentLevel, 4);
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 0), 4);
}

TEST_F(GameManagerTest, AskingForTheLevelReportsThatLevelAsStarted) {
    Preferences::SetInt("levelSaveID", 3);
    GameManager& game = Build();
    // This getter has a side effect: each call may be heard by the publisher kit as a level start,
    // so it is no harmless way to read the number. Code that needs the level without a report
    // reads currentLevel.
    EXPECT_EQ(game.GetcurrentLevelNumber(), 3);
    EXPECT_EQ(services.publisherKit.Calls(), (std::vector<std::string>{"GameStarted(3)"}));
}

TEST_F(GameManagerTest, ADuplicateLogsAndCaptionsButNeverBecomesTheInstance) {
    GameManager& first = Build();
    world.Step();
    GameManager& duplicate = world.Create("game2").AddComponent<GameManager>();
    // The error comes from the duplicate's awake step, before a frame has run.
    EXPECT_EQ(world.log.Count("GameManager error"), 1);
    EXPECT_EQ(GameManager::instance.get(), &first);
    EXPECT_EQ(duplicate.currentLevel, 1);  // it still reads the level

    // Emptied so that the caption seen after the next frame can have come from nowhere but the
    // duplicate.
    label->SetText("");
    world.Step();  // the duplicate's own start step sets the caption again
    EXPECT_EQ(label->text(), "Level 1");
    EXPECT_EQ(GameManager::instance.get(), &first);
}

TEST_F(GameManagerTest, TheMainCameraFallsBackToTheEnginesMainCamera) {
    engine::SceneObject& cameraObject = world.Create("camera");
    cameraObject.SetTag("MainCamera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    // Build gives the manager no camera of its own, so the look-up has to go to the camera object
    // tagged MainCamera.
    GameManager& game = Build();
    EXPECT_EQ(game.GetMainCamera(), &camera);
}

TEST_F(GameManagerTest, ShareSendsTheGamesMessageWithTheStorePage) {
    GameManager& game = Build();
    game.storePageAddress = "https://example.org/vantorro";
    game.ShareBTN_Clicked();
    // The title and the message are fixed in the game; the third part is taken from
    // storePageAddress at the time of the click.
    EXPECT_EQ(services.shareSheet.Calls(),
              (std::vector<std::string>{"Share(Vantorro, Join Us .., https://example.org/vantorro)"}));
}

TEST_F(GameManagerTest, TheInterstitialButtonShowsAReadyAdAndSkipsOtherwise) {
    GameManager& game = Build();
    game.ShowInterAD();  // no ad manager in the scene: nothing happens
    MaxManager& ads = world.Create("ads").AddComponent<MaxManager>();
    ads.Android_Inter = "inter-1";

    // The fake has not been told that inter-1 is ready, so the button logs and returns without a
    // Show call. Readiness is kept by format and ad id, so both must match in SetReady below.
    game.ShowInterAD();
    EXPECT_TRUE(world.log.Contains("Inter.not ready..."));
    EXPECT_EQ(services.ads.Count("Show(Interstitial, inter-1)"), 0);

    services.ads.SetReady(engine::AdFormat::Interstitial, "inter-1", true);
    game.ShowInterAD();
    EXPECT_TRUE(world.log.Contains("Inter.Showing..."));
    EXPECT_EQ(services.ads.Count("Show(Interstitial, inter-1)"), 1);
}

TEST_F(GameManagerTest, ClipTimeIsTheFirstMatchingClipOverTheSpeedElseExactlyOne) {
    GameManager& game = Build();
    auto controller = std::make_shared<engine::AnimatorController>("rider");
    // Two clips share the name Hit: the first, 1.2 s long, must win over the one of 5 s.
    controller->AddClip("Idle", 2.0f).AddClip("Hit", 1.2f).AddClip("Hit", 5.0f);
    engine::Animator& animator = world.Create("rider").AddComponent<engine::Animator>();
    // The fallback is not divided by the speed: a division would give 0.5 here.
    EXPECT_FLOAT_EQ(game.GetAnimationClipTime(animator, "Hit", 2), 1);  // no controller yet
    animator.SetRuntimeAnimatorController(controller);

    struct Case {
        const char* clip;
        float speed;
        float expected;
    };
    // A found clip gives length over speed: 1.2 / 1.5 = 0.8 and 2 / 0.5 = 4. Names match by case,
    // so "hit" is not found, and a missing clip gives 1 at speed 0.25 as well as at 4.
    for (const Case& c : {Case{"Hit", 1, 1.2f}, Case{"Hit", 1.5f, 0.8f}, Case{"Idle", 0.5f, 4},
                          Case{"hit", 1, 1}, Case{"Missing", 0.25f, 1}, Case{"Missing", 4, 1}}) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.speed));
        EXPECT_FLOAT_EQ(game.GetAnimationClipTime(animator, c.clip, c.speed), c.expected);
    }
}

// A stand-in component on the singleton base.
class Registry : public MSingleton<Registry> {};

TEST_F(GameManagerTest, SingletonFindsOrCreatesOneInstanceAndForgetsItWithItsScene) {
    const size_t objectsBefore = world.engine().LiveObjectCount();
    Registry* created = Registry::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(world.engine().LiveObjectCount(), objectsBefore + 1);  // on a new empty scene object
    EXPECT_EQ(Registry::Instance(), created);
    EXPECT_EQ(world.engine().LiveObjectCount(), objectsBefore + 1);

    // Destruction takes effect with the frame, so the step must come before the next look-up; the
    // base then has no instance and searches the scene again.
    engine::Destroy(created->sceneObject());
    world.Step();
    // One placed in the scene is found rather than a new one made.
    Registry& placed = world.Create("registry").AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), &placed);
    Registry& later = world.Create("registry2").AddComponent<Registry>();
    // The awake step of this base overwrites the instance, unlike GameManager, whose first
    // instance stays. Code that keeps the pointer from an earlier Instance call may hold a
    // component that is no longer the current one.
    EXPECT_EQ(Registry::Instance(), &later);  // a later-awakened duplicate takes over; nothing destroyed
    world.Step();
    EXPECT_FALSE(placed.IsDestroyPending());
}

}  // namespace
