// The analytics side: the launch event from the registered reporter only, and the events scene controls
// may send.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "services/AnalyticsReporter.h"
#include "support/services/FakeServices.h"

namespace {

TEST(AnalyticsReporterTest, TheRegisteredReporterInitialisesAndReportsTheLaunchOnce) {
    testing_support::TestWorld world;
    engine::FakeServices services;
    auto& first = world.Create("Analytics").AddComponent<AnalyticsReporter>();
    auto& second = world.Create("Analytics 2").AddComponent<AnalyticsReporter>();
    world.Step();
    EXPECT_EQ(AnalyticsReporter::instance.get(), &first);
    EXPECT_NE(AnalyticsReporter::instance.get(), &second);
    EXPECT_EQ(services.analytics.Calls(), (std::vector<std::string>{"Initialize()", "SendProgression(Start, Game Launched)"}));
    EXPECT_EQ(world.log.Lines().size(), 1u);  // the second one's warning

    services.analytics.ClearCalls();
    first.ReportEventComplete("Level 3");
    first.ReportEventFail("Level 4");
    EXPECT_EQ(services.analytics.Calls(),
              (std::vector<std::string>{"SendProgression(Complete, Level 3)", "SendProgression(Fail, Level 4)"}));
}

}  // namespace
