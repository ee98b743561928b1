// The local analytics and publisher kit keep every report as one JSON line with a time stamp.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalPublisherKit.h"

using namespace engine;
using json = nlohmann::json;

namespace {

// Has the local analytics and publisher kit write into a temporary directory and reads their files
// back. ReadLines parses each line on its own, so a report spread over two lines fails, and a file
// that cannot be opened gives an empty list. ExpectTimestamp checks the form of the time field.
// Later tests put a missing folder, a link or a pipe in the log's way and count the warnings
// through LogCapture.
std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // The last argument turns exceptions off: bad text gives a discarded value, which the next
        // line reports together with the text.
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        lines.push_back(j);
    }
    return lines;
}

void ExpectTimestamp(const json& line) {
    static const std::regex kIso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    // Must come before the read below, because [] on a const json is undefined for a missing key.
    // A failed ASSERT returns from this helper at once.
    ASSERT_TRUE(line.contains("time") && line["time"].is_string()) << line.dump();
    EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), kIso)) << line.dump();
}

TEST(LocalAnalyticsTest, WritesOneJsonLinePerCall) {
    TempDir dir;
    LocalAnalytics analytics(dir / "analytics.log");
    analytics.Initialize();
    analytics.SendProgression(ProgressionStatus::Start, "Game Launched");
    analytics.SendProgression(ProgressionStatus::Complete, "Level \"1\"\nbonus");

    std::vector<json> lines = ReadLines(dir / "analytics.log");
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) ExpectTimestamp(line);
    EXPECT_EQ(lines[0]["event"], "initialize");
    EXPECT_EQ(lines[1]["event"], "progression");
    EXPECT_EQ(lines[1]["status"], "Start");
    EXPECT_EQ(lines[1]["name"], "Game Launched");
    EXPECT_EQ(lines[2]["status"], "Complete");
    EXPECT_EQ(lines[2]["name"], "Level \"1\"\nbonus");  // escaped, still one line
    // Written as they were given, after the time, for a developer reading the log.
    std::ifstream in(dir / "analytics.log");
    std::string text;
    // The first getline passes over the "initialize" record, and the second fetches the
    // progression that is compared.
    std::getline(in, text);
    std::getline(in, text);
    // Matched as raw text because a parsed json object sorts its keys and would hide the order in
    // which they were written.
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\{"time":"[^"]+","event":"progression","status":"Start","name":"Game Launched"\})")))
        << text;
}

TEST(LocalPublisherKitTest, WritesStartedAndFinishedReports) {
    TempDir dir;
    {
        // The inner block ends this kit's life, so the next one meets a file that already holds
        // two reports.
        LocalPublisherKit kit(dir / "publisher.log");
        kit.GameStarted(3);
        kit.GameFinished(true, 0);
    }
    LocalPublisherKit reopened(dir / "publisher.log");  // appends to what is there
    reopened.GameFinished(false, std::numeric_limits<float>::infinity());

    std::vector<json> lines = ReadLines(dir / "publisher.log");
    ASSERT_EQ(lines.size(), 3u);
    // The time is copied from the line itself, since it cannot be known beforehand. Comparing the
    // whole object also rules out extra keys.
    EXPECT_EQ(lines[0], (json{{"time", lines[0]["time"]}, {"event", "gameStarted"}, {"level", 3}}));
    EXPECT_EQ(lines[1]["event"], "gameFinished");
    EXPECT_EQ(lines[1]["levelComplete"], true);
    EXPECT_EQ(lines[1]["score"], 0.0);
    EXPECT_EQ(lines[2]["levelComplete"], false);
    // JSON has no number for infinity, so the score is stored as null and the line still parses.
    EXPECT_TRUE(lines[2]["score"].is_null());
    // Only the owner may read and write the file; every other permission bit must be off.
    EXPECT_EQ(std::filesystem::status(dir / "publisher.log").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(LocalServiceLogTest, DefaultFilesLiveInTheDataDirectory) {
    TempDir dir;
    SetDataDirectory(dir.Path());
    LocalAnalytics analytics;
    LocalPublisherKit kit;
    // Changed back before the paths are compared: each service settles its file when it is built,
    // and a later change of directory does not move it.
    SetDataDirectory({});
    EXPECT_EQ(analytics.File(), dir / "analytics.log");
    EXPECT_EQ(kit.File(), dir / "publisher.log");
}

TEST(LocalServiceLogTest, AFailedWriteWarnsOnceAndLosesNothingElse) {
    TempDir dir;
    LocalAnalytics analytics(dir / "missing-folder" / "analytics.log");
    LogCapture log;
    analytics.SendProgression(ProgressionStatus::Start, "a");
    analytics.SendProgression(ProgressionStatus::Start, "b");
    // Both writes failed, but only the first one warned.
    EXPECT_EQ(log.Lines().size(), 1u);

    std::filesystem::create_directory(dir / "missing-folder");
    analytics.SendProgression(ProgressionStatus::Fail, "c");  // works again once the folder is there
    // Reports that failed are not kept for later: "a" and "b" are gone, and the file holds just
    // "c".
    EXPECT_EQ(ReadLines(dir / "missing-folder" / "analytics.log").size(), 1u);
    std::filesystem::remove_all(dir / "missing-folder");
    // The write of "c" succeeded and so ended the first run of failures, which is why this one
    // warns again.
    analytics.SendProgression(ProgressionStatus::Fail, "d");  // a new failure is a new warning
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(LocalServiceLogTest, ALinkOrAPipeInTheLogsPlaceIsRefusedWithOneWarning) {
    TempDir dir;
    // Another user's file, linked where the log goes: the game must not append to it.
    std::ofstream(dir / "theirs.txt") << "their text\n";
    std::filesystem::create_symlink(dir / "theirs.txt", dir / "analytics.log");
    // Asserted because without the pipe the kit would create an ordinary file and the test would
    // prove nothing.
    ASSERT_EQ(::mkfifo((dir / "publisher.log").c_str(), 0600), 0);
    LocalAnalytics analytics(dir / "analytics.log");
    LocalPublisherKit kit(dir / "publisher.log");
    LogCapture log;
    analytics.SendProgression(ProgressionStatus::Start, "a");
    kit.GameStarted(1);  // a pipe nobody reads would have held the game here
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("a symbolic link stands in its place"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[1].find("not a regular file"), std::string::npos) << log.Lines()[1];
    std::ifstream in(dir / "theirs.txt");
    // Reads the link's target directly, to show that the refused report was not written through
    // the link.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "their text\n");
}

TEST(LocalServiceLogTest, NamesThatAreNotUtf8AreWrittenNotThrown) {
    TempDir dir;
    LocalAnalytics analytics(dir / "analytics.log");
    // The bytes FF and FE never occur in UTF-8, and the json library's dump throws on such text by
    // default, so the writer has to ask for replacement.
    analytics.SendProgression(ProgressionStatus::Start, "bad \xff\xfe name");
    std::vector<json> lines = ReadLines(dir / "analytics.log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "bad \xEF\xBF\xBD\xEF\xBF\xBD name");  // each bad byte became U+FFFD
}

}  // namespace
