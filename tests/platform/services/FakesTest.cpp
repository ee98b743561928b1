// The recording fakes that game tests run against: each keeps the exact sequence of calls, and the ad
// fake delivers notifications only when told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/services/FakeServices.h"
#include "platform/services/HouseAds.h"
#include "platform/services/LocalVibrator.h"
#include "platform/services/Services.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// Checks the fakes themselves, because tests built on them compare their call records as text.
// Calls are kept as readable lines in the order made, and the whole list is compared here, so an
// extra call fails as surely as a missing one. FakeAds also tracks listeners and readiness, and
// its Deliver methods play the part of the ad network. FakeServices places its fakes behind the
// static Services accessors for as long as it lives, so code that calls Services::Ads() reaches
// them.
TEST(FakeAdsTest, RecordsTheGamesCallsInOrderAndKeepsTheKeyOutOfTheRecord) {
    FakeAds ads;
    ads.SubscribeInitialized([] {});
    ads.SetSdkKey("secret-key");
    ads.Initialize();
    // This is the second subscription made, after SubscribeInitialized, and Unsubscribe(2) below
    // removes it: both kinds draw their ids from one numbering.
    ads.Subscribe(AdFormat::Interstitial, {});
    ads.Load(AdFormat::Interstitial, "inter-1");
    ads.CreateView(AdFormat::Banner, "banner-1", AdPosition::BottomCenter);
    ads.SetViewBackground("banner-1", Colors::kWhite);
    ads.ShowView("banner-1");
    ads.HideView("banner-1");
    ads.DestroyView("banner-1");
    // Queries are recorded like commands, and Show is recorded even though the unit is not ready.
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "rew-1"));
    ads.Show(AdFormat::Rewarded, "rew-1");
    ads.OpenMediationDebugger();
    ads.Unsubscribe(2);

    EXPECT_EQ(ads.Calls(), (Lines{"SubscribeInitialized()", "SetSdkKey()", "Initialize()", "Subscribe(Interstitial)",
                                  "Load(Interstitial, inter-1)", "CreateView(Banner, banner-1, BottomCenter)",
                                  "SetViewBackground(banner-1, #FFFFFFFF)", "ShowView(banner-1)", "HideView(banner-1)",
                                  "DestroyView(banner-1)", "IsReady(Rewarded, rew-1)", "Show(Rewarded, rew-1)",
                                  "OpenMediationDebugger()", "Unsubscribe(2)"}));
    // The record shows SetSdkKey() without its argument, so a test that needs the key asks for it
    // here.
    EXPECT_EQ(ads.SdkKey(), "secret-key");
    EXPECT_EQ(ads.Count("Load(Interstitial, inter-1)"), 1);
    EXPECT_EQ(ads.SubscriberCount(AdFormat::Interstitial), 0);  // Unsubscribe(2) removed it
}

TEST(FakeAdsTest, DeliversEachNotificationOnDemandToItsFormatOnly) {
    FakeAds ads;
    Lines got;
    bool initialised = false;
    ads.SubscribeInitialized([&] { initialised = true; });
    // Each handler adds its own line to got, so the comparison at the end checks which handler ran
    // as well as the order.
    AdListener rewarded;
    rewarded.onLoaded = [&](const AdInfo& i) { got.push_back("loaded " + i.unitId); };
    rewarded.onLoadFailed = [&](const AdInfo&, AdErrorCode c) {
        got.push_back(std::string("failed ") + AdErrorCodeName(c));
    };
    rewarded.onDisplayFailed = [&](const AdInfo&, AdErrorCode c) {
        got.push_back(std::string("display failed ") + AdErrorCodeName(c));
    };
    rewarded.onDisplayed = [&](const AdInfo&) { got.push_back("displayed"); };
    rewarded.onClicked = [&](const AdInfo&) { got.push_back("clicked"); };
    rewarded.onHidden = [&](const AdInfo&) { got.push_back("hidden"); };
    rewarded.onRewardReceived = [&](const AdInfo&, const AdReward& r) { got.push_back("reward " + r.label); };
    // std::to_string prints a double with six decimals, hence "revenue 0.500000" for 0.5.
    rewarded.onRevenuePaid = [&](const AdInfo& i) { got.push_back("revenue " + std::to_string(i.revenue)); };
    ads.Subscribe(AdFormat::Rewarded, rewarded);
    EXPECT_EQ(ads.SubscriberCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(ads.InitializedSubscriberCount(), 1);

    ads.DeliverInitialized();
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(ads.IsInitialized());

    ads.DeliverLoadFailed(AdFormat::Rewarded, "r", AdErrorCode::NoAdAvailable);
    ads.DeliverLoaded(AdFormat::Interstitial, "i");  // nobody listens to interstitials
    ads.DeliverLoaded(AdFormat::Rewarded, "r");
    EXPECT_TRUE(ads.IsReady(AdFormat::Rewarded, "r"));
    // Show only uses up the ad. The single "displayed" line in the result comes from
    // DeliverDisplayed below.
    ads.Show(AdFormat::Rewarded, "r");
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "r"));  // a shown ad is used up
    ads.DeliverDisplayed(AdFormat::Rewarded, "r");
    ads.DeliverClicked(AdFormat::Rewarded, "r");
    ads.DeliverRewardReceived(AdFormat::Rewarded, "r", {"double", 2});
    ads.DeliverRevenuePaid(AdFormat::Rewarded, "r", 0.5);
    ads.DeliverHidden(AdFormat::Rewarded, "r");
    ads.DeliverDisplayFailed(AdFormat::Rewarded, "r", AdErrorCode::NotLoaded);
    EXPECT_EQ(got, (Lines{"failed NoAdAvailable", "loaded r", "displayed", "clicked", "reward double",
                          "revenue 0.500000", "hidden", "display failed NotLoaded"}));

    // Readiness can be set without a delivered load, and a failed load takes it away again, with
    // or without a listener for the format.
    ads.SetReady(AdFormat::Interstitial, "i", true);
    EXPECT_TRUE(ads.IsReady(AdFormat::Interstitial, "i"));
    ads.DeliverLoadFailed(AdFormat::Interstitial, "i", AdErrorCode::Timeout);
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "i"));
}

TEST(FakeServicesTest, SmallFakesRecordReadableCalls) {
    // Must stay alive until the last check: the Services calls below land in the members of this
    // object.
    FakeServices services;
    Services::Analytics().Initialize();
    Services::Analytics().SendProgression(ProgressionStatus::Start, "Game Launched");
    Services::Analytics().SendProgression(ProgressionStatus::Fail, "Level 3");
    Services::PublisherKit().GameStarted(4);
    Services::PublisherKit().GameFinished(true, 0);
    // Scores are written in their shortest form, so 0 reads "0" and 2.5f reads "2.5" in the
    // record.
    Services::PublisherKit().GameFinished(false, 2.5f);
    Services::ShareSheet().Share({"Vantorro", "Join Us ..", "https://example.com/app"});
    // The result is fixed beforehand; Open still records the address when it answers false.
    services.addressOpener.SetResult(false);
    EXPECT_FALSE(Services::AddressOpener().Open("https://example.com/dev"));
    Services::Vibrator().Vibrate(30);
    // Recorded as well: the fake keeps requests as they were made, whereas LocalVibrator drops a
    // zero.
    Services::Vibrator().Vibrate(0);

    EXPECT_EQ(services.analytics.Calls(),
              (Lines{"Initialize()", "SendProgression(Start, Game Launched)", "SendProgression(Fail, Level 3)"}));
    EXPECT_EQ(services.publisherKit.Calls(),
              (Lines{"GameStarted(4)", "GameFinished(true, 0)", "GameFinished(false, 2.5)"}));
    EXPECT_EQ(services.shareSheet.Calls(), (Lines{"Share(Vantorro, Join Us .., https://example.com/app)"}));
    EXPECT_EQ(services.addressOpener.Calls(), (Lines{"Open(https://example.com/dev)"}));
    EXPECT_EQ(services.vibrator.Calls(), (Lines{"Vibrate(30)", "Vibrate(0)"}));
}

TEST(FakeServicesTest, NotificationFakeAnswersFromWhatWasScheduledUnlessTold) {
    FakeNotifications n;
    n.RegisterChannel({.id = "0", .name = "Lets Play"});
    // The fire time is taken from the fake's own Now().
    LocalNotification reminder{.title = "Come back", .fireTime = n.Now() + std::chrono::hours(24)};
    int id = n.Schedule(reminder, "0");
    EXPECT_EQ(id, 1);
    EXPECT_EQ(n.Status(id), NotificationStatus::Scheduled);
    EXPECT_EQ(n.Status(7), NotificationStatus::Unknown);
    // From here the set status wins over the one that follows from scheduling.
    n.SetStatus(id, NotificationStatus::Delivered);
    EXPECT_EQ(n.Status(id), NotificationStatus::Delivered);
    reminder.title = "Again";
    EXPECT_TRUE(n.Replace(id, reminder, "0"));
    // Id 9 was never scheduled, so nothing is replaced, yet the attempt appears in the record.
    EXPECT_FALSE(n.Replace(9, reminder, "0"));
    n.RemoveAllShown();
    n.Cancel(id);
    // Cancel also discards the status set by hand; otherwise this would still say Delivered.
    EXPECT_EQ(n.Status(id), NotificationStatus::Unknown);
    // Takes precedence over the lookup by id: the same cancelled id changes from Unknown to
    // Unavailable.
    n.SetAllUnavailable(true);
    EXPECT_EQ(n.Status(id), NotificationStatus::Unavailable);

    // Calls that return an id or a status carry it after the arrow. SetStatus and
    // SetAllUnavailable steer the fake and leave no line.
    EXPECT_EQ(n.Calls(), (Lines{"RegisterChannel(0)", "Schedule(0) -> 1", "Status(1) -> Scheduled",
                                "Status(7) -> Unknown", "Status(1) -> Delivered", "Replace(1, 0)", "Replace(9, 0)",
                                "RemoveAllShown()", "Cancel(1)", "Status(1) -> Unknown", "Status(1) -> Unavailable"}));
    EXPECT_EQ(n.Channels().at("0").name, "Lets Play");
    EXPECT_EQ(n.Find(id), nullptr);
}

TEST(FakeServicesTest, InstallsFakesWhileItLivesThenTheLocalServicesReturn) {
    {
        // The inner block ends this object's life before the checks below. Comparing addresses
        // proves that the accessors return these very members and not copies.
        FakeServices services;
        EXPECT_EQ(&Services::Ads(), &services.ads);
        EXPECT_EQ(&Services::Notifications(), &services.notifications);
    }
    // A non-null cast shows that the local class is back in place.
    EXPECT_NE(dynamic_cast<HouseAds*>(&Services::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<LocalVibrator*>(&Services::Vibrator()), nullptr);

    Services::SetVibrator(std::make_unique<FakeVibrator>());
    // Null does not leave the slot empty: the next access finds the local vibrator again.
    Services::SetVibrator(nullptr);
    EXPECT_NE(dynamic_cast<LocalVibrator*>(&Services::Vibrator()), nullptr);
    // The services are static and outlive this test, so they are reset before another test can use
    // them.
    Services::ResetAll();
}

}  // namespace
