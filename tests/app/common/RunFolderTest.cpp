// A run that must leave the player's progress alone (the simulator, an autoplayed demo) keeps its saves
// in a private scratch folder; --level stores the level before the scene loads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/common/GameLoop.h"
#include "game/GameManager.h"
#include "platform/DataDir.h"
#include "platform/Harness.h"
#include "platform/storage/Preferences.h"

namespace {
namespace fs = std::filesystem;

TEST(RunFolderTest, AScratchRunKeepsItsSavesInAPrivateFolderRemovedAtShutdown) {
    testing_support::TestWorld world;
    engine::ScratchDirectory home;  // stands for the player's own data folder
    engine::SetDataDirectory(home.path());
    app::GameOptions options;
    options.quietLog = true;
    options.scratchData = true;
    options.level = 42;
    app::GameLoop game;
    ASSERT_TRUE(game.Start(options, nullptr, nullptr));
    const fs::path scratch = engine::DataDirectory();
    EXPECT_NE(scratch, home.path());
    struct stat info{};
    ASSERT_EQ(::stat(scratch.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->currentLevel, 42);
    game.Shutdown();
    EXPECT_FALSE(fs::exists(scratch));
    engine::SetDataDirectory({});
    engine::Preferences::ResetForTests();
}

TEST(RunFolderTest, ANamedFolderIsUsedEvenForAScratchRun) {
    testing_support::TestWorld world;
    engine::ScratchDirectory named;
    app::GameOptions options;
    options.quietLog = true;
    options.scratchData = true;
    options.dataDir = named.path().string();
    app::GameLoop game;
    ASSERT_TRUE(game.Start(options, nullptr, nullptr));
    EXPECT_EQ(engine::DataDirectory(), named.path());
    game.Shutdown();
    EXPECT_TRUE(fs::exists(named.path()));
    engine::SetDataDirectory({});
    engine::Preferences::ResetForTests();
}

}  // namespace
