// The data directory and the scratch folders: made private, and never a folder someone else owns
// changed or reused.
#include "platform/DataDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Checks which folder DataDirectory() settles on, and with which permission bits, after
// SetDataDirectory() has named one. The checks and warnings come at the DataDirectory() call, so
// each LogCapture is opened just before it. ModeOf() includes the sticky and set-id bits and gives
// 0 when stat fails, since info starts zeroed. The chosen directory is process-wide state, so
// TearDown() clears it.
unsigned ModeOf(const fs::path& path) {
    struct stat info{};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class DataDirTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(base.path().empty()); }
    void TearDown() override { SetDataDirectory({}); }
    ScratchDirectory base;
};

TEST_F(DataDirTest, AFolderTheGameMakesIsPrivate) {
    const fs::path made = base.path() / "parent" / "vantorro";
    SetDataDirectory(made);
    LogCapture log;
    EXPECT_EQ(DataDirectory(), made);
    EXPECT_EQ(ModeOf(made), 0700u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataDirTest, AnExistingFolderIsUsedAsItIsAndOneWritableByOthersIsWarnedAbout) {
    struct Case {
        unsigned mode;
        bool warned;
    };
    // Only write permission for others matters: 0750 and 0755 pass quietly, while 01777 is warned
    // about despite its sticky bit.
    for (const Case& c : {Case{0755, false}, Case{0750, false}, Case{0777, true}, Case{01777, true}}) {
        SCOPED_TRACE(c.mode);
        // The mode is printed in decimal, so 0755 gives "shared-493"; each case still gets its own
        // folder.
        const fs::path existing = base.path() / ("shared-" + std::to_string(c.mode));
        ASSERT_EQ(::mkdir(existing.c_str(), 0700), 0);
        // mkdir's mode is cut down by the umask, chmod's is not; 0777 would otherwise often end up
        // as 0755.
        ASSERT_EQ(::chmod(existing.c_str(), c.mode), 0);
        SetDataDirectory(existing);
        LogCapture log;
        EXPECT_EQ(DataDirectory(), existing);
        EXPECT_EQ(ModeOf(existing), c.mode);  // before, every folder given was made 0700
        const std::string warning = "data directory: " + existing.string() +
                                    " is writable by other users, who could change or remove the saves kept there";
        EXPECT_EQ(log.Lines(), c.warned ? std::vector<std::string>{warning} : std::vector<std::string>{});
    }
}

TEST_F(DataDirTest, AFileInTheFoldersPlaceMeansMemoryOnly) {
    const fs::path file = base.path() / "a-file";
    ASSERT_TRUE(std::fclose(std::fopen(file.c_str(), "w")) == 0);
    SetDataDirectory(file);
    LogCapture log;
    EXPECT_EQ(DataDirectory(), fs::path());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(DataDirTest, ScratchFoldersAreFreshPrivateAndRemovedWithTheirContents) {
    fs::path first;
    {
        ScratchDirectory a, b;
        ASSERT_FALSE(a.path().empty());
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(ModeOf(a.path()), 0700u);
        EXPECT_TRUE(fs::is_empty(a.path()));
        // Something inside means the removal has to be recursive.
        fs::create_directories(a.path() / "inside");
        first = a.path();
    }
    EXPECT_FALSE(fs::exists(first));
}

}  // namespace
}  // namespace engine
