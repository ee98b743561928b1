// The screen's coin and hit effects: the coin burst that scatters coins and flies them into the wallet,
// the single coin that pops up and travels, the floating text and the colour flash.
#include <gtest/gtest.h>

#include <vector>

#include "audio/Vibration.h"
#include "effects/CoinMoveEffect.h"
#include "effects/CoinsCollectSpawner.h"
#include "effects/DamageImageEffect.h"
#include "effects/DestroyMeAfter.h"
#include "effects/FloatingText.h"
#include "effects/Spawner.h"
#include "platform/Harness.h"
#include "platform/rendering/WorldText.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/services/FakeServices.h"

namespace {
using namespace engine;

// A burst whose coins appear under `layer` at (100, 200) and fly to the wallet at (-300, 900).
struct Burst {
    // Sets up one burst ready to play but not yet started. Each test adjusts the counts and
    // distances it cares about and then calls SetActive(true) on the object, which starts it.
    Burst() {
        Vibration::canVibrate = true;
        SceneObject& start = world.Create("Start", layer);
        start.AddComponent<RectTransform>().SetAnchoredPosition({100, 200});
        SceneObject& wallet = world.Create("Wallet");
        wallet.AddComponent<RectTransform>().SetAnchoredPosition({-300, 900});
        object = &world.Create("Burst", layer);
        // Switched off before the component is added, so the fields below are filled in before the
        // burst can run.
        object->SetActive(false);
        burst = &object->AddComponent<CoinsCollectSpawner>();
        burst->pointStart = *start.GetComponent<RectTransform>();
        burst->pointEnd = *wallet.GetComponent<RectTransform>();
        burst->parent = Ref<Transform>(layer.transform());
        // Coins() recognises a coin by the Spawner added here, so a template without one would go
        // uncounted.
        burst->coin = Prefab("Coin", [](SceneObject& root) {
            root.AddComponent<Spawner>();
            root.AddComponent<DestroyMeAfter>();
        });
        // Five coins over one second gives a gap of 1 / 5 = 0.2 s between coins.
        burst->numberOfCoins = 5;
        burst->TimeSpwaning = 1;
        burst->TimeFlying = 1;
    }
    // Searches the layer's direct children afresh on each call, so removed coins drop out of the
    // result. The start marker and the burst's own object sit under the same layer and are passed
    // over because they have no Spawner.
    std::vector<Spawner*> Coins() const {
        std::vector<Spawner*> coins;
        for (int i = 0; i < layer.transform().childCount(); ++i)
            if (auto* c = layer.transform().GetChild(i).sceneObject().GetComponent<Spawner>()) coins.push_back(c);
        return coins;
    }
    // Must stay above layer, whose initialiser calls world.Create: members are built in the order
    // they are declared. Being first, it is also destroyed last.
    testing_support::TestWorld world;
    FakeServices services;
    SceneObject& layer = world.Create("Layer");
    SceneObject* object = nullptr;
    CoinsCollectSpawner* burst = nullptr;
};

TEST(CoinsCollectSpawner, FiveCoinsOverOneSecondComeOneEveryFifthAndTheBurstHidesAfterTheirFlight) {
    Burst b;
    b.object->SetActive(true);  // showing it starts the burst
    EXPECT_EQ(CoinsCollectSpawner::instance.get(), b.burst);
    std::vector<float> createdAt;
    float hiddenAt = -1;
    // Samples before each step, so a coin made inside SetActive itself is recorded at time 0. The
    // negative hiddenAt means "still showing", and the 3.5 s limit ends the loop if the burst
    // never hides.
    for (float t = 0; t < 3.5f && hiddenAt < 0; t += testing_support::TestWorld::kFrame) {
        while (createdAt.size() < b.Coins().size()) createdAt.push_back(t);
        if (!b.object->activeSelf()) hiddenAt = t;
        b.world.Step();
    }
    ASSERT_EQ(createdAt.size(), 5u);
    // Expected at 0, 0.2, 0.4, 0.6 and 0.8 s; the tolerance is a little over one frame of 1/60 s.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(createdAt[i], 0.2f * float(i), 0.02f) << i;
    EXPECT_NEAR(hiddenAt, 1 + 1 + 0.5f, 0.03f);  // TimeSpwaning + TimeFlying + 0.5

    // Shown again, it plays again.
    b.object->SetActive(true);
    b.world.Step();
    EXPECT_GE(b.Coins().size(), 1u);
}

TEST(CoinsCollectSpawner, WithNoScatterACoinRestsForASecondThenJumpsIntoTheWalletShrinkingAndIsRemoved) {
    Burst b;
    b.burst->numberOfCoins = 1;
    // With no scatter the coin stays exactly on the start marker, so its resting place can be
    // checked as (100, 200).
    b.burst->SpawnDistance = 0;
    b.object->SetActive(true);
    ASSERT_EQ(b.Coins().size(), 1u);
    // Held as a Ref because the coin is destroyed during the test: the Ref then tests false, where
    // a plain pointer would dangle.
    const Ref<SceneObject> coin(b.Coins()[0]->sceneObject());
    const Vec3 start{100, 200, 0};
    // Just short of the one-second rest: no movement, no shrinking and no buzz yet.
    b.world.StepSeconds(0.9f);
    EXPECT_NEAR(glm::distance(coin->transform().position(), start), 0, 0.01f);
    EXPECT_NEAR(coin->transform().localScale().x, 1, 1e-4f);
    EXPECT_EQ(b.services.vibrator.Count("Vibrate(25)"), 0);

    // Tests the Ref before reading the scale, so a coin removed early fails the wait and is not
    // dereferenced.
    ASSERT_TRUE(b.world.StepUntil([&] { return coin && coin->transform().localScale().x < 1e-3f; }, 3));
    EXPECT_NEAR(glm::distance(coin->transform().position(), Vec3(-300, 900, 0)), 0, 0.5f);
    EXPECT_EQ(b.services.vibrator.Count("Vibrate(25)"), 1);  // as it set off
    EXPECT_TRUE(b.world.StepUntil([&] { return !coin; }, 1));  // TimeFlying + TimeSpwaning after its start
}

TEST(CoinsCollectSpawner, ACountOfZeroStillMakesOneCoinAndRandomSpinsGoBothWays) {
    {
        // The inner scope destroys this world and its burst before the second Burst is made, so
        // the two never exist together.
        Burst b;
        b.burst->numberOfCoins = 0;
        b.object->SetActive(true);
        b.world.StepSeconds(1);
        EXPECT_EQ(b.Coins().size(), 1u);
    }
    Burst b;
    b.burst->numberOfCoins = 20;
    b.burst->RandSpeed = true;
    b.burst->speedOfCoinRotation = 90;
    b.object->SetActive(true);
    // Twenty coins in one second come 0.05 s apart, the last at about 0.95 s. The first is still
    // alive then, since a coin is removed only 2 s after its start, so all twenty can be counted
    // at once.
    ASSERT_TRUE(b.world.StepUntil([&] { return b.Coins().size() == 20; }, 2));
    b.world.Step();  // the last coin's start step
    int backwards = 0;
    for (Spawner* coin : b.Coins()) {
        EXPECT_LE(std::abs(coin->speed), 90.0f);
        backwards += coin->speed < 0;
    }
    // The split is random, so the two limits ask only for at least one coin turning each way.
    EXPECT_GT(backwards, 0);
    EXPECT_LT(backwards, 20);
}

TEST(CoinMoveEffect, PopsUpAtItsUiPlaceTravelsToTheTargetBuzzesAndHides) {
    testing_support::TestWorld world;
    FakeServices services;
    Vibration::canVibrate = true;
    SceneObject& coin = world.Create("Coin");
    coin.AddComponent<RectTransform>();
    auto& move = coin.AddComponent<CoinMoveEffect>();
    // Hidden first, so that the active check below proves MoveTo itself shows the coin.
    coin.SetActive(false);

    move.MoveTo({40, 60}, {440, 860});
    EXPECT_TRUE(coin.activeSelf());
    world.StepSeconds(0.2f);
    // Half size after 0.2 s, so the pop-up takes 0.4 s in all.
    EXPECT_NEAR(coin.transform().localScale().x, 0.5f, 0.05f);
    // The clock now stands at 0.9 s: 0.4 s of pop-up and 0.5 s of travel. Half-way is x = (40 +
    // 440) / 2 = 240 and y = (60 + 860) / 2 = 460.
    world.StepSeconds(0.2f + 0.5f);  // half-way along the travel
    EXPECT_NEAR(coin.transform().position().x, 240, 12);
    EXPECT_NEAR(coin.transform().position().y, 460, 12);
    ASSERT_TRUE(world.StepUntil([&] { return !coin.activeSelf(); }, 2));
    EXPECT_NEAR(coin.transform().position().x, 440, 1e-3f);
    // Compares the whole call list, so a second buzz or one of another length would fail too.
    EXPECT_EQ(services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(30)"}));
}

TEST(FloatingText, ASecondValueRestartsTheRiseFromWhereTheTextIsAtFullSize) {
    testing_support::TestWorld world;
    SceneObject& object = world.Create("Text");
    auto& label = object.AddComponent<WorldText>();
    auto& text = object.AddComponent<FloatingText>();
    text.textValue = label;

    text.StartEffect("+5");
    world.StepSeconds(1.2f);  // risen and shrinking
    EXPECT_EQ(label.text, "+5");
    EXPECT_LT(object.transform().localScale().x, 1);
    // Taken in the middle of the first effect; the second rise is measured from this height, not
    // from the original one.
    const float from = object.transform().position().y;
    ASSERT_GT(from, 1);

    text.StartEffect("+9");
    EXPECT_EQ(label.text, "+9");
    // Checked with no step in between: StartEffect restores the full size at once.
    EXPECT_EQ(object.transform().localScale().x, 1);
    world.StepSeconds(2);  // only the new effect moves it: 2.5 up from where it was, and gone to nothing
    EXPECT_NEAR(object.transform().position().y, from + FloatingText::kRise, 1e-3f);
    EXPECT_NEAR(object.transform().localScale().x, 0, 1e-3f);
}

TEST(DamageImageEffect, FlashesToItsColourAndBackAndARestartRunsTheClockAgain) {
    testing_support::TestWorld world;
    SceneObject& object = world.Create("Flash");
    object.AddComponent<RectTransform>();
    auto& image = object.AddComponent<Image>();
    auto& flash = object.AddComponent<DamageImageEffect>();  // finds the image beside it
    // Both colours of a pair share their red, green and blue, so alpha alone tells how far the
    // flash has got.
    flash.colorTranspaarent = {1, 0, 0, 0};
    flash.myColor = {1, 0, 0, 0.8f};
    flash.colorTranspaarent2 = {1, 1, 0, 0};
    flash.myColor2 = {1, 1, 0, 0.6f};

    flash.DamageEffect();
    EXPECT_NEAR(image.color.a, 0, 1e-4f);
    // Each frame writes the colour of the clock before it advances: a frame behind.
    world.StepSeconds(0.1f);
    // Half of the 0.8 peak at 0.1 s: the way up takes 0.2 s, and the way back passes the same
    // value at 0.3 s.
    EXPECT_NEAR(image.color.a, 0.4f, 0.08f);
    world.StepSeconds(0.2f);  // on the way back
    EXPECT_NEAR(image.color.a, 0.4f, 0.08f);
    world.StepSeconds(0.3f);
    EXPECT_LT(image.color.a, 0.07f);

    flash.GoldEffect();
    world.StepSeconds(0.2f);
    // Green is 1 in both colours of the second pair and 0 in the first, which shows that
    // GoldEffect uses its own pair.
    EXPECT_NEAR(image.color.g, 1, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.6f, 0.04f);
}

}  // namespace
