// The level build: slot counts by level, slot depths, the branch odds at their exact thresholds (scripted
// draws), the waiting bikes of the equipped motor, the colour arrows, the enemy avatar and the start step.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "economy/ShopManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "gang/SpawnPosition_Bike.h"
#include "hazards/EnemyBike.h"
#include "hazards/FinishLine.h"
#include "home/HomeArena_Manager.h"
#include "platform/Harness.h"
#include "support/services/FakeServices.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveKit.h"
#include "ui/UI_Manager.h"

namespace {

using engine::Prefab;
using engine::PrefabDef;
using engine::Random;
using engine::SceneObject;
using engine::Vec3;

// Track ends 160 units apart: at level 1 (14 slots) the spacing is 10.
constexpr float kStartZ = 20;
// The spacing is the track length over the slot count plus two: 160 / (14 + 2) = 10 at level 1,
// and 160 / 3 when a single slot is laid out. Changing either track end shifts the depths expected
// below.
constexpr float kEndZ = 180;

// A bike spawn point of two bikes, one unit either side of the point.
Prefab SpawnPointTemplate() {
    // The builder runs for each copy made, so each spawn point owns its own two spots and no
    // transform is shared between copies.
    return Prefab("spawnPoint", [](SceneObject& root) {
        SpawnPosition_Bike& point = root.AddComponent<SpawnPosition_Bike>();
        for (float x : {-1.0f, 1.0f}) {
            SceneObject& spot = engine::CreateObject("spot", &root.transform());
            spot.transform().SetLocalPosition({x, 0, 0});
            point.spawnPositions.emplace_back(&spot.transform());
        }
    });
}

class LevelManagerTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    engine::FakeServices services;

    // Parent of the pieces the level lays out. Both pointers are set by Build and point into the
    // old world after Fresh, until Build runs again.
    SceneObject* holder = nullptr;
    LevelManager* level = nullptr;

    // A fresh world for the next case of a table (the fakes stay installed).
    void Fresh() {
        engine::Engine::Reset();
        // Seeding and dropping the script keep draws left over from a failed case from shifting
        // the branches of the next one.
        Random::Seed(1);
        Random::ClearScript();
        engine::Preferences::ResetForTests();
        engine::SaveKit::ResetForTests();
        // The fakes outlive the reset, so their call list has to be emptied by hand for the exact
        // comparisons of the next case.
        services.publisherKit.ClearCalls();
    }

    // The game manager and the level manager awake at once; nothing is laid out until the first frame
    // (the start step) or a direct PrepareLevel call.
    void Build(int storedLevel = 1) {
        // Must come before the GameManager is added, since its awake step reads the level from the
        // store.
        engine::Preferences::SetInt("levelSaveID", storedLevel);
        world.Create("game").AddComponent<GameManager>();
        holder = &world.Create("environment");
        SceneObject& start = world.Create("start");
        start.transform().SetPosition({0, 0, kStartZ});
        SceneObject& end = world.Create("end");
        end.transform().SetPosition({0, 0, kEndZ});

        // The fields below are filled after awake has run, which works because the layout reads
        // them no earlier than the start step. What awake itself reads, such as the colour table,
        // needs a template instead.
        level = &world.Create("level").AddComponent<LevelManager>();
        level->startPoint = &start;
        level->endPoint = &end;
        level->enviromentHolder = holder;
        level->obstacles = {Prefab("side", nullptr)};
        // The depth of 99 is there to be replaced: a placed copy keeps the template's x and y,
        // here 3 and 0.5, but takes its z from the slot.
        level->alignedObstacles = {Prefab(PrefabDef{"aligned", nullptr, {3, 0.5f, 99}})};
        level->gatesPrefabs = {Prefab(PrefabDef{"gate", nullptr, {0, 2.5f, 0}})};
        level->cashCollectable = Prefab("cash", nullptr);
        level->playerSpawnPositions = {SpawnPointTemplate()};
        level->gameData = std::make_shared<PlayerData>();
        // The index in this list is the index of the motor in the shop: waitingA belongs to item 0
        // and waitingB to item 1.
        level->gameData->MotorCollects = {Prefab("waitingA", nullptr), Prefab("waitingB", nullptr)};
    }

    // Looks at the holder's direct children, so the bikes, which hang under their spawn point, are
    // not found here.
    std::vector<SceneObject*> Placed(const std::string& name) const {
        std::vector<SceneObject*> out;
        engine::Transform& t = holder->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i).sceneObject().name() == name) out.push_back(&t.GetChild(i).sceneObject());
        return out;
    }
};

TEST_F(LevelManagerTest, SlotCountsGrowWithTheLevel) {
    // The stored number is what the save holds, the level is what is played after the correction,
    // and the slots are counted once for obstacles and once for pickups.
    struct Case {
        int stored, level, slots;
    };
    // A stored level below the first (a damaged save) is played as level 1.
    for (const Case& c : {Case{0, 1, 14}, Case{1, 1, 14}, Case{2, 2, 17}, Case{4, 4, 17}, Case{5, 5, 19},
                          Case{7, 7, 19}, Case{8, 8, 21}, Case{9, 9, 21}, Case{10, 10, 22}, Case{57, 57, 22}}) {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        Fresh();
        Build(c.stored);
        // The first frame runs the start step, which asks the game manager for the level and lays
        // out the track.
        world.Step();

        const LevelLayoutSummary& s = level->layoutSummary();
        EXPECT_EQ(s.level, c.level);
        EXPECT_EQ(s.obstacleSlots, c.slots);
        EXPECT_EQ(s.pickupSlots, c.slots);
        // No slot stays empty and none is filled twice: an obstacle slot holds one of three kinds,
        // a pickup slot either a bike spawn point or cash.
        EXPECT_EQ(s.sideObstacles + s.alignedObstacles + s.gates, c.slots);
        EXPECT_EQ(s.bikeSpawnPoints + s.cashPickups, c.slots);
        // One obstacle and one pickup per slot, so level 1 gives 28 children. Bikes do not add to
        // this, as they are children of their spawn points.
        EXPECT_EQ(holder->transform().childCount(), 2 * c.slots);
        // Spawn points are also kept in a list of the level, which ChangeBikeModel relies on
        // later; it must match what was placed.
        EXPECT_EQ(int(level->spawnPosition_Bikes.size()), s.bikeSpawnPoints);
        // Reading the level for the slot count is the level's one game-started report.
        EXPECT_EQ(services.publisherKit.Calls(), (std::vector<std::string>{"GameStarted(" + std::to_string(c.level) + ")"}));
    }
}

TEST_F(LevelManagerTest, SlotDepthsOnA160UnitTrackAtLevelOne) {
    Build(1);
    world.Step();
    std::vector<float> pickups, obstacleDepths;
    engine::Transform& t = holder->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const SceneObject& o = t.GetChild(i).sceneObject();
        // Measured from the start point, so the expected numbers do not depend on where the track
        // begins.
        const float depth = o.transform().position().z - kStartZ;
        (o.name() == "spawnPoint" || o.name() == "cash" ? pickups : obstacleDepths).push_back(depth);
        EXPECT_EQ(o.transform().rotation(), engine::kIdentityQuat) << o.name();
    }
    // Sorted so that the check rests on the depths alone and not on the order in which the pieces
    // were created.
    std::sort(pickups.begin(), pickups.end());
    std::sort(obstacleDepths.begin(), obstacleDepths.end());
    ASSERT_EQ(pickups.size(), 14u);
    ASSERT_EQ(obstacleDepths.size(), 14u);
    // Each pickup lies half a spacing before its obstacle. The last obstacle is at 140 of 160,
    // which leaves two spacings free before the end point.
    for (int i = 0; i < 14; ++i) {
        EXPECT_NEAR(pickups[size_t(i)], 5 + 10 * i, 1e-3f);          // 5, 15, ..., 135
        EXPECT_NEAR(obstacleDepths[size_t(i)], 10 + 10 * i, 1e-3f);  // 10, 20, ..., 140
    }
}

// One slot with scripted draws: which branch is taken, where the pieces land, and that exactly the
// scripted draws were used (the draw order).
TEST_F(LevelManagerTest, BranchesAtTheirExactThresholds) {
    // The draws are listed in the order the layout uses them, so adding, dropping or moving one
    // draw in the layout breaks these rows even when the odds stay the same.
    struct Case {
        const char* what;
        std::vector<float> draws;
        const char* obstacle;
        Vec3 obstacleAt;
        const char* pickup;
        Vec3 pickupAt;
    };
    // One slot on the 160 track: spacing 160 / 3, obstacle at z0 + spacing, pickup half a spacing earlier.
    const float spacing = 160.0f / 3.0f;
    // With the start at 20 the obstacle lands at about 73.33 and the pickup at about 46.67.
    const float zo = kStartZ + spacing, zp = kStartZ + 0.5f * spacing;
    // An aligned obstacle or gate uses two draws, p and the template index; a side obstacle uses
    // four. Cash uses q and a side and lies at x 7 or -7, height 1.75; a spawn point uses q, m,
    // side and index. In the second row 0.99 gives m = 4 + floor(3.96) = 7, and 0.51 puts it on
    // the right, so x is 7.
    const std::vector<Case> cases = {
        // p, then m (4 + floor(f * 4)), side, template index; q, then the cash side
        {"0.71 is an aligned obstacle; 0.175 is cash; 0.5 is the left", {0.71f, 0.0f, 0.175f, 0.5f},
         "aligned", {3, 0.5f, zo}, "cash", {-7, 1.75f, zp}},
        {"0.925 is a gate at the first gate's height; above 0.5 is the right", {0.925f, 0.0f, 0.1751f, 0.99f, 0.51f, 0.0f},
         "gate", {0, 2.5f, zo}, "spawnPoint", {7, 0, zp}},
        {"just below 0.71 is a side obstacle; 0.5 puts it on the left", {0.7099f, 0.0f, 0.5f, 0.0f, 0.0f, 0.51f},
         "side", {-4, 0, zo}, "cash", {7, 1.75f, zp}},
        {"just below 0.925 is still aligned", {0.9249f, 0.0f, 0.9f, 0.3f, 0.5f, 0.0f},
         "aligned", {3, 0.5f, zo}, "spawnPoint", {-5, 0, zp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Build(1);
        // Set after Fresh, which clears the script, and right before the layout, so that the first
        // number is the layout's first draw.
        Random::Script(c.draws);
        // The argument is the slot count, not the level. No frame is run in this test, so the
        // start step adds no layout of its own.
        level->PrepareLevel(1);
        EXPECT_EQ(Random::ScriptRemaining(), 0u);

        ASSERT_EQ(Placed(c.obstacle).size(), 1u);
        const Vec3 o = Placed(c.obstacle)[0]->transform().position();
        EXPECT_NEAR(glm::distance(o, c.obstacleAt), 0, 1e-3f) << o.x << " " << o.y << " " << o.z;
        ASSERT_EQ(Placed(c.pickup).size(), 1u);
        const Vec3 p = Placed(c.pickup)[0]->transform().position();
        EXPECT_NEAR(glm::distance(p, c.pickupAt), 0, 1e-3f) << p.x << " " << p.y << " " << p.z;
        // One slot leaves one obstacle and one pickup and nothing else under the holder.
        EXPECT_EQ(holder->transform().childCount(), 2);
    }
}

TEST_F(LevelManagerTest, SpawnPointsShowTheEquippedMotorAndFollowAnEquipChange) {
    ShopManager& shop = world.Create("shop").AddComponent<ShopManager>();
    Build(1);
    // Two bikes parked at the home arena's gate.
    HomeArena_Manager& home = world.Create("home").AddComponent<HomeArena_Manager>();
    for (float x : {-3.0f, 3.0f}) {
        SceneObject& parked = world.Create("waitingA");
        parked.SetTag("BikeOnGate");
        parked.transform().SetPosition({x, 0, -20});
        home.bikesOnTheGate.emplace_back(&parked);
    }
    auto motors = std::make_shared<ShopData>();
    // Both motors are owned and the first is equipped, so the spawn points must show entry 0 of
    // MotorCollects, waitingA.
    motors->items = {ShopItem{.name = "a", .owned = true, .equiped = true}, ShopItem{.name = "b", .owned = true}};
    shop.shops = {Shop{.shopSaveKey = "motor", .shopData = motors, .shopType = ShopType::Motor}};

    // Every slot a bike spawn point next to a side obstacle.
    std::vector<float> draws;
    // Eight draws per slot. The first four give a side obstacle: p 0.1, m 4, left, template 0. The
    // last four give a spawn point: q 0.9 is above the cash limit of 0.175, then m 4, right,
    // template 0.
    for (int i = 0; i < 3; ++i) draws.insert(draws.end(), {0.1f, 0.1f, 0.1f, 0.0f, 0.9f, 0.1f, 0.9f, 0.0f});
    Random::Script(draws);
    // The frame stepped further down would otherwise run the start step and lay out a second track
    // over this one.
    level->SetEnabled(false);  // no start step: only this layout
    level->PrepareLevel(3);
    ASSERT_EQ(level->spawnPosition_Bikes.size(), 3u);

    // Counts the bikes by name among the point's own children, where the two spots are children as
    // well.
    auto bikesOf = [](const SpawnPosition_Bike& point, const std::string& name) {
        int count = 0;
        engine::Transform& t = point.transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i).sceneObject().name() == name) ++count;
        return count;
    };
    for (const auto& point : level->spawnPosition_Bikes) {
        EXPECT_EQ(bikesOf(*point, "waitingA"), 2);
        // At its spot, unrotated: the spot is one unit to the side of the point.
        const Vec3 first = point->spawned[0]->transform().position();
        EXPECT_NEAR(first.x, point->transform().position().x - 1, 1e-4f);
    }

    // The equipped motor is read from the shop's data when ChangeBikeModel is called, so changing
    // the flags alone alters nothing on the track.
    motors->items[0].equiped = false;
    motors->items[1].equiped = true;
    level->ChangeBikeModel();
    level->ChangeBikeModel();  // twice: still one bike per spot
    world.Step();  // the replaced bikes go at the end of the frame
    for (const auto& point : level->spawnPosition_Bikes) {
        EXPECT_EQ(bikesOf(*point, "waitingA"), 0);
        EXPECT_EQ(bikesOf(*point, "waitingB"), 2);
        EXPECT_EQ(point->spawned.size(), 2u);
    }
    EXPECT_EQ(Placed("side").size(), 3u);  // the obstacles stay where they are
    // Three obstacles and three spawn points: the points are kept and refilled, not placed again.
    EXPECT_EQ(holder->transform().childCount(), 6);
    ASSERT_EQ(home.bikesOnTheGate.size(), 2u);
    // The parked bikes are swapped in the list entry by entry, and each new one takes over the tag
    // and the place of the old one. Without the tag, look-ups by BikeOnGate would lose it.
    for (size_t i = 0; i < 2; ++i) {
        SceneObject* parked = home.bikesOnTheGate[i].get();
        ASSERT_NE(parked, nullptr);
        EXPECT_EQ(parked->name(), "waitingB");
        EXPECT_EQ(parked->tag(), "BikeOnGate");
        EXPECT_EQ(parked->transform().position(), Vec3(i == 0 ? -3 : 3, 0, -20));
    }
    // The replaced bikes have left the scene with the frame; if they had stayed, the tag would
    // find more than two.
    EXPECT_EQ(engine::FindObjectsWithTag("BikeOnGate").size(), 2u);
}

// The publisher kit hears of one level from its build to the reload, and the next load reports the
// advanced level.
TEST_F(LevelManagerTest, AWonLevelReportsItsStartTheWinAndTheReloadThenTheNextLevel) {
    engine::Preferences::SetInt("levelSaveID", 5);
    // The builder runs on each load, so after the restart a new game manager reads the store again
    // and a new level manager lays out its track.
    world.engine().RegisterScene(0, "game", [this] {
        holder = nullptr;
        engine::CreateObject("game").AddComponent<GameManager>();
        SceneObject& start = engine::CreateObject("start");
        SceneObject& end = engine::CreateObject("end");
        end.transform().SetPosition({0, 0, 100});
        LevelManager& lm = engine::CreateObject("level").AddComponent<LevelManager>();
        lm.startPoint = &start;
        lm.endPoint = &end;
        lm.enviromentHolder = &engine::CreateObject("environment");
        lm.obstacles = lm.alignedObstacles = lm.gatesPrefabs = {Prefab("piece", nullptr)};
        lm.cashCollectable = Prefab("cash", nullptr);
        lm.playerSpawnPositions = {SpawnPointTemplate()};
    });
    world.engine().LoadSceneNow(0);
    // Loading runs the awake steps; it takes this frame for the start step to report
    // GameStarted(5) and fill the layout summary.
    world.Step();
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(LevelManager::instance->layoutSummary().level, 5);
    // The win must come before the restart: it stores level 6, and the reload plays whatever is
    // stored.
    GameManager::instance->LevelCompleted();
    GameManager::instance->RestartScene(0);
    // The first frame ends with the load, and the second runs the new scene's start step, which
    // sends GameStarted(6).
    world.Step(2);
    EXPECT_EQ(services.publisherKit.Calls(),
              (std::vector<std::string>{"GameStarted(5)", "GameFinished(true, 0)", "GameFinished(false, 0)", "GameStarted(6)"}));
    EXPECT_EQ(LevelManager::instance->layoutSummary().level, 6);
    // Level 6 falls between levels 5 and 7 of the table above and has their 19 slots.
    EXPECT_EQ(LevelManager::instance->layoutSummary().obstacleSlots, 19);
}

TEST_F(LevelManagerTest, ColourArrowsSkipTheFallbackBothWaysAndAreRemembered) {
    Build();
    for (int i = 0; i < 4; ++i)
        level->colorClasses.push_back({MaterialColors(i), {float(i), 0, 0, 1}, engine::MakeMaterial({.name = "c" + std::to_string(i)})});
    struct Case {
        int from;
        bool right;
        int to;
    };
    // With four colours the arrows go round 1, 2, 3: right from 3 leads to 1 and left from 1 leads
    // to 3, passing over entry 0 each time. Starting on entry 0 itself, left also leads to 3.
    for (const Case& c : {Case{3, true, 1}, Case{1, false, 3}, Case{1, true, 2}, Case{2, false, 1}, Case{0, false, 3}}) {
        SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
        level->SelectedColorIndex = c.from;
        const ColorClass chosen = level->ShopColorChangeButtonPressed(c.right);
        EXPECT_EQ(level->GetSelectedColorIndex(), c.to);
        EXPECT_EQ(chosen.mat, level->colorClasses[size_t(c.to)].mat);
        EXPECT_EQ(level->GetSelectedMaterial(), chosen.mat);
        // The choice is stored by the press itself, so no separate save call is needed.
        EXPECT_EQ(engine::Preferences::GetInt("selectedBikeColorIndex", -1), c.to);
    }

    // The next level load starts with the stored colour.
    LevelManager& next = world.Create("level2").AddComponent<LevelManager>();
    // The last row ended on colour 3. This manager's colour table is still empty at awake, and the
    // stored index is then taken as it is, with no upper limit applied.
    EXPECT_EQ(next.SelectedColorIndex, 3);
}

TEST_F(LevelManagerTest, StoredColourAndPrizeStepAreReadAtAwakeWithTheirDefaults) {
    Build();
    // With nothing stored the colour is 1, the first one the arrows can reach, and not the
    // fallback at 0.
    EXPECT_EQ(level->SelectedColorIndex, 1);
    EXPECT_EQ(level->currentPrizeLevel, 0);
    engine::Preferences::SetInt("selectedBikeColorIndex", 3);
    engine::Preferences::SetInt("prizeLevelSaveID", 4);
    // The first manager has already read its values, so a second awake is needed to see the new
    // ones. As a duplicate it logs an error but still reads the store.
    LevelManager& second = world.Create("level2").AddComponent<LevelManager>();
    EXPECT_EQ(second.SelectedColorIndex, 3);
    EXPECT_EQ(second.currentPrizeLevel, 4);
    EXPECT_EQ(world.log.Count("LevelManager error"), 1);
    EXPECT_EQ(LevelManager::instance.get(), level);
}

TEST_F(LevelManagerTest, AStoredColourOrPrizeStepOutsideItsRangeIsBroughtIntoRangeWithALogLine) {
    Build();
    struct Case {
        int colour, prize;        // stored
        int colourRead, prizeRead;
    };
    // A table of four colours: indexes 0 to 3; the prize bar's steps 0 to 9.
    for (const Case& c : {Case{2, 9, 2, 9}, Case{-1, -1, 0, 0}, Case{4, 10, 3, 9}, Case{INT_MAX, INT_MAX, 3, 9},
                          Case{INT_MIN, INT_MIN, 0, 0}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE("stored colour " + std::to_string(c.colour) + ", prize step " + std::to_string(c.prize));
        engine::Preferences::SetInt("selectedBikeColorIndex", c.colour);
        engine::Preferences::SetInt("prizeLevelSaveID", c.prize);
        // A capture per row, so corrections logged by an earlier row are not counted again.
        engine::LogCapture log;
        // Made from a template, so the colour table is there before the awake step, as in a scene load.
        SceneObject* made = engine::Instantiate(Prefab("level2", [](SceneObject& root) {
            root.AddComponent<LevelManager>().colorClasses.resize(4);
        }));
        const LevelManager* loaded = made->GetComponent<LevelManager>();
        EXPECT_EQ(loaded->SelectedColorIndex, c.colourRead);
        EXPECT_EQ(loaded->currentPrizeLevel, c.prizeRead);
        int corrections = 0;
        // Counts the correction lines alone, because each manager made here is a duplicate of the
        // one from Build and logs an error too.
        for (const std::string& line : log.Lines()) corrections += line.find(" is outside ") != std::string::npos;
        // Each value has its own line: colour 4 with prize step 10 gives two, while colour 2 with
        // step 9 gives none.
        EXPECT_EQ(corrections, int(c.colour != c.colourRead) + int(c.prize != c.prizeRead));
        // The prize step is now read in its corrected form, so a later load does not meet the bad
        // number again.
        EXPECT_EQ(engine::Preferences::GetInt("prizeLevelSaveID", -1), c.prizeRead);
    }
}

TEST_F(LevelManagerTest, MaterialByColourTakesTheFirstMatchElseEntryZero) {
    Build();
    auto gray = engine::MakeMaterial(), red = engine::MakeMaterial(), red2 = engine::MakeMaterial();
    // Red is listed twice with different materials, so that the first match can be told from a
    // later one.
    level->colorClasses = {{MaterialColors::gray, {}, gray}, {MaterialColors::red, {}, red}, {MaterialColors::red, {}, red2}};
    EXPECT_EQ(level->GetMaterialwithColor(MaterialColors::red), red);
    EXPECT_EQ(level->GetMaterialwithColor(MaterialColors::yellow), gray);
    level->materialColors = MaterialColors::red;
    // The default goes through the same look-up, with materialColors as the colour asked for.
    EXPECT_EQ(level->GetDefaultMaterial(), red);
    // A stored index beyond the list (the designers shortened it) falls back to entry 0.
    level->SelectedColorIndex = 7;
    EXPECT_EQ(level->GetSelectedMaterial(), gray);
}

TEST_F(LevelManagerTest, EnemyBikesGetOneAvatarThatIsNotThePlayers) {
    ShopManager& shop = world.Create("shop").AddComponent<ShopManager>();
    auto characters = std::make_shared<ShopData>();
    // The equipped item is at index 1, and that index is compared with the avatar's index, so
    // enemy1 is the avatar the enemies must not get.
    characters->items = {ShopItem{.name = "x"}, ShopItem{.name = "y", .equiped = true}, ShopItem{.name = "z"}};
    shop.shops = {Shop{.shopSaveKey = "motor", .shopData = std::make_shared<ShopData>()},
                  Shop{.shopSaveKey = "char", .shopData = characters, .shopType = ShopType::Characters}};
    Build();
    level->enemyAvatars = {Prefab("enemy0", nullptr), Prefab("enemy1", nullptr), Prefab("enemy2", nullptr)};

    std::vector<EnemyBike*> bikes;
    for (int i = 0; i < 3; ++i) {
        SceneObject& bike = world.Create("enemyBike");
        SceneObject& rider = world.Create("rider", bike);
        rider.transform().SetLocalPosition({0, 1.2f, float(i)});
        Charcter_OnBike& character = rider.AddComponent<Charcter_OnBike>();
        // One leader and different depths per rider, so that the check can tell whether the flag
        // and the local place were carried over to each new rider.
        character.isGangLeader = i == 0;
        EnemyBike& enemy = bike.AddComponent<EnemyBike>();
        enemy.charcter_OnBike = &character;
        if (i == 2) bike.SetActive(false);  // still a bike of the scene
        bikes.push_back(&enemy);
    }
    // This avatar brings a rider component, which the bike's reference needs in order to point to
    // the new rider.
    level->enemyAvatars[2] = Prefab("enemy2", [](SceneObject& root) { root.AddComponent<Charcter_OnBike>(); });

    // Draws 1 (the player's character) twice, then 2.
    Random::Script({0.34f, 0.5f, 0.9f});
    level->RandomEnemyAvatar();
    EXPECT_EQ(Random::ScriptRemaining(), 0u);
    for (int i = 0; i < 3; ++i) {
        Charcter_OnBike* rider = bikes[size_t(i)]->charcter_OnBike.get();
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(rider->sceneObject().name(), "enemy2");
        EXPECT_EQ(rider->isGangLeader, i == 0);
        EXPECT_EQ(rider->transform().localPosition(), Vec3(0, 1.2f, float(i)));
        EXPECT_EQ(rider->transform().parent(), &bikes[size_t(i)]->transform());
    }
}

TEST_F(LevelManagerTest, ASingleEnemyAvatarThatIsThePlayersIsKept) {
    Build();
    // The player's index is 0 when there is no shop in the scene, the same as the one entry here.
    // A redraw until the two differ would never end, so a list of one is taken as it is.
    level->enemyAvatars = {Prefab("only", nullptr)};
    SceneObject& bike = world.Create("enemyBike");
    SceneObject& rider = world.Create("rider", bike);
    EnemyBike& enemy = bike.AddComponent<EnemyBike>();
    enemy.charcter_OnBike = &rider.AddComponent<Charcter_OnBike>();
    level->RandomEnemyAvatar();  // the player's character is 0 too: no endless redraw
    ASSERT_TRUE(enemy.charcter_OnBike == nullptr);  // the template carries no rider component
    // The old rider goes at the end of the frame; before that the bike may still have both as
    // children.
    world.Step();
    EXPECT_EQ(bike.transform().childCount(), 1);
    EXPECT_EQ(bike.transform().GetChild(0).sceneObject().name(), "only");
}

TEST_F(LevelManagerTest, AnimationSetsArePickedFromTheRidersKind) {
    Build();
    auto boy = std::make_shared<engine::AnimatorController>("boy");
    auto girl0 = std::make_shared<engine::AnimatorController>("girl0");
    auto girl1 = std::make_shared<engine::AnimatorController>("girl1");
    // An empty list gives null, so the caller must be ready for a rider without an animation set.
    EXPECT_EQ(level->ReturnRandomAnimatorController(true), nullptr);
    level->charctersBoysAnimators = {boy};
    level->charctersGirlAnimators = {girl0, girl1};
    // One draw per pick, scaled by the length of the list: 0.99 of one boy is index 0, 0.2 of two
    // girls is 0 and 0.7 of two is 1.
    Random::Script({0.99f, 0.2f, 0.7f});
    EXPECT_EQ(level->ReturnRandomAnimatorController(false), boy);
    EXPECT_EQ(level->ReturnRandomAnimatorController(true), girl0);
    EXPECT_EQ(level->ReturnRandomAnimatorController(true), girl1);
}

TEST_F(LevelManagerTest, StartCaptionsTheLevelTakesTheRunCamerasNoiseAndLaysOutOnce) {
    engine::SceneObject& canvas = world.Create("canvas");
    engine::Label& caption = world.Create("caption", canvas).AddComponent<engine::Label>();
    canvas.AddComponent<UI_Manager>().levelNumberText = {&caption};
    Build(12);
    engine::VirtualCamera& runCamera = world.Create("runCamera").AddComponent<engine::VirtualCamera>();
    // The noise stage and the camera reference must be in place before the first frame, because
    // the start step takes the noise from the camera.
    runCamera.AddNoise();
    level->virtualCamera = &runCamera;
    SceneObject& finish = world.Create("finish");
    finish.transform().SetPosition({0, 0, 200});
    level->finishLine = &finish.AddComponent<FinishLine>();

    // More frames than the start step needs, so a layout repeated per frame would show up as extra
    // children or extra reports.
    world.Step(3);
    EXPECT_EQ(caption.text(), "Level 12");
    EXPECT_EQ(level->noise.get(), runCamera.noise());
    // Level 12 has 22 slots, and each gives an obstacle and a pickup.
    EXPECT_EQ(holder->transform().childCount(), 44);
    EXPECT_EQ(level->GetFinishLinePos(), Vec3(0, 0, 200));
    EXPECT_EQ(services.publisherKit.Count("GameStarted(12)"), 1);

    engine::Destroy(runCamera.sceneObject());
    world.Step();
    EXPECT_FALSE(level->noise);  // the stage goes with its camera
}

TEST_F(LevelManagerTest, SkyBackdropRidesWithTheGangKeepingItsPlace) {
    Build();
    SceneObject& sky = world.Create("sky");
    sky.transform().SetPosition({0, 30, 400});
    level->skyBackHolder = &sky;
    // Called while playerController is still empty, which must leave the backdrop without a
    // parent.
    level->SetSkyChildToPlayer();  // no gang yet: nothing happens
    EXPECT_EQ(sky.transform().parent(), nullptr);

    SceneObject& gang = world.Create("gang");
    gang.transform().SetPosition({2, 0, 50});
    level->playerController = &gang.AddComponent<PlayerController>();
    level->SetSkyChildToPlayer();
    EXPECT_EQ(sky.transform().parent(), &gang.transform());
    // Taking a new parent keeps the world position, so the local one changes: under a gang at (2,
    // 0, 50) the sky's offset becomes (-2, 30, 350). Keeping the local position instead would make
    // the backdrop jump.
    EXPECT_NEAR(glm::distance(sky.transform().position(), Vec3(0, 30, 400)), 0, 1e-4f);
}

}  // namespace
