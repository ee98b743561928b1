// The programs' flags: a value is never taken from the next flag, numbers are whole texts within their
// ranges, and a refusal names the flag and what it needs.
#include "app/common/Args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads `argv` the way the programs do: each flag takes the kind of value `kinds` gives it.
struct Reading {
    bool ok = true;
    std::string error;
    long number = 0;
    double seconds = 0;
    std::string text;
    int width = 0, height = 0;
};

Reading Read(std::vector<std::string> words) {
    std::vector<char*> argv{const_cast<char*>("program")};
    for (auto& w : words) argv.push_back(w.data());
    app::Args args(int(argv.size()), argv.data());
    Reading r;
    while (r.ok && args.Next()) {
        if (args.Is("--frames")) r.ok = args.Long(r.number, 0, app::kMaxFrames);
        else if (args.Is("--dt")) r.ok = args.Double(r.seconds, 0.0001, 1, "a number of seconds from 0.0001 to 1");
        else if (args.Is("--data-dir")) r.ok = args.Text(r.text, "a directory");
        else if (args.Is("--windowed")) r.ok = args.Size(r.width, r.height, 64, 4096);
        else if (args.Is("--json")) continue;
        else r.ok = false;
    }
    r.error = args.error();
    return r;
}

TEST(ArgsTest, NumbersAreWholeTextsWithinTheirRanges) {
    struct Case {
        std::vector<std::string> words;
        bool ok;
    };
    const Case cases[] = {
        {{"--frames", "0"}, true},
        {{"--frames", "10000000"}, true},
        {{"--frames", "10000001"}, false},
        {{"--frames", "9223372036854775807"}, false},
        {{"--frames", "99999999999999999999"}, false},
        {{"--frames", "-1"}, false},
        {{"--frames", " 5"}, false},
        {{"--frames", "+5"}, false},
        {{"--frames", "5 "}, false},
        {{"--frames", "5x"}, false},
        {{"--frames", ""}, false},
        {{"--frames", "0x10"}, false},
        {{"--dt", "0.016"}, true},
        {{"--dt", "1"}, true},
        {{"--dt", ".5"}, true},
        {{"--dt", "1e-3"}, true},
        {{"--dt", "1e-50"}, false},  // would be a frame time of 0 in the engine's float clock
        {{"--dt", "0"}, false},
        {{"--dt", "-0.1"}, false},
        {{"--dt", "nan"}, false},
        {{"--dt", "inf"}, false},
        {{"--dt", "0x1p-3"}, false},
        {{"--dt", "+0.5"}, false},
        {{"--dt", " 0.5"}, false},
        {{"--windowed", "540x960"}, true},
        {{"--windowed", "4096x4096"}, true},
        {{"--windowed", "16384x16384"}, false},
        {{"--windowed", "63x960"}, false},
        {{"--windowed", "540x"}, false},
        {{"--windowed", "+540x960"}, false},
    };
    for (const Case& c : cases) {
        const Reading r = Read(c.words);
        EXPECT_EQ(r.ok, c.ok) << c.words[0] << " '" << c.words[1] << "'";
    }
    EXPECT_EQ(Read({"--frames", "10000001"}).error, "--frames needs a whole number from 0 to 10000000");
    EXPECT_EQ(Read({"--windowed", "540x960"}).height, 960);
}

TEST(ArgsTest, AFlagNeverTakesTheNextFlagAsItsValue) {
    const Reading swallowed = Read({"--data-dir", "--json"});
    EXPECT_FALSE(swallowed.ok);
    EXPECT_EQ(swallowed.error, "--data-dir needs a directory");
    EXPECT_FALSE(Read({"--frames", "--json"}).ok);
    EXPECT_FALSE(Read({"--data-dir"}).ok);
    EXPECT_FALSE(Read({"--data-dir", ""}).ok);
    const Reading dir = Read({"--data-dir", "-odd name", "--json"});  // one dash is a name like any other
    EXPECT_TRUE(dir.ok);
    EXPECT_EQ(dir.text, "-odd name");
}

}  // namespace
