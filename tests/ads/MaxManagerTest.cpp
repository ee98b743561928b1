// The ad manager: start-up once per app run, loading, the capped back-off of failed loads per placement,
// reloading after a show, the reward that only double coins turns into coins, the banner made once, and the
// breaks between levels that may show an interstitial.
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

// The text the fake service records for a rewarded load. Tests count calls by comparing whole
// strings, so the format must match exactly.
const std::string kLoad = std::string("Load(Rewarded, ") + kRewardedUnit + ")";
constexpr const char* kInterUnit = "inter-1";
constexpr const char* kBannerUnit = "banner-1";

// The manager alone, started, with the service initialised.
struct Ads {
    // The key and the unit ids are filled in before the first step, so that start-up finds them.
    // DeliverInitialized then plays the service's answer, and tests begin with the first loads
    // already requested.
    Ads() {
        manager = &world.Create("Ads").AddComponent<MaxManager>();
        manager->sdkKey = "secret-key-1";
        manager->Android_rewarded = kRewardedUnit;
        manager->Android_Inter = kInterUnit;
        manager->Android_banner = kBannerUnit;
        manager->mediationDebuggerButton = &world.Create("Debugger").AddComponent<engine::Button>();
        world.Step();
        services.ads.DeliverInitialized();
    }
    int Loads() const { return services.ads.Count(kLoad); }
    // Knows two formats: anything other than Rewarded gets the interstitial unit, so the spare
    // placements pass their ids directly.
    static std::string Unit(AdFormat format) { return format == AdFormat::Rewarded ? kRewardedUnit : kInterUnit; }
    int Loads(AdFormat format) const {
        return services.ads.Count(std::string("Load(") + engine::AdFormatName(format) + ", " + Unit(format) + ")");
    }

    // Members are built in this order and destroyed in reverse, so the world outlives the fake
    // services.
    testing_support::TestWorld world;
    engine::FakeServices services;
    MaxManager* manager = nullptr;
};

TEST(MaxManagerTest, StartUpInitialisesWithTheKeyNeverLoggedThenLoadsTheRewardedAd) {
    Ads ads;
    EXPECT_EQ(ads.services.ads.SdkKey(), "secret-key-1");
    EXPECT_EQ(ads.services.ads.Count("Initialize()"), 1);
    // Searches for a substring, so the key is also found when it is part of a longer line.
    EXPECT_FALSE(ads.world.log.ContainsSubstring("secret-key-1"));
    EXPECT_EQ(ads.services.ads.SubscriberCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(ads.world.log.Count("rewarded Loading..."), 1);
    EXPECT_EQ(ads.Loads(), 1);
    EXPECT_EQ(ads.Loads(AdFormat::Interstitial), 1);
    EXPECT_EQ(ads.world.log.Count("Inter.Loading..."), 1);
    // The banner: made at the bottom centre on white, then shown.
    EXPECT_EQ(ads.services.ads.Count(std::string("CreateView(Banner, ") + kBannerUnit + ", BottomCenter)"), 1);
    EXPECT_EQ(ads.services.ads.Count(std::string("SetViewBackground(") + kBannerUnit + ", #FFFFFFFF)"), 1);
    EXPECT_EQ(ads.services.ads.Count(std::string("ShowView(") + kBannerUnit + ")"), 1);
    EXPECT_TRUE(ads.world.log.Contains("Show Banner"));
    // The spare placements wait until they are set up.
    EXPECT_EQ(ads.services.ads.SubscriberCount(AdFormat::RewardedInterstitial), 0);
    EXPECT_EQ(ads.services.ads.SubscriberCount(AdFormat::MediumRectangle), 0);
    // The key is set before the service starts.
    const std::vector<std::string>& calls = ads.services.ads.Calls();
    const auto key = std::find(calls.begin(), calls.end(), "SetSdkKey()");
    // Compares positions in the call list. If the key had not been set, find would return the end,
    // which is not below the position of Initialize(), and the check would fail as well.
    EXPECT_LT(key - calls.begin(), std::find(calls.begin(), calls.end(), "Initialize()") - calls.begin());

    ads.manager->mediationDebuggerButton->Click();
    EXPECT_EQ(ads.services.ads.Count("OpenMediationDebugger()"), 1);
}

// Runs the same failure sequence for two placements, measuring the game time from each failed load
// to the next request.
TEST(MaxManagerTest, FailedLoadsRetryAfterDoublingDelaysCappedAtSixtyFourAndASuccessStartsAgainAtTwo) {
    struct Case {
        AdFormat format;
        const char* failedLine;
        // A pointer to member lets one loop body check whichever counter belongs to the placement.
        int MaxManager::*counter;
    };
    for (const Case& c : {Case{AdFormat::Interstitial, "Interstitial failed to load with error code: NoAdAvailable",
                               &MaxManager::interstitialRetryAttempt},
                          Case{AdFormat::Rewarded, "Rewarded ad failed to load with error code: NoAdAvailable",
                               &MaxManager::rewardedRetryAttempt}}) {
        SCOPED_TRACE(engine::AdFormatName(c.format));
        // A new world for each case, so counters and recorded calls start afresh.
        Ads ads;
        const std::string unit = Ads::Unit(c.format);
        // Delivers one failure and returns the seconds until the next load of that format. The
        // count is taken beforehand so that the retry shows as an increase, and the limit of 70
        // leaves room for the longest delay of 64.
        auto failAndTimeTheRetry = [&] {
            const int before = ads.Loads(c.format);
            ads.services.ads.DeliverLoadFailed(c.format, unit, AdErrorCode::NoAdAvailable);
            const float failed = engine::Time::time();
            EXPECT_TRUE(ads.world.StepUntil([&] { return ads.Loads(c.format) > before; }, 70));
            return engine::Time::time() - failed;
        };
        // The delay doubles from 2 and reaches 64 at the sixth failure. The seventh shows that it
        // stays there.
        for (int delay : {2, 4, 8, 16, 32, 64, 64}) {
            SCOPED_TRACE(delay);
            ads.world.log.Clear();
            // Time moves in whole frames, so the retry may come a little off the exact second; two
            // frames are allowed.
            EXPECT_NEAR(failAndTimeTheRetry(), float(delay), 2 * testing_support::TestWorld::kFrame);
            // The log was cleared at the top of the loop, so its first line comes from this
            // failure. The retry message must be written before the placement's own line.
            EXPECT_EQ(ads.world.log.Lines().front(),
                      "Load failed: NoAdAvailable\nRetrying in " + std::to_string(delay) + "s...");
            EXPECT_TRUE(ads.world.log.Contains(c.failedLine));
        }
        // Each placement counts its own failures.
        EXPECT_EQ(ads.manager->interstitialRetryAttempt + ads.manager->rewardedRetryAttempt, 7);

        ads.services.ads.DeliverLoaded(c.format, unit);
        // The dot binds tighter than ->*, so this reads the counter that c.counter selects on the
        // manager.
        EXPECT_EQ(ads.manager->*c.counter, 0);
        // After a success the next failure waits 2 seconds again, not 64.
        EXPECT_NEAR(failAndTimeTheRetry(), 2.0f, 2 * testing_support::TestWorld::kFrame);
    }
    // Doubling fifty times would not fit in a 32-bit int, so this covers a count far beyond the
    // cap.
    EXPECT_EQ(MaxManager::RetryDelaySeconds(50), 64);
}

// Covers the two ways a show can end without a retry delay: the ad is closed, or it fails to
// display.
TEST(MaxManagerTest, AClosedOrFailedShowIsReloadedAtOnceWithoutTouchingTheBackOff) {
    Ads ads;
    ads.services.ads.DeliverLoadFailed(AdFormat::Rewarded, kRewardedUnit, AdErrorCode::Timeout);
    // The first load came at start-up, so a count of 2 means the retry after the failure has gone
    // out.
    ASSERT_TRUE(ads.world.StepUntil([&] { return ads.Loads() == 2; }));
    ads.services.ads.DeliverLoaded(AdFormat::Rewarded, kRewardedUnit);
    ads.manager->ShowRewardedAd(RewardType::doubleCoins);
    EXPECT_TRUE(ads.world.log.Contains("rewarded Showing..."));
    ads.world.log.Clear();
    ads.services.ads.DeliverHidden(AdFormat::Rewarded, kRewardedUnit);
    // The whole log is compared, which fixes the order too: the dismissal is noted before the new
    // load. No step is taken in between, so the reload happens inside the callback.
    EXPECT_EQ(ads.world.log.Lines(), (std::vector<std::string>{"Rewarded ad dismissed", "rewarded Loading..."}));
    EXPECT_EQ(ads.Loads(), 3);

    // Set by hand to a value other than 0, so that a reset or an increment by the failed display
    // would show below.
    ads.manager->rewardedRetryAttempt = 3;
    ads.services.ads.DeliverDisplayFailed(AdFormat::Rewarded, kRewardedUnit, AdErrorCode::AnotherAdShowing);
    EXPECT_TRUE(ads.world.log.Contains("Rewarded ad failed to display with error code: AnotherAdShowing"));
    EXPECT_EQ(ads.Loads(), 4);
    EXPECT_EQ(ads.manager->rewardedRetryAttempt, 3);
}

TEST(MaxManagerTest, TheRewardPaysOnlyForDoubleCoins) {
    Screens s;
    // Longer than the half-second opening fade.
    s.world.StepSeconds(1);
    s.services.ads.DeliverInitialized();
    s.services.ads.DeliverLoaded(AdFormat::Rewarded, kRewardedUnit);
    // The bar stops at 40 %, so no prize coins mix into the totals checked below.
    s.ui->ShowWinPanel(10, 0.3f, 0.4f);
    // One step lets the panel's Update work out the bonus from the needle.
    s.world.Step();
    // A reward that arrives while the remembered reward is addCoins (nothing asked for double coins).
    s.services.ads.DeliverRewardReceived(AdFormat::Rewarded, kRewardedUnit);
    EXPECT_TRUE(s.world.log.Contains("Rewarded ad received reward"));
    // Leaving the panel takes about 2.75 s, so after 3 s a wrongly granted reward would show as a
    // second scene load as well as coins.
    s.world.StepSeconds(3);
    EXPECT_EQ(s.Coins(), 0);
    EXPECT_EQ(s.loads, 1);

    // The requested reward is remembered by the manager and decides what the next reward callback
    // pays.
    MaxManager::ins->ShowRewardedAd(RewardType::doubleCoins);
    s.services.ads.DeliverDisplayed(AdFormat::Rewarded, kRewardedUnit);
    s.services.ads.DeliverRewardReceived(AdFormat::Rewarded, kRewardedUnit);
    // No step is taken after the callback, so the needle has not moved and the bonus is still the
    // amount that was paid.
    EXPECT_EQ(s.Coins(), s.panel->bonusCoinsAmount);
    EXPECT_GT(s.Coins(), 0);
}

// Reloads the scene through the closing fade and checks that the manager, its subscriptions and
// the banner are not doubled.
TEST(MaxManagerTest, ASceneReloadKeepsTheFirstManagerAndDoesNotInitialiseAgain) {
    Screens s;
    s.world.Step();
    // Kept to compare identity after the reload, when the scene has been built again.
    MaxManager* first = MaxManager::ins.get();
    s.services.ads.DeliverInitialized();
    s.ui->AcivateFAdeImageAndRestart();
    ASSERT_TRUE(s.StepUntil([&] { return s.loads == 2; }));
    s.world.Step(2);
    EXPECT_EQ(MaxManager::ins.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<MaxManager>().size(), 1u);
    EXPECT_EQ(s.services.ads.Count("Initialize()"), 1);
    EXPECT_EQ(s.services.ads.InitializedSubscriberCount(), 1);
    // One subscriber for each placement: a second one would handle every ad event twice.
    EXPECT_EQ(s.services.ads.SubscriberCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(s.services.ads.SubscriberCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(s.services.ads.SubscriberCount(AdFormat::Banner), 1);
    EXPECT_EQ(s.services.ads.Count("CreateView(Banner, , BottomCenter)"), 1);
    EXPECT_EQ(s.world.log.Count("Show Banner"), 1);
}

TEST(MaxManagerTest, DoubleCoinsPressedTwiceWithNoAdReadyLogsTwiceAndChangesNothing) {
    Screens s;
    s.world.StepSeconds(1);
    s.services.ads.DeliverInitialized();
    s.ui->ShowWinPanel(10, 0.3f, 0.4f);
    s.world.Step();
    // Cleared so that the count below covers just the two presses.
    s.world.log.Clear();
    s.panel->OnDoubleCoinsPressed();
    s.panel->OnDoubleCoinsPressed();
    EXPECT_EQ(s.world.log.Count("rewarded Ad not ready..."), 2);
    EXPECT_EQ(s.services.ads.Count(std::string("Show(Rewarded, ") + kRewardedUnit + ")"), 0);
    // The refused presses must not leave doubleCoins remembered, or a later reward would pay coins
    // nobody was shown an ad for.
    EXPECT_EQ(MaxManager::ins->rewardType, RewardType::addCoins);
    // Again longer than the 2.75 s of leaving, so an exit started by mistake would have reloaded
    // the scene.
    s.world.StepSeconds(3);
    EXPECT_EQ(s.Coins(), 0);
    EXPECT_EQ(s.loads, 1);
    EXPECT_TRUE(s.Shown(engine::Ref<engine::SceneObject>(s.panel->sceneObject())));
}

// Takes the rewarded interstitial and the medium rectangle through their set-up, which start-up
// leaves out.
TEST(MaxManagerTest, TheSparePlacementsWorkOnceSetUp) {
    Ads ads;
    ads.manager->Android_rewardedInter = "rinter-1";
    ads.manager->Android_MRec = "mrec-1";
    // Asked for before its set-up, the placement reports that it is not ready.
    ads.manager->ShowRewardedInterstitialAd();
    EXPECT_TRUE(ads.world.log.Contains("rewardedInter Ad not ready..."));

    ads.manager->SetUpRewardedInterstitial();
    ads.manager->SetUpMRec();
    EXPECT_EQ(ads.services.ads.Count("Load(RewardedInterstitial, rinter-1)"), 1);
    EXPECT_EQ(ads.services.ads.Count("CreateView(MediumRectangle, mrec-1, BottomCenter)"), 1);
    ads.services.ads.DeliverLoaded(AdFormat::RewardedInterstitial, "rinter-1");
    ads.services.ads.DeliverLoaded(AdFormat::MediumRectangle, "mrec-1");
    EXPECT_TRUE(ads.world.log.Contains("Rewarded interstitial ad loaded"));
    EXPECT_TRUE(ads.world.log.Contains("MRec ad loaded"));
    ads.manager->ShowRewardedInterstitialAd();
    EXPECT_EQ(ads.services.ads.Count("Show(RewardedInterstitial, rinter-1)"), 1);
    // Its reward pays nothing; its failures back off on their own count.
    ads.services.ads.DeliverRewardReceived(AdFormat::RewardedInterstitial, "rinter-1");
    EXPECT_TRUE(ads.world.log.Contains("Rewarded interstitial ad received reward"));
    ads.services.ads.DeliverLoadFailed(AdFormat::RewardedInterstitial, "rinter-1", AdErrorCode::Timeout);
    EXPECT_EQ(ads.manager->rewardedInterstitialRetryAttempt, 1);
    // The other two counters stay at 0, so the failure was charged to the right placement.
    EXPECT_EQ(ads.manager->rewardedRetryAttempt + ads.manager->interstitialRetryAttempt, 0);
}

// The breaks between levels, in the order a player meets them: an interstitial only from level 3 on, at
// most one in three levels, never on the app's first load, and a break without a ready ad passes.
TEST(MaxManagerTest, InterstitialsShowOnlyInBreaksFromLevelThreeAtMostOneInThreeLevels) {
    Ads ads;
    const std::string show = std::string("Show(Interstitial, ") + kInterUnit + ")";
    // One scene load: the level reached, whether an ad is ready, and whether it is expected to
    // show.
    struct Break {
        int level;
        bool ready;
        bool shows;
    };
    // One manager lives through the whole list, so each row depends on those before it. The show
    // at level 3 blocks the replay and levels 4 and 5; level 6 is three on and shows, 7 is
    // blocked, and 9 shows again.
    const Break breaks[] = {
        {4, true, false},   // the app opens on a stored level 4: no level has just ended
        {1, true, false}, {2, true, false},  // the first two levels never
        {3, false, false},  // no ad ready: the break passes
        {3, true, true},    // the same level replayed, now ready
        {3, true, false}, {4, true, false}, {5, true, false},  // a retry and the next two levels
        {6, true, true}, {7, true, false}, {9, true, true},
    };
    int shown = 0;
    for (const Break& b : breaks) {
        SCOPED_TRACE(b.level);
        ads.services.ads.SetReady(AdFormat::Interstitial, kInterUnit, b.ready);
        ads.manager->OnLevelLoaded(b.level);
        // A bool adds 0 or 1, giving the running total of expected shows.
        shown += b.shows;
        // The fake's count covers all calls so far, so comparing totals after each row catches a
        // surplus show as well as a missing one.
        EXPECT_EQ(ads.services.ads.Count(show), shown);
    }
}

}  // namespace
