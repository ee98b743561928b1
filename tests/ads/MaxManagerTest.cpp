// The ad manager's rewarded ad: start-up once per app run, loading, the capped back-off of failed loads,
// reloading after a show, and the reward that only double coins turns into coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/MaxManager.h"
#include "platform/Harness.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "support/services/FakeServices.h"
#include "ui/ScreenFixture.h"

namespace {

using engine::AdErrorCode;
using engine::AdFormat;
using ui_testing::kRewardedUnit;
using ui_testing::Screens;

const std::string kLoad = std::string("Load(Rewarded, ") + kRewardedUnit + ")";

// The manager alone, started, with the service initialised.
struct Ads {
    Ads() {
        manager = &world.Create("Ads").AddComponent<MaxManager>();
        manager->sdkKey = "secret-key-1";
        manager->Android_rewarded = kRewardedUnit;
        manager->mediationDebuggerButton = &world.Create("Debugger").AddComponent<engine::Button>();
        world.Step();
        services.ads.DeliverInitialized();
    }
    int Loads() const { return services.ads.Count(kLoad); }

    testing_support::TestWorld world;
    engine::FakeServices services;
    MaxManager* manager = nullptr;
};

TEST(MaxManagerTest, StartUpInitialisesWithTheKeyNeverLoggedThenLoadsTheRewardedAd) {
    Ads ads;
    EXPECT_EQ(ads.services.ads.SdkKey(), "secret-key-1");
    EXPECT_EQ(ads.services.ads.Count("Initialize()"), 1);
    EXPECT_FALSE(ads.world.log.ContainsSubstring("secret-key-1"));
    EXPECT_EQ(ads.services.ads.SubscriberCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(ads.world.log.Count("rewarded Loading..."), 1);
    EXPECT_EQ(ads.Loads(), 1);
    // The key is set before the service starts.
    const std::vector<std::string>& calls = ads.services.ads.Calls();
    const auto key = std::find(calls.begin(), calls.end(), "SetSdkKey()");
    EXPECT_LT(key - calls.begin(), std::find(calls.begin(), calls.end(), "Initialize()") - calls.begin());

    ads.manager->mediationDebuggerButton->Click();
    EXPECT_EQ(ads.services.ads.Count("OpenMediationDebugger()"), 1);
}

TEST(MaxManagerTest, FailedLoadsRetryAfterDoublingDelaysCappedAtSixtyFourAndASuccessStartsAgainAtTwo) {
    Ads ads;
    auto failAndTimeTheRetry = [&] {
        const int before = ads.Loads();
        ads.services.ads.DeliverLoadFailed(AdFormat::Rewarded, kRewardedUnit, AdErrorCode::NoAdAvailable);
        const float failed = engine::Time::time();
        EXPECT_TRUE(ads.world.StepUntil([&] { return ads.Loads() > before; }, 70));
        return engine::Time::time() - failed;
    };
    for (int delay : {2, 4, 8, 16, 32, 64, 64, 64}) {
        SCOPED_TRACE(delay);
        ads.world.log.Clear();
        EXPECT_NEAR(failAndTimeTheRetry(), float(delay), 2 * testing_support::TestWorld::kFrame);
        EXPECT_EQ(ads.world.log.Lines().front(),
                  "Load failed: NoAdAvailable\nRetrying in " + std::to_string(delay) + "s...");
        EXPECT_TRUE(ads.world.log.Contains("Rewarded ad failed to load with error code: NoAdAvailable"));
    }
    EXPECT_EQ(MaxManager::RetryDelaySeconds(50), 64);

    ads.services.ads.DeliverLoaded(AdFormat::Rewarded, kRewardedUnit);
    EXPECT_EQ(ads.manager->rewardedRetryAttempt, 0);
    EXPECT_NEAR(failAndTimeTheRetry(), 2.0f, 2 * testing_support::TestWorld::kFrame);
}

TEST(MaxManagerTest, AClosedOrFailedShowIsReloadedAtOnceWithoutTouchingTheBackOff) {
    Ads ads;
    ads.services.ads.DeliverLoadFailed(AdFormat::Rewarded, kRewardedUnit, AdErrorCode::Timeout);
    ASSERT_TRUE(ads.world.StepUntil([&] { return ads.Loads() == 2; }));
    ads.services.ads.DeliverLoaded(AdFormat::Rewarded, kRewardedUnit);
    ads.manager->ShowRewardedAd(RewardType::doubleCoins);
    EXPECT_TRUE(ads.world.log.Contains("rewarded Showing..."));
    ads.world.log.Clear();
    ads.services.ads.DeliverHidden(AdFormat::Rewarded, kRewardedUnit);
    EXPECT_EQ(ads.world.log.Lines(), (std::vector<std::string>{"Rewarded ad dismissed", "rewarded Loading..."}));
    EXPECT_EQ(ads.Loads(), 3);

    ads.manager->rewardedRetryAttempt = 3;
    ads.services.ads.DeliverDisplayFailed(AdFormat::Rewarded, kRewardedUnit, AdErrorCode::AnotherAdShowing);
    EXPECT_TRUE(ads.world.log.Contains("Rewarded ad failed to display with error code: AnotherAdShowing"));
    EXPECT_EQ(ads.Loads(), 4);
    EXPECT_EQ(ads.manager->rewardedRetryAttempt, 3);
}

TEST(MaxManagerTest, TheRewardPaysOnlyForDoubleCoins) {
    Screens s;
    s.world.StepSeconds(1);
    s.services.ads.DeliverInitialized();
    s.services.ads.DeliverLoaded(AdFormat::Rewarded, kRewardedUnit);
    s.ui->ShowWinPanel(10, 0.3f, 0.4f);
    s.world.Step();
    // A reward that arrives while the remembered reward is addCoins (nothing asked for double coins).
    s.services.ads.DeliverRewardReceived(AdFormat::Rewarded, kRewardedUnit);
    EXPECT_TRUE(s.world.log.Contains("Rewarded ad received reward"));
    s.world.StepSeconds(3);
    EXPECT_EQ(s.Coins(), 0);
    EXPECT_EQ(s.loads, 1);

    MaxManager::ins->ShowRewardedAd(RewardType::doubleCoins);
    s.services.ads.DeliverDisplayed(AdFormat::Rewarded, kRewardedUnit);
    s.services.ads.DeliverRewardReceived(AdFormat::Rewarded, kRewardedUnit);
    EXPECT_EQ(s.Coins(), s.panel->bonusCoinsAmount);
    EXPECT_GT(s.Coins(), 0);
}

TEST(MaxManagerTest, ASceneReloadKeepsTheFirstManagerAndDoesNotInitialiseAgain) {
    Screens s;
    s.world.Step();
    MaxManager* first = MaxManager::ins.get();
    s.services.ads.DeliverInitialized();
    s.ui->AcivateFAdeImageAndRestart();
    ASSERT_TRUE(s.StepUntil([&] { return s.loads == 2; }));
    s.world.Step(2);
    EXPECT_EQ(MaxManager::ins.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<MaxManager>().size(), 1u);
    EXPECT_EQ(s.services.ads.Count("Initialize()"), 1);
    EXPECT_EQ(s.services.ads.InitializedSubscriberCount(), 1);
    EXPECT_EQ(s.services.ads.SubscriberCount(AdFormat::Rewarded), 1);
}

}  // namespace
