// The reports a played level leaves in the local services' logs (JSON lines), in order: the publisher
// kit's game-started and game-finished reports of a won and of a lost level through the real scene and
// its reload, and the launch event of each load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalPublisherKit.h"
#include "platform/services/Services.h"
#include "scene/SceneFixture.h"

namespace {

namespace fs = std::filesystem;

// Each line of a log without its time stamp: {"event":"gameStarted","level":1} as
// "gameStarted 1", {"event":"gameFinished","levelComplete":true,"score":0} as "gameFinished true 0",
// {"event":"progression","status":"Start","name":"Game Launched"} as "progression Start Game Launched".
std::vector<std::string> Reports(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            out.push_back("unreadable: " + line);
            continue;
        }
        std::string text = j.value("event", "?");
        for (const char* key : {"level", "levelComplete", "score", "status", "name"})
            if (j.contains(key)) text += " " + (j[key].is_string() ? j[key].get<std::string>() : j[key].dump());
        out.push_back(text);
    }
    return out;
}

struct ReportSequenceTest : testing_support::SceneFixture {
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("vantorro-reports-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Services::SetPublisherKit(std::make_unique<engine::LocalPublisherKit>(dir / "publisher.log"));
        engine::Services::SetAnalytics(std::make_unique<engine::LocalAnalytics>(dir / "analytics.log"));
    }
    void TearDown() override {
        game.Shutdown();
        engine::Services::ResetAll();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ReportSequenceTest, AWonLevelReportsEachStepToTheNextLevel) {
    Load(1);
    ASSERT_TRUE(PlayUntil([&] { return outcome.has_value(); }, 180, true)) << "the autoplay never finished the level";
    ASSERT_TRUE(outcome->won) << "lost, cause " << outcome->cause;
    ASSERT_TRUE(ContinueFromEndScreen());
    world.Step();
    EXPECT_EQ(Reports(dir / "publisher.log"), (std::vector<std::string>{
                                                  "gameStarted 1",           // the level built
                                                  "gameFinished true 0.0",   // Start on the main menu
                                                  "gameFinished true 0.0",   // the level completed
                                                  "gameFinished true 0.0",   // the win panel shown
                                                  "gameFinished true 0.0",   // next level: the number advanced
                                                  "gameFinished false 0.0",  // the reload
                                                  "gameStarted 2",           // the next level built
                                              }));
    EXPECT_EQ(Reports(dir / "analytics.log"),
              (std::vector<std::string>{"initialize", "progression Start Game Launched", "initialize",
                                        "progression Start Game Launched"}));
}

TEST_F(ReportSequenceTest, ALostLevelReportsTheLossThePanelRetryAndTheReload) {
    Load(4);
    StartRide();
    // A row of obstacles right across the road ahead of the gang.
    const float z = Gang().transform().position().z + 12;
    for (float x = -14; x <= 14; x += 2.5f)
        engine::Instantiate(LevelManager::instance->obstacles.front(), engine::Vec3{x, 0, z}, engine::kIdentityQuat);
    ASSERT_TRUE(PlayUntil([&] { return outcome.has_value(); }, 10));
    ASSERT_FALSE(outcome->won);
    ASSERT_TRUE(ContinueFromEndScreen());
    world.Step();
    EXPECT_EQ(Reports(dir / "publisher.log"), (std::vector<std::string>{
                                                  "gameStarted 4",
                                                  "gameFinished true 0.0",   // Start on the main menu
                                                  "gameFinished false 0.0",  // the gang lost
                                                  "gameFinished false 0.0",  // the loss panel shown
                                                  "gameFinished false 0.0",  // Retry
                                                  "gameFinished false 0.0",  // the reload
                                                  "gameStarted 4",           // the same level again
                                              }));
}

}  // namespace
