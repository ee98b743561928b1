// The home controller's share of the level start: the leader bike it is handed gets the equipped character
// as the gang's leader, the enemy riders get their avatar, and a leader left over from an earlier bike goes.
#include <gtest/gtest.h>

#include <memory>

#include "economy/ShopManager.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "hazards/EnemyBike.h"
#include "home/PlayerHomeController.h"
#include "platform/Harness.h"

using engine::Prefab;
using engine::SceneObject;

namespace {

Prefab RiderTemplate(const char* name) {
    return Prefab(name, [](SceneObject& root) { root.AddComponent<Charcter_OnBike>(); });
}

struct HomeScene {
    HomeScene() {
        LevelManager& level = world.Create("Level").AddComponent<LevelManager>();
        level.SetEnabled(false);  // its own start step would lay out a whole track
        level.gameData = std::make_shared<PlayerData>();
        level.gameData->playerAvatars = {RiderTemplate("Player 0"), RiderTemplate("Player 1")};
        level.enemyAvatars = {RiderTemplate("Enemy")};

        ShopManager& shop = world.Create("Shop").AddComponent<ShopManager>();
        auto characters = std::make_shared<ShopData>();
        characters->items = {ShopItem{}, ShopItem{.equiped = true}};
        shop.shops = {Shop{.shopSaveKey = "motor", .shopData = std::make_shared<ShopData>()},
                      Shop{.shopSaveKey = "char", .shopData = characters, .shopType = ShopType::Characters}};

        home = &world.Create("Gang").AddComponent<PlayerHomeController>();
    }

    // A bike with a seat and, when `withRider`, a plain rider on it.
    Bike& MakeBike(bool withRider) {
        SceneObject& root = world.Create("Bike");
        Bike& bike = root.AddComponent<Bike>();
        SceneObject& seat = world.Create("Seat", root);
        bike.charcterPos = &seat.transform();
        if (withRider) bike.charcter_OnBike = &world.Create("Rider", seat).AddComponent<Charcter_OnBike>();
        return bike;
    }

    testing_support::TestWorld world;
    PlayerHomeController* home = nullptr;
};

TEST(PlayerHomeController, TheHandedBikeGetsTheEquippedCharacterAsLeaderAndTheEnemiesTheirAvatar) {
    HomeScene scene;
    SceneObject& enemyObject = scene.world.Create("Enemy bike");
    EnemyBike& enemy = enemyObject.AddComponent<EnemyBike>();
    enemy.charcter_OnBike = &scene.world.Create("Enemy rider", enemyObject).AddComponent<Charcter_OnBike>();

    for (bool withRider : {true, false}) {
        SCOPED_TRACE(withRider ? "bike with a rider" : "bike without a rider");
        Bike& bike = scene.MakeBike(withRider);
        scene.home->SetPlayerBike(bike);
        EXPECT_EQ(scene.home->playerBike.get(), &bike);
        Charcter_OnBike* rider = bike.charcter_OnBike.get();
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(rider->sceneObject().name(), "Player 1");
        EXPECT_TRUE(rider->isGangLeader);
        EXPECT_EQ(scene.home->charcter_OnBike.get(), rider);
        ASSERT_NE(enemy.charcter_OnBike.get(), nullptr);
        EXPECT_EQ(enemy.charcter_OnBike->sceneObject().name(), "Enemy");
    }
}

TEST(PlayerHomeController, ALeaderLeftOverFromAnEarlierBikeGivesWayToTheNewOne) {
    HomeScene scene;
    Bike& first = scene.MakeBike(true);
    scene.home->SetPlayerBike(first);
    engine::Ref<Charcter_OnBike> earlier = scene.home->charcter_OnBike;
    earlier->transform().SetParent(nullptr, true);  // he stepped off and the bike went
    engine::Destroy(first.sceneObject());
    scene.world.Step();
    ASSERT_TRUE(earlier);

    Bike& second = scene.MakeBike(true);
    scene.home->SetPlayerBike(second);
    scene.world.Step();
    EXPECT_FALSE(earlier);
    EXPECT_EQ(scene.home->charcter_OnBike.get(), second.charcter_OnBike.get());
    EXPECT_EQ(engine::FindObjectsOfType<Charcter_OnBike>().size(), 1u);
}

}  // namespace
