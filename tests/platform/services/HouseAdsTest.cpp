// The house ads: the local ad service the desktop game and the simulator play with. Notifications arrive
// through the main-thread queue, so these tests step it the way Engine::Tick does, with real times.
#include "platform/services/HouseAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MainThread.h"

using namespace engine;

namespace {

// Writes every notification of one format as a line: "loaded unit", "load failed unit NotLoaded".
AdListener Recorder(std::vector<std::string>& events) {
    // The handlers refer to the caller's vector, so it must live as long as notifications can
    // arrive. The listener itself can be copied freely.
    AdListener l;
    l.onLoaded = [&](const AdInfo& i) { events.push_back("loaded " + i.unitId); };
    l.onLoadFailed = [&](const AdInfo& i, AdErrorCode c) {
        events.push_back("load failed " + i.unitId + " " + AdErrorCodeName(c));
    };
    l.onDisplayFailed = [&](const AdInfo& i, AdErrorCode c) {
        events.push_back("display failed " + i.unitId + " " + AdErrorCodeName(c));
    };
    l.onDisplayed = [&](const AdInfo& i) { events.push_back("displayed " + i.unitId); };
    l.onClicked = [&](const AdInfo& i) { events.push_back("clicked " + i.unitId); };
    l.onHidden = [&](const AdInfo& i) { events.push_back("hidden " + i.unitId); };
    // Reward and revenue lines leave out the amounts; these tests look at which notifications come
    // and in what order.
    l.onRewardReceived = [&](const AdInfo& i, const AdReward&) { events.push_back("reward " + i.unitId); };
    l.onRevenuePaid = [&](const AdInfo& i) { events.push_back("revenue " + i.unitId); };
    return l;
}

// Runs a real HouseAds on a clock the test owns. Calls such as Initialize and Load only post their
// answer to the main-thread queue; a listener hears it when Step passes a time at or beyond the
// moment it is due. Recorder turns the notifications into lines in events, which the tests compare
// in order, so both a duplicate and a swapped pair fail.
class HouseAdsTest : public ::testing::Test {
protected:
    // The queue is shared by the whole process. Clearing it before and after keeps tasks left by
    // one test from running in the next.
    void SetUp() override { ClearMainThreadQueue(); }
    void TearDown() override { ClearMainThreadQueue(); }

    // One frame, `seconds` of real time after the last one.
    void Step(double seconds) {
        now_ += seconds;
        RunMainThreadQueue(now_);
    }
    // A frame now (where the queue first sees what was just posted), then one `seconds` later.
    void WaitFor(double seconds) {
        // A delay counts from the pass that first sees the task, so Step(seconds) alone would only
        // start the wait.
        Step(0);
        Step(seconds);
    }

    // Subscribes before Initialize, so no notification of the format is missed. A failed
    // ASSERT_TRUE leaves only this helper, and the calling test goes on.
    void StartWith(AdFormat format) {  // initialised, with a recorder on `format`
        ads.Subscribe(format, Recorder(events));
        ads.Initialize();
        WaitFor(ads.Settings().initializeSeconds);
        ASSERT_TRUE(ads.IsInitialized());
    }
    void LoadAndWait(AdFormat format, const std::string& unit) {
        ads.Load(format, unit);
        WaitFor(ads.Settings().loadSeconds);
    }

    HouseAds ads;
    std::vector<std::string> events;
    double now_ = 100;
};

TEST_F(HouseAdsTest, InitializeAnswersAfterItsDelayOnTheMainThread) {
    int initialised = 0;
    ads.SubscribeInitialized([&] { ++initialised; });
    ads.Initialize();
    ads.Initialize();           // asked again while under way: still one answer
    EXPECT_EQ(initialised, 0);  // never inside the call
    // The delay is pinned from both sides: 0.01 s short of it nothing has happened, and the last
    // 0.01 s brings the answer.
    WaitFor(ads.Settings().initializeSeconds - 0.01);
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(ads.IsInitialized());
    Step(0.01);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(ads.IsInitialized());
}

TEST_F(HouseAdsTest, InterstitialLoadsShowsAndCloses) {
    StartWith(AdFormat::Interstitial);
    ads.Load(AdFormat::Interstitial, "inter");
    WaitFor(ads.Settings().loadSeconds - 0.01);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "inter"));
    Step(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded inter"}));
    EXPECT_TRUE(ads.IsReady(AdFormat::Interstitial, "inter"));
    // Readiness belongs to the pair of format and unit, so the same unit id under another format
    // is not ready.
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "inter"));

    ads.Show(AdFormat::Interstitial, "inter");
    ASSERT_TRUE(ads.Showing());
    EXPECT_EQ(ads.Showing()->format, AdFormat::Interstitial);
    EXPECT_EQ(ads.Showing()->unitId, "inter");
    // Only a rewarded ad has a countdown; an interstitial can be closed at once.
    EXPECT_EQ(ads.Showing()->countdownSeconds, 0);
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "inter"));  // used up by the show
    // This step delivers "displayed", which Show had only posted.
    Step(0.1);
    ads.ClickShowing();
    // Showing() empties inside this call, while the "hidden" line waits in the queue behind the
    // click.
    ads.CloseShowing();
    EXPECT_FALSE(ads.Showing());
    EXPECT_EQ(events.back(), "displayed inter");  // click and close arrive next frame
    Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded inter", "displayed inter", "clicked inter", "hidden inter"}));
}

TEST_F(HouseAdsTest, RewardedWatchedToTheEndPaysBeforeItCloses) {
    StartWith(AdFormat::Rewarded);
    LoadAndWait(AdFormat::Rewarded, "rew");
    ads.Show(AdFormat::Rewarded, "rew");
    ASSERT_TRUE(ads.Showing());
    EXPECT_EQ(ads.Showing()->countdownSeconds, ads.Settings().rewardedCountdownSeconds);
    // Which close method is called decides whether the ad counts as watched; the service does not
    // wait for the countdown itself. The reward is queued ahead of "hidden", so a listener that
    // acts on the close already knows about it.
    ads.CloseShowingRewarded();
    Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded rew", "displayed rew", "reward rew", "hidden rew"}));
}

TEST_F(HouseAdsTest, RewardedClosedEarlyPaysNothing) {
    StartWith(AdFormat::Rewarded);
    LoadAndWait(AdFormat::Rewarded, "rew");
    ads.Show(AdFormat::Rewarded, "rew");
    // Same start as the test before, but the plain close: "hidden" arrives with no reward in front
    // of it.
    ads.CloseShowing();
    Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded rew", "displayed rew", "hidden rew"}));
}

TEST_F(HouseAdsTest, AnInterstitialNeverPaysAReward) {
    StartWith(AdFormat::Interstitial);
    LoadAndWait(AdFormat::Interstitial, "inter");
    ads.Show(AdFormat::Interstitial, "inter");
    // Even the rewarded close pays nothing here, because the format of the ad on screen decides.
    ads.CloseShowingRewarded();
    Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded inter", "displayed inter", "hidden inter"}));
}

TEST_F(HouseAdsTest, RefusedLoadsAndShowsAnswerWithTheirErrorCode) {
    ads.Subscribe(AdFormat::Rewarded, Recorder(events));
    ads.Load(AdFormat::Rewarded, "early");  // before Initialize
    // Refusals go through the queue too but carry no delay, so one step with no time passing is
    // enough.
    Step(0);
    EXPECT_EQ(events, (std::vector<std::string>{"load failed early NotInitialized"}));

    events.clear();
    ads.Initialize();
    WaitFor(ads.Settings().initializeSeconds);
    ads.Load(AdFormat::Rewarded, "");
    ads.Show(AdFormat::Rewarded, "never-loaded");
    Step(0);
    // The empty unit id leaves two spaces in a row in the first line.
    EXPECT_EQ(events, (std::vector<std::string>{"load failed  BadUnitId", "display failed never-loaded NotLoaded"}));

    events.clear();
    ads.Load(AdFormat::Rewarded, "a");
    ads.Load(AdFormat::Rewarded, "b");
    ads.Load(AdFormat::Rewarded, "b");  // already loading: one answer
    // The loads of "a" and "b" run side by side, so one wait covers both.
    WaitFor(ads.Settings().loadSeconds);
    ads.Show(AdFormat::Rewarded, "a");
    ads.Show(AdFormat::Rewarded, "b");  // "a" is still on screen
    Step(0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"loaded a", "loaded b", "displayed a", "display failed b AnotherAdShowing"}));
    EXPECT_TRUE(ads.IsReady(AdFormat::Rewarded, "b"));  // the refused show did not use it up
}

TEST_F(HouseAdsTest, AFormatMismatchIsRefusedWithALogLine) {
    StartWith(AdFormat::Banner);
    // Starts after the set-up, so the two lines counted below belong to the two refused calls.
    LogCapture log;
    // Banners load through CreateView, not Load, and the next line has the opposite mismatch: a
    // view for a full-screen format.
    ads.Load(AdFormat::Banner, "banner");
    ads.CreateView(AdFormat::Interstitial, "inter", AdPosition::BottomCenter);
    // Time passes so that a wrongly accepted load would show up in events. A format mismatch gets
    // no failure notification, only its log line.
    WaitFor(5);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ads.Views().empty());
}

TEST_F(HouseAdsTest, BannerViewIsDrawnOnceLoadedAndShown) {
    StartWith(AdFormat::Banner);
    // Creating the view also starts its load; no Load call follows, yet "loaded banner" arrives.
    ads.CreateView(AdFormat::Banner, "banner", AdPosition::BottomCenter);
    ads.SetViewBackground("banner", Colors::kWhite);
    // Asking to show a view that has not loaded is allowed. The visible and loaded flags are kept
    // apart, and a tap counts only when both are true.
    ads.ShowView("banner");
    const HouseAdView* view = ads.View("banner");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->position, AdPosition::BottomCenter);
    EXPECT_EQ(view->background, Colors::kWhite);
    EXPECT_TRUE(view->visible);
    EXPECT_FALSE(view->loaded);
    ads.ClickView("banner");  // not drawn yet: nothing to tap

    WaitFor(ads.Settings().loadSeconds);
    EXPECT_TRUE(ads.View("banner")->loaded);
    // The one tap of three that meets a view both loaded and visible, hence the single "clicked"
    // line. HideView after it sends no "hidden" notification.
    ads.ClickView("banner");
    ads.HideView("banner");
    ads.ClickView("banner");  // hidden: nothing to tap
    Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded banner", "clicked banner"}));
    EXPECT_FALSE(ads.View("banner")->visible);

    ads.DestroyView("banner");
    EXPECT_EQ(ads.View("banner"), nullptr);
}

TEST_F(HouseAdsTest, AViewDestroyedWhileLoadingLoadsOnlyAsItsNewSelf) {
    StartWith(AdFormat::MediumRectangle);
    // Measured in load times: the first creation is due at 1.0, the view is replaced at 0.5, so
    // the second is due at 1.5. The step of 0.6 stops at 1.1, past the first due time only, and
    // the step of 0.4 reaches 1.5.
    const double load = ads.Settings().loadSeconds;
    ads.CreateView(AdFormat::MediumRectangle, "mrec", AdPosition::BottomCenter);
    Step(0);
    Step(load / 2);
    ads.DestroyView("mrec");
    // The new view has the same unit id, so the id alone cannot tell a late answer for the old
    // view from one for the new.
    ads.CreateView(AdFormat::MediumRectangle, "mrec", AdPosition::Center);
    Step(0);
    Step(load * 0.6);  // the first creation's load is due now, and must be ignored
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.View("mrec")->loaded);
    Step(load * 0.4);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded mrec"}));
    EXPECT_EQ(ads.View("mrec")->position, AdPosition::Center);
}

TEST_F(HouseAdsTest, NotificationsPostedBeforeTheServiceWentAwayAreDropped) {
    // Held by pointer so that it can be destroyed while its answer is still queued; the fixture's
    // own ads would outlive the test body.
    auto doomed = std::make_unique<HouseAds>();
    int calls = 0;
    doomed->SubscribeInitialized([&] { ++calls; });
    doomed->Initialize();
    // Lets the queue take note of the task first, so it is truly waiting when the service goes.
    Step(0);
    doomed.reset();  // a test or the app installs another service
    // Runs the queue well after the service is gone: the task must neither call the listener nor
    // touch the destroyed object.
    Step(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(HouseAdsTest, AnswersLostWithAClearedQueueComeWhenAskedAgain) {
    ads.Subscribe(AdFormat::Rewarded, Recorder(events));
    ads.Initialize();
    Step(0);
    ClearMainThreadQueue();  // an engine reset between two runs
    // The earlier request never got its answer. If the service simply remembered that it was under
    // way, this call would be ignored and initialisation would never finish.
    ads.Initialize();
    WaitFor(ads.Settings().initializeSeconds);
    ASSERT_TRUE(ads.IsInitialized());

    ads.Load(AdFormat::Rewarded, "rew");
    Step(0);
    ClearMainThreadQueue();
    // The same holds for a load: a repeated request is ignored only while its answer can still
    // come. Here the first answer was cleared away, so this one must post a new one, and exactly
    // one "loaded" line results.
    LoadAndWait(AdFormat::Rewarded, "rew");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded rew"}));
}

TEST_F(HouseAdsTest, AListenerMayUnsubscribeAnotherWhileBeingNotified) {
    int second = 0;
    // Declared ahead of the handler that uses it and filled in by the second Subscribe. The
    // handler captures it by reference and so reads the final id.
    AdSubscription secondId = 0;
    AdListener first;
    // Runs while listeners are being notified. The removal must not upset that round, and the
    // removed listener must not be called later in it.
    first.onLoaded = [&](const AdInfo&) { ads.Unsubscribe(secondId); };
    AdListener other;
    other.onLoaded = [&](const AdInfo&) { ++second; };
    // The order of these two calls matters: the first listener must be told first for its removal
    // of the other to have an effect.
    ads.Subscribe(AdFormat::Interstitial, first);
    secondId = ads.Subscribe(AdFormat::Interstitial, other);
    ads.Initialize();
    WaitFor(ads.Settings().initializeSeconds);
    LoadAndWait(AdFormat::Interstitial, "inter");
    EXPECT_EQ(second, 0);
}

}  // namespace
