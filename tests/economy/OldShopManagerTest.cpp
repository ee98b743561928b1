// The bike showroom: bike 0 owned and selected on a fresh install, browsing round, buying against the coins
// (refused with the coin counter's shake), selecting, recolouring the gang, and the selection and the
// colour both kept over a restart of the app.
#include "economy/OldShopManager.h"

#include <gtest/gtest.h>

#include "economy/CurrencyEvent.h"
#include "economy/CurrencyManager.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "platform/Harness.h"
#include "platform/storage/MemoryBackend.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/GroupFader.h"

namespace {

using engine::Preferences;
using engine::SceneObject;

// One fixture stands for one installation of the app: `stored` outlives every Launch, while
// `level`, `stage` and `room` point into the world of the latest one. A test that calls Launch
// again must read them afresh, because the objects they named before belong to the world that was
// reset.
class ShowroomTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override { Preferences::ResetForTests(); }

    // A launch of the app on the stored preferences, the showroom built closed with bikes priced as given.
    void Launch(int64_t coins = 0) {
        engine::Engine::Reset();
        // A new backend over the same contents, so a later launch sees only what the earlier one
        // really wrote to the store.
        Preferences::UseBackend(std::make_unique<engine::MemoryBackend>(stored));
        CurrencyManager::instance();
        // The coins are added to whatever balance the wallet holds, not set, because the wallet
        // ignores Set for coins.
        if (coins > 0) CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, coins);
        SceneObject& levelObject = world.Create("Level");
        // Kept inactive until the colours are in place, so the level manager does not awake with
        // an empty list.
        levelObject.SetActive(false);
        level = &levelObject.AddComponent<LevelManager>();
        level->SetEnabled(false);  // its start step would lay out a whole track
        // Four colours that differ only in red (0, 0.1, 0.2, 0.3), so comparing colours tells
        // which index is selected.
        for (int i = 0; i < 4; ++i)
            level->colorClasses.push_back({MaterialColors(i), engine::Color(0.1f * float(i), 0, 0, 1),
                                           std::make_shared<engine::Material>()});
        levelObject.SetActive(true);

        SceneObject& stageObject = world.Create("Stage");
        stage = &stageObject.AddComponent<ShopWorlHolder>();
        stage->instantiatePoint = &world.Create("Point", stageObject).transform();
        stageObject.SetActive(false);

        SceneObject& panel = world.Create("Showroom");
        // The panel stays inactive to the end of Launch, so all the fields below are set before
        // Open wakes the showroom.
        panel.SetActive(false);
        room = &panel.AddComponent<OldShopManager>();
        panel.AddComponent<engine::GroupFader>();
        room->worldObjectsHolder = stage;
        room->carsVarientData = std::make_shared<CarsVarientData>();
        // A bike's index is its place in this list: index 0 is free, 1 costs 10 and 2 costs 40.
        for (int price : {0, 10, 40}) {
            CarPrefabData car;
            car.price = price;
            car.carName = "bike " + std::to_string(price);
            car.storePrefab = engine::Prefab(car.carName, [](SceneObject& root) { root.AddComponent<Bike>(); });
            room->carsVarientData->carPrefabDatas.push_back(car);
        }
        room->selectImage = &world.Create("Mark", panel);
        room->selectButton = &world.Create("Select", panel);
        room->buyButton = &world.Create("Buy", panel);
        room->selectedText = &world.Create("Selected", panel);
        room->carPriceText = &world.Create("Price", panel).AddComponent<engine::Label>();
        room->carNameText = &world.Create("Name", panel).AddComponent<engine::Label>();
        room->colorImage = &world.Create("Colour", panel).AddComponent<engine::Image>();
        // The ids are strung together, so comparing with "shake " also proves that the animation
        // was asked for exactly once.
        room->coinsNumberAnimation = [this](const std::string& id) { animations += id + " "; };
        room->pointsHolder = &world.Create("Dots", panel).transform();
        room->pointPrefab = engine::Prefab("Dot", [](SceneObject& dot) { dot.AddComponent<engine::Image>(); });
        // SetUp has already launched once, and the string outlives a launch.
        animations.clear();
    }
    void Open() { room->sceneObject().SetActive(true); }

    // What the showroom shows of the bike on display.
    std::string State() const {
        // Comparing the whole string also checks what is hidden: "select " means no price, no
        // selected text and no mark. The order is fixed and each word ends in a space.
        std::string shown;
        if (room->buyButton->activeSelf()) shown += "buy " + room->carPriceText->text() + " ";
        if (room->selectButton->activeSelf()) shown += "select ";
        if (room->selectedText->activeSelf()) shown += "selected ";
        if (room->selectImage->activeSelf()) shown += "marked ";
        return shown;
    }
    int64_t Coins() const { return CurrencyManager::instance()->Currency().coins; }

    testing_support::TestWorld world;
    std::shared_ptr<engine::MemoryBackend::Contents> stored = std::make_shared<engine::MemoryBackend::Contents>();
    LevelManager* level = nullptr;
    ShopWorlHolder* stage = nullptr;
    OldShopManager* room = nullptr;
    std::string animations;
};

TEST_F(ShowroomTest, AFreshInstallOpensOnTheFirstBikeOwnedAndSelected) {
    Open();
    EXPECT_EQ(room->displayedIndex(), 0);
    EXPECT_EQ(State(), "selected marked ");
    EXPECT_EQ(room->carNameText->text(), "bike 0");
    EXPECT_TRUE(stage->sceneObject().activeSelf());
    ASSERT_NE(room->shownBike(), nullptr);
    EXPECT_EQ(room->shownBike()->transform().localScale(), engine::Vec3(0.6f));
    // One dot for each of the three bikes.
    EXPECT_EQ(room->pointsHolder->childCount(), 3);
    EXPECT_EQ(room->colorImage->color, level->colorClasses[1].color);  // the default gang colour

    room->OnRightArrowPressed();
    EXPECT_EQ(State(), "buy 10 ");
    room->OnLeftArrowPressed();
    room->OnLeftArrowPressed();  // back from the first: the last
    EXPECT_EQ(room->displayedIndex(), 2);
    room->OnRightArrowPressed();  // on from the last: the first
    EXPECT_EQ(room->displayedIndex(), 0);
}

TEST_F(ShowroomTest, BuyingTakesThePriceOrShakesTheCoinsAndTakesNothing) {
    Launch(30);
    Open();
    room->OnRightArrowPressed();
    room->OnRightArrowPressed();  // 40 coins, 30 in the wallet
    room->OnBuyButtonPressed();
    EXPECT_EQ(animations, "shake ");
    EXPECT_EQ(Coins(), 30);
    EXPECT_FALSE(OldShopManager::IsOwned(2));
    EXPECT_EQ(State(), "buy 40 ");

    room->OnLeftArrowPressed();
    // Back on bike 1, the price of 10 leaves 20 of the 30 coins. Buying also selects the bike,
    // with no press of the select button.
    room->OnBuyButtonPressed();
    EXPECT_EQ(Coins(), 20);
    EXPECT_TRUE(OldShopManager::IsOwned(1));
    EXPECT_EQ(room->selectedIndex(), 1);
    EXPECT_EQ(State(), "selected marked ");
}

TEST_F(ShowroomTest, TheSelectionAndTheColourSurviveARestart) {
    Launch(100);
    Open();
    room->OnRightArrowPressed();
    room->OnRightArrowPressed();
    room->OnBuyButtonPressed();  // bike 2, selected
    room->OnLeftArrowPressed();
    room->OnLeftArrowPressed();
    // Bike 0 is still owned, but buying bike 2 moved the selection away from it.
    EXPECT_EQ(State(), "select ");
    // True steps forward, from the default colour 1 to 2.
    room->OnColorArrowButtonPressed(true);
    EXPECT_EQ(room->colorImage->color, level->colorClasses[2].color);
    room->OnCloseButtonPressed();
    // Closing takes effect over frames, so the world is stepped until the panel has gone inactive.
    ASSERT_TRUE(world.StepUntil([&] { return !room->sceneObject().activeSelf(); }, 2));
    EXPECT_FALSE(stage->sceneObject().activeSelf());
    world.Step();
    EXPECT_EQ(stage->instantiatePoint->childCount(), 0);

    Launch();
    // Asked before Open, so the colour comes from the level manager's own load and not from the
    // showroom.
    EXPECT_EQ(level->GetSelectedColorIndex(), 2);
    Open();
    EXPECT_EQ(room->displayedIndex(), 2);
    EXPECT_EQ(State(), "selected marked ");
    EXPECT_EQ(room->colorImage->color, level->colorClasses[2].color);
    EXPECT_EQ(room->GetComponent<engine::GroupFader>()->alpha, 1);

    room->OnLeftArrowPressed();
    room->OnLeftArrowPressed();
    room->OnSelectButtonPressed();  // back to the owned first bike
    // Nothing but the select press comes before this launch, so the press itself must have stored
    // the choice.
    Launch();
    Open();
    EXPECT_EQ(room->displayedIndex(), 0);
    // Selecting another bike does not give up the one that was bought.
    EXPECT_TRUE(OldShopManager::IsOwned(2));
}

}  // namespace
