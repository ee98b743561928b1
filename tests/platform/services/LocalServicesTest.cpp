// The small local services of the desktop: the vibrator the developer overlay watches and the share
// sheet that only says what it would share.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/LocalVibrator.h"

using namespace engine;

namespace {

// Gives LocalVibrator a clock that reads a local variable, so time moves only when the test
// assigns it, and checks LocalShareSheet by the single log line it writes.
TEST(LocalVibratorTest, KeepsWhatTheOverlayShows) {
    double now = 50;
    LocalVibrator vibrator([&] { return now; });
    EXPECT_EQ(vibrator.RequestCount(), 0);
    EXPECT_FALSE(vibrator.IsVibrating());

    vibrator.Vibrate(100);
    EXPECT_EQ(vibrator.RequestCount(), 1);
    EXPECT_EQ(vibrator.LastMilliseconds(), 100);
    EXPECT_EQ(vibrator.LastRequestTime(), 50);
    // 100 ms from time 50 end at 50.1: still on at 50.099, off at the end itself.
    now = 50.099;
    EXPECT_TRUE(vibrator.IsVibrating());
    now = 50.1;
    EXPECT_FALSE(vibrator.IsVibrating());

    vibrator.Vibrate(0);  // nothing to buzz
    vibrator.Vibrate(-20);
    EXPECT_EQ(vibrator.RequestCount(), 1);

    // One request before and twenty now make 21, since the count goes on after old entries are
    // dropped. The durations double as sequence numbers: with N kept, the oldest is 20 - N + 1, so
    // 13 if N were 8.
    for (int i = 1; i <= 20; ++i) vibrator.Vibrate(i);
    EXPECT_EQ(vibrator.RequestCount(), 21);
    ASSERT_EQ(vibrator.Recent().size(), LocalVibrator::kKeptRequests);
    EXPECT_EQ(vibrator.Recent().front().milliseconds, 20 - int64_t(LocalVibrator::kKeptRequests) + 1);
    EXPECT_EQ(vibrator.Recent().back().milliseconds, 20);
}

TEST(LocalShareSheetTest, LogsWhatWouldBeShared) {
    LogCapture log;
    LocalShareSheet().Share({"Vantorro", "Join Us ..", "https://example.com/app"});
    EXPECT_EQ(
        log.Lines(),
        (std::vector<std::string>{"share: subject \"Vantorro\", text \"Join Us ..\", link https://example.com/app"}));
}

}  // namespace
