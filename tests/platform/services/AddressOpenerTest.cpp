// The address opener hands only plain web addresses to the desktop's browser launcher, as one argument
// and never through a shell, so an address from the game's settings cannot run anything else.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/services/DesktopAddressOpener.h"
#include "platform/services/ProcessSpawn.h"
#include "platform/services/WebAddress.h"

using namespace engine;

namespace {

// Runs one table of addresses through both the bare IsWebAddress check and DesktopAddressOpener,
// so the two must agree on each entry. The opener is given its spawn function when it is built;
// the tests pass lambdas that record the argument list or return an error code, so no browser
// starts. The ProcessSpawn tests use the real SpawnDetached and FindSystemProgram, where 0 means
// started and anything else is an errno value.
struct AddressCase {
    const char* address;
    bool opens;
};

// To open, an entry needs http or https in any letter case, two slashes and a host. Blanks and
// control characters refuse it wherever they stand, and bytes above ASCII pass only as valid
// UTF-8.
const AddressCase kAddresses[] = {
    {"http://example.com", true},
    {"https://example.com/store?id=vantorro&hl=en#top", true},
    {"HTTPS://EXAMPLE.COM", true},
    {"hTtP://example.com", true},
    {"http://127.0.0.1:8000/", true},
    {"javascript:alert(1)", false},
    {"JavaScript://example.com/%0aalert(1)", false},
    {"file:///etc/passwd", false},
    {"", false},
    {" http://x", false},
    {"http://x ", false},
    {"http://a b", false},
    {"http://a\tb", false},
    {"http://a\nb", false},
    {"ftp://example.com", false},
    {"mailto:dev@example.com", false},
    {"http:", false},
    {"http:/x", false},
    {"http://", false},
    {"http:///path", false},
    {"http:\\\\example.com", false},
    {"httpx://example.com", false},
    {"-http://x", false},
    {"//example.com", false},
    {"example.com", false},
    {"https://example.com/caf\xc3\xa9", true},         // UTF-8 text in the path
    {"https://example.com/\xff", false},                // a byte that is no UTF-8 at all
    {"https://example.com/\xc3", false},                // a sequence cut short
    {"https://example.com/\xc0\xaf", false},            // an overlong '/'
    {"https://example.com/\xed\xa0\x80", false},        // a lone surrogate
};

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesPass) {
    for (const auto& c : kAddresses) EXPECT_EQ(IsWebAddress(c.address), c.opens) << '"' << c.address << '"';
    EXPECT_FALSE(IsWebAddress(std::string_view("http://a\0b", 10)));  // a NUL would cut the argument short
}

TEST(WebAddressTest, PrintableAddressEscapesControlCharacters) {
    // The newline is byte 0A and the last character byte 7F; both come out as visible hex text, so
    // the result stays on one line.
    EXPECT_EQ(PrintableAddress("javascript:a\nb\x7f"), "javascript:a\\x0Ab\\x7F");
    EXPECT_EQ(PrintableAddress(std::string(300, 'a')).size(), 203u);
}

TEST(DesktopAddressOpenerTest, PassesAcceptedAddressesAsOneArgumentAndRefusesTheRest) {
    std::vector<std::vector<std::string>> spawned;
    // The lambda refers to the vector above, which is why the loop can empty it before each
    // address. Its 0 stands for a successful start.
    DesktopAddressOpener opener([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return 0;
    });
    for (const auto& c : kAddresses) {
        spawned.clear();
        // A fresh capture per round keeps the counts apart: no line for an accepted address,
        // exactly one for a refused one.
        LogCapture log;
        EXPECT_EQ(opener.Open(c.address), c.opens) << c.address;
        if (c.opens) {
            EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{{"xdg-open", c.address}})) << c.address;
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_TRUE(spawned.empty()) << c.address;
            EXPECT_EQ(log.Lines().size(), 1u) << c.address;
        }
    }
}

TEST(DesktopAddressOpenerTest, AFailedSpawnIsLoggedAndReported) {
    // The address itself is fine here, so the false result can come only from the spawn error.
    DesktopAddressOpener opener([](const std::vector<std::string>&) { return ENOENT; });
    LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.com"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("xdg-open"), std::string::npos);
}

TEST(ProcessSpawnTest, StartsASystemProgramOrSaysWhyNot) {
    EXPECT_EQ(SpawnDetached({"true"}), 0);
    EXPECT_EQ(SpawnDetached({"vantorro-no-such-program", "https://example.com"}), ENOENT);
    // An empty argument list names no program, which is a different error from a program that is
    // not found.
    EXPECT_EQ(SpawnDetached({}), EINVAL);
}

TEST(ProcessSpawnTest, ProgramsAreFoundInTheSystemsDirectoriesNeverThroughPath) {
    // Whoever sets PATH could put their own "xdg-open" first.
    TempDir dir;
    const std::filesystem::path planted = dir / "vantorro-planted";
    std::ofstream(planted) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(planted, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.Path().string() + ":" + oldPath).c_str(), 1);
    // Both lookups run while the planted directory stands first in PATH. Their results are kept
    // and checked only after PATH is put back, so a failed expectation cannot leave it changed.
    const int plantedResult = SpawnDetached({"vantorro-planted"});
    const std::string foundSh = FindSystemProgram("sh");
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(plantedResult, ENOENT);
    EXPECT_TRUE(foundSh == "/usr/bin/sh" || foundSh == "/bin/sh") << foundSh;
    EXPECT_EQ(FindSystemProgram("vantorro-planted"), "");
    EXPECT_EQ(FindSystemProgram("../bin/sh"), "");  // a name, not a path
}

}  // namespace
