// The level's outcome: the coin reward of a win and its bounds, the prize step that fills the bar in
// tenths and starts again after ten wins, the level's cash kept within its range while the wallet hears
// every full value, and the run camera's shake that overlapping hits extend.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "economy/CurrencyEvent.h"
#include "economy/CurrencyManager.h"
#include "game/LevelManager.h"
#include "platform/EventBus.h"
#include "platform/Harness.h"
#include "platform/Time.h"
#include "platform/camera/VirtualCamera.h"
#include "support/services/FakeServices.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

using engine::SceneObject;

namespace {

// Every currency event, as "type method amount".
struct CurrencyLog : engine::EventListener<CurrencyEvent> {
    CurrencyLog() { engine::EventBus<CurrencyEvent>::Register(this); }
    ~CurrencyLog() override { engine::EventBus<CurrencyEvent>::Unregister(this); }
    void OnEvent(const CurrencyEvent& e) override {
        lines.push_back(std::to_string(int(e.currencyType)) + " " + std::to_string(int(e.currencyMethod)) + " " +
                        std::to_string(e.currency));
    }
    std::vector<std::string> lines;
};

// The level manager (its start step, which lays out a whole track, switched off) with the screen flow and
// its win panel.
struct OutcomeScene {
    explicit OutcomeScene(int storedPrizeStep = -1) {
        if (storedPrizeStep >= 0) engine::Preferences::SetInt("prizeLevelSaveID", storedPrizeStep);
        SceneObject& ui = world.Create("UI");
        screens = &ui.AddComponent<UI_Manager>();
        SceneObject& panel = world.Create("Win panel", ui);
        overlay = &panel.AddComponent<WinPanel>();
        overlay->defaultWinText = &world.Create("Reward", panel).AddComponent<engine::Label>();
        overlay->percentageText = &world.Create("Prize", panel).AddComponent<engine::Label>();
        overlay->fillImage = &world.Create("Fill", panel).AddComponent<engine::Image>();
        panel.SetActive(false);
        screens->winPanel = overlay;

        level = &world.Create("Level").AddComponent<LevelManager>();
        level->SetEnabled(false);
    }

    bool StepUntil(const std::function<bool()>& done) { return world.StepUntil(done); }
    bool WinShown() const { return overlay->sceneObject().activeSelf(); }
    // Reports a won fight and waits for the win screen; the reward shown.
    int Win(int bikes, int rows) {
        level->LevelCompleted(bikes, rows);
        EXPECT_TRUE(StepUntil([this] { return WinShown(); }));
        return overlay->initialValue;
    }

    testing_support::TestWorld world;
    engine::FakeServices services;
    UI_Manager* screens = nullptr;
    WinPanel* overlay = nullptr;
    LevelManager* level = nullptr;
};

TEST(LevelOutcome, TheRewardIsThreeToSevenTimesBikesAndRowsWithZeroCountingAsOne) {
    struct Case {
        int bikes, rows;
        float draw;  // the fraction the factor's draw takes: 0 gives 3, 1 gives 7
        int reward;
    };
    for (const Case& c : {Case{0, 0, 0, 3}, Case{0, 0, 1, 7}, Case{0, 5, 0, 15}, Case{12, 0, 1, 84},
                          Case{12, 5, 0, 180}, Case{12, 5, 1, 420}, Case{12, 5, 0.5f, 300},
                          Case{1, 1, 0.3f, 4}, Case{3, 1, 0.99f, 20}}) {
        SCOPED_TRACE(std::to_string(c.bikes) + " bikes, " + std::to_string(c.rows) + " rows, draw " +
                     std::to_string(c.draw));
        OutcomeScene scene;
        engine::Random::Script({c.draw});
        EXPECT_EQ(scene.Win(c.bikes, c.rows), c.reward);
        EXPECT_EQ(engine::Random::ScriptRemaining(), 0u);  // one draw per win
    }
}

TEST(LevelOutcome, UnscriptedRewardsStayWithinTheirBounds) {
    OutcomeScene scene;
    for (int i = 0; i < 20; ++i) {
        const int low = scene.Win(0, 0);
        EXPECT_GE(low, 3);
        EXPECT_LE(low, 7);
        scene.overlay->sceneObject().SetActive(false);
        const int high = scene.Win(12, 5);
        EXPECT_GE(high, 180);
        EXPECT_LE(high, 420);
        scene.overlay->sceneObject().SetActive(false);
    }
}

TEST(LevelOutcome, TheWinScreenOpensThreeSecondsAfterTheWinAndTheCashBecomesCoinsAtOnce) {
    OutcomeScene scene;
    CurrencyLog log;
    scene.level->CashCollected(10);
    scene.level->CashCollected(10);
    log.lines.clear();
    const float won = engine::Time::time();
    scene.level->LevelCompleted(4, 2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 0 20"}));  // Coins, Add, the level's cash
    EXPECT_EQ(CurrencyManager::instance()->Currency().coins, 20);
    EXPECT_EQ(scene.services.publisherKit.Calls(), (std::vector<std::string>{"GameFinished(true, 0)"}));

    ASSERT_TRUE(scene.StepUntil([&] { return scene.WinShown(); }));
    EXPECT_NEAR(engine::Time::time() - won, 3.0f, 2 * scene.world.kFrame);
    // The screen flow's own report when the win screen shows.
    EXPECT_EQ(scene.services.publisherKit.Calls(),
              (std::vector<std::string>{"GameFinished(true, 0)", "GameFinished(true, 0)"}));
}

TEST(LevelOutcome, ThePrizeStepFillsTheBarInTenthsAndStartsAgainAfterTheTenthWin) {
    struct Case {
        int stored;  // -1: nothing stored
        float previous, target;
        const char* percent;
        int storedAfter;
    };
    for (const Case& c : {Case{-1, 0.0f, 0.1f, "10%", 1}, Case{0, 0.0f, 0.1f, "10%", 1},
                          Case{4, 0.4f, 0.5f, "50%", 5}, Case{8, 0.8f, 0.9f, "90%", 9},
                          Case{9, 0.9f, 1.0f, "100%", 0}}) {
        SCOPED_TRACE("stored step " + std::to_string(c.stored));
        OutcomeScene scene(c.stored);
        EXPECT_EQ(scene.level->currentPrizeLevel, c.stored < 0 ? 0 : c.stored);
        scene.Win(3, 1);
        // The bar starts at the progress before this win and ends at the new one.
        EXPECT_FLOAT_EQ(scene.overlay->fillImage->fillAmount, c.previous);
        EXPECT_EQ(scene.level->currentPrizeLevel, c.storedAfter);
        EXPECT_EQ(engine::Preferences::GetInt("prizeLevelSaveID", -1), c.storedAfter);
        EXPECT_TRUE(scene.StepUntil([&] { return scene.overlay->percentageText->text() == c.percent; }));
        EXPECT_TRUE(scene.StepUntil([&] { return scene.overlay->fillImage->fillAmount == c.target; }));
    }
}

TEST(LevelOutcome, AfterAFullBarTheNextWinStartsFromEmpty) {
    OutcomeScene scene(9);
    scene.Win(1, 1);
    EXPECT_TRUE(scene.StepUntil([&] { return scene.overlay->percentageText->text() == "100%"; }));
    scene.overlay->sceneObject().SetActive(false);
    scene.Win(1, 1);
    EXPECT_FLOAT_EQ(scene.overlay->fillImage->fillAmount, 0.0f);
    EXPECT_TRUE(scene.StepUntil([&] { return scene.overlay->percentageText->text() == "10%"; }));
    EXPECT_EQ(engine::Preferences::GetInt("prizeLevelSaveID", -1), 1);
}

TEST(LevelOutcome, TheLevelsCashStaysWithinItsRangeWhileTheWalletHearsEveryFullValue) {
    OutcomeScene scene;
    CurrencyLog log;
    for (int i = 0; i < 3; ++i) scene.level->CashCollected(10);
    scene.level->CashCollected(-50);
    EXPECT_EQ(scene.level->inGameCollectedCoins, 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"2 0 10", "2 0 10", "2 0 10", "2 1 50"}));  // InGame Add / Sub
    EXPECT_EQ(CurrencyManager::instance()->Currency().InGame, 0);

    log.lines.clear();
    scene.level->CashCollected(0);  // a coin gate of 0 sends nothing
    EXPECT_TRUE(log.lines.empty());

    scene.level->inGameCollectedCoins = INT_MAX - 5;
    scene.level->CashCollected(10);
    EXPECT_EQ(scene.level->inGameCollectedCoins, INT_MAX);
    scene.level->CashCollected(INT_MIN);  // the full size of the most negative value reaches the wallet
    EXPECT_EQ(scene.level->inGameCollectedCoins, 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"2 0 10", "2 1 2147483648"}));
}

// The run camera's noise stage, taken as the level's start step takes it.
struct ShakeScene : OutcomeScene {
    ShakeScene() {
        camera = &world.Create("Run camera").AddComponent<engine::VirtualCamera>();
        camera->AddNoise().amplitudeGain = 0;
        camera->noise()->frequencyGain = 0;
        level->noise = NoiseStageRef(camera);
    }
    bool Shaking() const { return camera->noise()->amplitudeGain == 1.4f && camera->noise()->frequencyGain == 1.4f; }
    bool Still() const { return camera->noise()->amplitudeGain == 0 && camera->noise()->frequencyGain == 0; }
    engine::VirtualCamera* camera = nullptr;
};

TEST(LevelOutcome, AHitShakesTheRunCameraForAboutHalfASecond) {
    ShakeScene scene;
    const float hit = engine::Time::time();
    scene.level->ShakeCamera();
    EXPECT_TRUE(scene.Shaking());
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.Shaking(); }));
    EXPECT_TRUE(scene.Still());
    EXPECT_NEAR(engine::Time::time() - hit, 0.45f, 2 * scene.world.kFrame);
}

TEST(LevelOutcome, OverlappingHitsExtendTheShakeUntilHalfASecondAfterTheLastOne) {
    ShakeScene scene;
    scene.level->ShakeCamera();
    scene.world.StepSeconds(0.2f);
    ASSERT_TRUE(scene.Shaking());
    const float second = engine::Time::time();
    scene.level->ShakeCamera();
    // The first shake's end (0.45 s after it) passes without stilling the camera.
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.Shaking(); }));
    EXPECT_NEAR(engine::Time::time() - second, 0.45f, 2 * scene.world.kFrame);
    EXPECT_TRUE(scene.Still());
}

}  // namespace
