// Gang formation: joining bikes take the first empty slot (or the last one once the slots are full), a
// loss is closed up from the end of the list, a burst of joins recomputes the gang's extent once, and the
// leader bike is rebuilt from the equipped motor into slot 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GangFixture.h"
#include "economy/ShopManager.h"
#include "game/LevelManager.h"
#include "platform/Random.h"

using engine::Vec3;
using gang_testing::GangScene;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A seated leader and `count` more bikes standing around, their start steps done.
struct Formation : GangScene {
    explicit Formation(const std::vector<float>& pointXs, int count = 3) : GangScene(pointXs) {
        AddLeaderBike();
        for (int i = 0; i < count; ++i) extra.push_back(&MakeBike({5.0f * float(i), 0, 30}));
        world.Step(2);
    }
    // Joins bike i with no jitter (the two draws at the middle of their ranges).
    void Join(int i) {
        engine::Random::Script({0.5f, 0.5f});
        gang->AddCollectableCharcter(*extra[size_t(i)]);
    }
    Bike* Slot(size_t i) const { return gang->connectionsPoints[i].currentBike.get(); }
    std::vector<Bike*> extra;
};

TEST(GangFormation, JoiningBikesFillEmptySlotsThenReplaceTheLastSlot) {
    Formation f({0, -3, 3});
    ASSERT_EQ(f.gang->connectionsPoints.size(), 3u);
    EXPECT_EQ(f.gang->pointChildCount, 3);
    EXPECT_EQ(f.Slot(0), f.gang->bikes[0].get());
    EXPECT_EQ(f.gang->bikesCount, 1);

    f.Join(0);
    engine::Random::Script({1.0f, 0.0f});  // jitter (+1, 0, -2): the sideways draw comes first
    f.gang->AddCollectableCharcter(*f.extra[1]);
    EXPECT_EQ(f.Slot(1), f.extra[0]);
    EXPECT_EQ(f.Slot(2), f.extra[1]);
    EXPECT_EQ(f.extra[1]->transform().parent(), &f.holder->transform());
    EXPECT_EQ(f.extra[1]->playerController.get(), f.gang);
    f.world.StepSeconds(0.6f);
    ExpectNear(f.extra[0]->transform().localPosition(), {-3, 0, -3});
    ExpectNear(f.extra[1]->transform().localPosition(), {4, 0, -8});

    // Three bikes on three slots: the fourth takes the last slot; the one it replaces stays in the gang.
    f.Join(2);
    EXPECT_EQ(f.Slot(2), f.extra[2]);
    EXPECT_EQ(f.gang->GetBikeConnection(f.extra[1]), nullptr);
    ASSERT_EQ(f.gang->bikes.size(), 4u);
    EXPECT_EQ(f.gang->bikes[2].get(), f.extra[1]);
    EXPECT_EQ(f.gang->bikesCount, 4);
    EXPECT_EQ(f.label->text, "4");
}

TEST(GangFormation, ALossIsClosedUpByTheLastBikeOfTheList) {
    Formation f({0, -3, 3, -6});
    for (int i = 0; i < 3; ++i) f.Join(i);
    f.world.StepSeconds(0.6f);

    // The bike of slot 1 is knocked out: its slot is cleared and it leaves the list.
    Bike* lost = f.extra[0];
    f.gang->GetBikeConnection(lost)->currentBike.Reset();
    std::erase(f.gang->bikes, engine::Ref<Bike>(lost));
    engine::Destroy(lost->sceneObject());
    f.world.Step();

    f.gang->CallBikesToReAlign();
    EXPECT_EQ(f.Slot(1), f.extra[2]);
    EXPECT_EQ(f.Slot(2), f.extra[1]);
    EXPECT_EQ(f.Slot(3), nullptr);
    ASSERT_EQ(f.gang->bikes.size(), 3u);  // the list keeps its order
    EXPECT_EQ(f.gang->bikes[2].get(), f.extra[2]);
    f.world.StepSeconds(0.6f);
    ExpectNear(f.extra[2]->transform().localPosition(), {-3, 0, -3});  // no jitter on a realignment
}

TEST(GangFormation, ABurstOfJoinsRecomputesTheExtentOnceAfterTheLastGlide) {
    // Every point lies left of the leader's: the right-most bike is the leader.
    Formation f({0, -3, -6}, 2);
    f.gang->minXpos = 99;  // marks "not recomputed yet"
    f.gang->maxXpos = 99;
    f.Join(0);
    f.world.StepSeconds(0.2f);
    f.Join(1);
    f.world.StepSeconds(0.4f);  // 0.6 s after the first join: its recalculation was replaced
    EXPECT_EQ(f.gang->minXpos, 99);
    f.world.StepSeconds(0.15f);  // 0.55 s after the second
    EXPECT_NEAR(f.gang->minXpos, -6, 1e-3f);
    EXPECT_NEAR(f.gang->maxXpos, 0, 1e-3f);
    f.world.StepSeconds(0.6f);
    EXPECT_NEAR(f.label->transform().localPosition().x, -3, 1e-3f);  // the count over the gang's middle
}

TEST(GangFormation, ABikeDestroyedInItsSlotLeavesTheSlotToTheNextJoiningBike) {
    Formation f({0, -3, 3, -6});
    f.Join(0);
    f.Join(1);
    engine::Destroy(f.extra[0]->sceneObject());  // taken without its slot being cleared
    f.world.Step();
    EXPECT_EQ(f.gang->GetEmptyConnection(), &f.gang->connectionsPoints[1]);
    f.Join(2);
    EXPECT_EQ(f.Slot(1), f.extra[2]);
}

TEST(GangFormation, LeaderSlotBookkeepingPromotesTheRiderWhoFillsAnEmptySlotZero) {
    Formation f({0, -3});
    f.gang->connectionsPoints[0].currentBike.Reset();
    f.gang->UpdateGangLeaderState();
    EXPECT_TRUE(f.gang->noGangLeader);
    f.gang->CheckCurrentGangLeader();  // still empty: stays missing
    EXPECT_TRUE(f.gang->noGangLeader);
    f.gang->connectionsPoints[0].currentBike = f.extra[0];
    f.gang->CheckCurrentGangLeader();
    EXPECT_FALSE(f.gang->noGangLeader);
    EXPECT_FALSE(f.extra[0]->charcter_OnBike->isGangLeader);  // grows, but the mark stays as it was
}

// The level's side of the start-up: the level manager's data, the shop's equipped motor, and a
// default-order start step that asks the gang for its leader bike, as the level manager's does.
struct LevelStartStandIn : engine::Component {
    engine::Ref<PlayerController> gang;
    void Start() override { gang->ChangeBikePrefab(); }
};

struct EquippedMotorScene : GangScene {
    EquippedMotorScene() {
        motorA = engine::Prefab("MotorA", [](engine::SceneObject& root) { root.AddComponent<Bike>(); });
        motorB = engine::Prefab("MotorB", [](engine::SceneObject& root) { root.AddComponent<Bike>(); });
        engine::SceneObject& levelObject = world.Create("Level");
        LevelManager& level = levelObject.AddComponent<LevelManager>();
        level.SetEnabled(false);  // its own start step would lay out a whole track
        level.gameData = std::make_shared<PlayerData>();
        level.gameData->Motors = {motorA, motorB};

        shop = &world.Create("Shop").AddComponent<ShopManager>();
        auto data = std::make_shared<ShopData>();
        data->items.resize(2);
        data->items[0].equiped = true;
        shop->shops.push_back(Shop{"motor", data, {}, ShopType::Motor, {}});

        defaultBike = &MakeBike({0, 0.5f, 2}, "bike");
        defaultBike->transform().SetParent(&holder->transform());
        gang->defaultBike = defaultBike;
        gang->bikes.emplace_back(defaultBike);
        world.Create("Starter").AddComponent<LevelStartStandIn>().gang = gang;
    }
    void Equip(int i) {
        auto& items = shop->shops[0].shopData->items;
        for (size_t k = 0; k < items.size(); ++k) items[k].equiped = int(k) == i;
    }
    engine::Prefab motorA, motorB;
    ShopManager* shop = nullptr;
    Bike* defaultBike = nullptr;
};

TEST(GangFormation, TheLeaderBikeIsTheEquippedMotorInSlotZeroWhereTheDefaultBikeStood) {
    EquippedMotorScene scene;
    scene.world.Step(2);  // the gang's start step, then the stand-in's, then slot 0 seated
    ASSERT_EQ(scene.gang->bikes.size(), 1u);
    Bike* leader = scene.gang->bikes[0].get();
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(leader->sceneObject().prefab() == scene.motorA);
    EXPECT_EQ(scene.gang->connectionsPoints[0].currentBike.get(), leader);
    EXPECT_EQ(scene.gang->bikesCount, 1);

    scene.Equip(1);
    scene.gang->ChangeBikePrefab();
    scene.world.Step();
    ASSERT_EQ(scene.gang->bikes.size(), 1u);
    leader = scene.gang->bikes[0].get();
    EXPECT_TRUE(leader->sceneObject().prefab() == scene.motorB);
    EXPECT_EQ(scene.gang->connectionsPoints[0].currentBike.get(), leader);
    EXPECT_EQ(leader->transform().parent(), &scene.holder->transform());
    ExpectNear(leader->transform().position(), {0, 0.5f, 2});
    EXPECT_EQ(leader->playerController.get(), scene.gang);
    // Only one motor bike is left in the world, and the default bike is parked, not destroyed.
    EXPECT_EQ(engine::FindObjectsOfType<Bike>().size(), 1u);
    ASSERT_TRUE(scene.gang->defaultBike);
    EXPECT_FALSE(scene.defaultBike->sceneObject().activeSelf());
}

}  // namespace
