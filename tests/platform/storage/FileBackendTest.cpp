// The stores on real files: atomic writes readable only by the player, damaged files kept aside rather
// than written over, and writes that fail without losing anything.
#include "platform/storage/FileBackend.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveKit.h"
#include "platform/storage/StoreBackend.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Runs Preferences, SaveKit and KeyValueStore over FileBackend in a real directory made for each
// test. Giving a store a new backend on the same path stands for a restart: it drops what was in
// memory and reads the file again. That is also when damage is noticed, logged and moved aside, so
// a LogCapture is opened before it. Preferences keeps changes in memory until Save(), while each
// SaveKit::Save() writes at once. Both are reached through static calls, so TearDown() resets them
// for the next test.
class FileStoreTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test runs going on at the same time out of each
        // other's folders. Anything left under the same name by an earlier run is removed first.
        dir = fs::temp_directory_path() /
              ("vantorro-storage-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Tests that need the store elsewhere assign path again before opening; OpenPreferences()
        // and OtherFiles() follow it.
        path = dir / "preferences.json";
    }
    void TearDown() override {
        Preferences::ResetForTests();
        SaveKit::ResetForTests();
        fs::remove_all(dir);
    }

    void OpenPreferences() { Preferences::UseBackend(std::make_unique<FileBackend>(path)); }

    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteAll(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // Every file in the directory except the store itself.
    std::vector<fs::path> OtherFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path() != path) found.push_back(entry.path());
        return found;
    }

    fs::path dir;
    fs::path path;
};

TEST_F(FileStoreTest, ValuesSurviveARestartThroughTheFile) {
    OpenPreferences();
    Preferences::SetInt("levelSaveID", 7);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("new\nline \"key\"", "ключ");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(OtherFiles().empty());  // no temporary file is left behind

    OpenPreferences();
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 1), 7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("new\nline \"key\""), "ключ");
}

TEST_F(FileStoreTest, TheFileIsReadableOnlyByThePlayer) {
    // With no mask the file gets exactly the bits asked for at creation, so a request for 0666
    // would show up instead of being narrowed by the user's settings.
    const mode_t oldMask = ::umask(0);  // even with a permissive umask
    OpenPreferences();
    Preferences::SetInt("levelSaveID", 2);
    const bool saved = Preferences::Save();
    ::umask(oldMask);
    // Checked only after the mask is restored, because a failed ASSERT leaves the test at once and
    // the umask belongs to the whole process.
    ASSERT_TRUE(saved);
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileStoreTest, ADamagedFileLoadsEmptyWithOneLineAndIsKeptAside) {
    const std::string valid = R"({"format": "vantorro-preferences", "version": 1, "values": {"levelSaveID": {"int": 9}}})";
    // The literal is split because E is a hex digit and would be read as part of \x7f. The array's
    // size minus one is used later, so the zero bytes inside are kept and only the terminator is
    // dropped.
    constexpr char kProgram[] = "\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe";  // the start of a binary
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    };
    // Each problem is a fragment that the log line must contain, so every kind of damage has to be
    // told apart, not merely refused. The truncated case loses just the three closing braces.
    const Case cases[] = {
        {"bad JSON", "{\"format\": \"vantorro-pref", "not valid JSON text"},
        {"truncated", valid.substr(0, valid.size() - 3), "not valid JSON text"},
        {"foreign", R"({"windowWidth": 800})", "no format field"},
        {"another store", R"({"format": "vantorro-savekit", "version": 1, "values": {}})", "another kind"},
        {"wrong version", R"({"format": "vantorro-preferences", "version": 3, "values": {}})", "version 3"},
        {"wrong types", R"({"format": "vantorro-preferences", "version": 1, "values": "all"})", "not a JSON object"},
        {"binary", std::string(kProgram, sizeof kProgram - 1), "not valid JSON text"},
        {"empty", "", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting each case from an empty directory means that the one file OtherFiles() finds
        // belongs to this case.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteAll(path, c.text);

        LogCapture log;
        OpenPreferences();
        EXPECT_FALSE(Preferences::HasKey("levelSaveID"));
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find("preferences: " + path.string() + " is damaged"), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find("starting with empty preferences"), std::string::npos) << line;

        // The damaged text is kept whole under another name, and named in the log line.
        const auto others = OtherFiles();
        ASSERT_EQ(others.size(), 1u);
        // rfind with position 0 can only match at the start, so this is a test for the prefix.
        EXPECT_EQ(others[0].filename().string().rfind("preferences.json.damaged-", 0), 0u);
        EXPECT_NE(line.find("kept as " + others[0].string()), std::string::npos) << line;
        EXPECT_EQ(ReadAll(others[0]), c.text);
        EXPECT_FALSE(fs::exists(path));

        // New progress is saved to a fresh file; the kept copy stays.
        Preferences::SetInt("levelSaveID", 2);
        ASSERT_TRUE(Preferences::Save());
        // The save must create a new file at path without touching the copy that was moved away.
        EXPECT_EQ(ReadAll(others[0]), c.text);
        OpenPreferences();
        EXPECT_EQ(Preferences::GetInt("levelSaveID"), 2);
    }
}

TEST_F(FileStoreTest, EntriesOfWrongTypeAreDroppedTheRestLoadedAndTheOriginalKept) {
    // Two entries are dropped for different reasons: volume has a known type with a value that
    // does not fit it, and colour has an unknown type. That leaves the 2 dropped and 1 loaded in
    // the log line.
    const std::string text = R"({"format": "vantorro-preferences", "version": 1, "values": {
        "levelSaveID": {"int": 6}, "volume": {"int": "loud"}, "colour": {"rgb": 3}}})";
    WriteAll(path, text);
    LogCapture log;
    OpenPreferences();
    EXPECT_EQ(Preferences::GetInt("levelSaveID"), 6);
    EXPECT_FALSE(Preferences::HasKey("volume"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("has 2 entries of unknown type or out of range, which were dropped; the other 1 "
                                  "were loaded; the file was kept as "),
              std::string::npos)
        << log.Lines()[0];
    ASSERT_EQ(OtherFiles().size(), 1u);
    EXPECT_EQ(ReadAll(OtherFiles()[0]), text);

    // What was understood goes back into the store at the next save, even with no change.
    ASSERT_TRUE(Preferences::Save());
    // The original was moved away, so the 6 can only come from a file the save above wrote. Had
    // the store counted itself unchanged, nothing would be there to read.
    OpenPreferences();
    EXPECT_EQ(Preferences::GetInt("levelSaveID"), 6);
}

TEST_F(FileStoreTest, AnUnreadablePathIsKeptAsideToo) {
    fs::create_directories(path / "inside");  // a directory where the file should be
    LogCapture log;
    OpenPreferences();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot be read (not a regular file)"), std::string::npos) << log.Lines()[0];
    ASSERT_EQ(OtherFiles().size(), 1u);
    // The directory is moved whole, contents included, which frees the name for the save below.
    EXPECT_TRUE(fs::exists(OtherFiles()[0] / "inside"));
    Preferences::SetInt("levelSaveID", 3);
    EXPECT_TRUE(Preferences::Save());
}

TEST_F(FileStoreTest, DamagedFilesSetAsideInTheSameSecondDoNotReplaceEachOther) {
    WriteAll(path, "first damaged");
    OpenPreferences();
    WriteAll(path, "second damaged");
    // The two openings follow each other so quickly that a name built from the time in seconds
    // alone could repeat, and the second move would then replace the first file.
    OpenPreferences();
    std::vector<std::string> kept;
    for (const auto& other : OtherFiles()) kept.push_back(ReadAll(other));
    // Directory iteration has no fixed order, so the texts are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged", "second damaged"}));
}

TEST_F(FileStoreTest, ALeftoverTemporaryFileIsIgnoredAndRemoved) {
    OpenPreferences();
    Preferences::SetInt("levelSaveID", 4);
    ASSERT_TRUE(Preferences::Save());
    // An interrupted write: a half-written temporary file beside the good one.
    const fs::path leftover = dir / "preferences.json.tmp-Ab12Cd";
    WriteAll(leftover, R"({"format": "vantorro-preferences", "version": 1, "values": {"levelSa)");
    // It has the same ending but another base name. The cleanup has to match the store's full file
    // name and not just the .tmp- part.
    const fs::path unrelated = dir / "notes.tmp-Ab12Cd";
    WriteAll(unrelated, "not ours");

    LogCapture log;
    OpenPreferences();
    EXPECT_EQ(Preferences::GetInt("levelSaveID"), 4);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(unrelated));
}

TEST_F(FileStoreTest, AnotherProgramsTemporaryFileMidSaveIsLeftAlone) {
    // Another program sharing the folder is in the middle of a save: it holds the folder's write lock
    // while its temporary file exists.
    const fs::path live = dir / "preferences.json.tmp-Live12";
    WriteAll(live, "half of another program's save");
    const int otherProgram = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(otherProgram, 0);
    // flock locks belong to the open file description, so this separate open() acts as another
    // program even within one process. While it is held, opening the store must skip its cleanup.
    ASSERT_EQ(::flock(otherProgram, LOCK_SH), 0);

    OpenPreferences();
    Preferences::SetInt("levelSaveID", 5);
    EXPECT_TRUE(Preferences::Save());  // saving meanwhile works: writers share the lock
    EXPECT_TRUE(fs::exists(live));

    ::close(otherProgram);  // its save ended (or it died): the next start cleans up
    OpenPreferences();
    EXPECT_FALSE(fs::exists(live));
    // The value saved while the lock was held is in the file as well.
    EXPECT_EQ(Preferences::GetInt("levelSaveID"), 5);
}

TEST_F(FileStoreTest, AFileLargerThanASaveCanBeIsKeptAsideUnread) {
    // Trailing spaces are legal JSON, so the text would load as 9 if it were parsed. Only its
    // size, over the limit by the length of the JSON part, gets it refused.
    const std::string huge = R"({"format": "vantorro-preferences", "version": 1, "values": {"levelSaveID": {"int": 9}}})" +
                             std::string(kMaxStoreTextBytes, ' ');
    WriteAll(path, huge);
    LogCapture log;
    OpenPreferences();
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 1), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("more than a save can be"), std::string::npos) << log.Lines()[0];
    ASSERT_EQ(OtherFiles().size(), 1u);
    EXPECT_EQ(fs::file_size(OtherFiles()[0]), huge.size());  // kept whole
}

TEST_F(FileStoreTest, ALinkInTheFilesPlaceIsNeitherReadNorWrittenThrough) {
    const fs::path elsewhere = dir / "someone-elses-file";
    WriteAll(elsewhere, R"({"format": "vantorro-preferences", "version": 1, "values": {"levelSaveID": {"int": 9}}})");
    fs::create_symlink(elsewhere, path);
    LogCapture log;
    OpenPreferences();
    // A 9 here would mean that the link had been followed.
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 1), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("a symbolic link stands in its place"), std::string::npos) << log.Lines()[0];
    Preferences::SetInt("levelSaveID", 2);
    ASSERT_TRUE(Preferences::Save());
    // The save puts a regular file at path. Writing through the link would have stored the 2 in
    // the other file instead.
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_NE(ReadAll(elsewhere).find("{\"int\": 9}"), std::string::npos);  // untouched
}

TEST_F(FileStoreTest, AFailedWriteIsLoggedKeepsTheValuesAndALaterSaveSucceeds) {
    // A regular file stands where the store's directory should be, so nothing can be created there
    // (chmod would not stop a test running as root).
    const fs::path blocked = dir / "blocked";
    WriteAll(blocked, "a file, not a directory");
    path = blocked / "preferences.json";
    OpenPreferences();
    Preferences::SetInt("levelSaveID", 8);
    Preferences::SetString("name", "Rider");

    // Opened only after the store, so that just the line from the failed save is counted.
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "preferences: cannot save to " + path.string() +
                                  ": cannot create a temporary file beside it (Not a directory); the values stay in "
                                  "memory and the next save tries again");
    EXPECT_EQ(Preferences::GetInt("levelSaveID"), 8);
    EXPECT_EQ(Preferences::GetString("name"), "Rider");

    fs::remove(blocked);
    fs::create_directories(blocked);
    // No value was set since the failure, so this works only if the failed save left its changes
    // marked as unsaved.
    EXPECT_TRUE(Preferences::Save());
    OpenPreferences();
    EXPECT_EQ(Preferences::GetInt("levelSaveID"), 8);
    EXPECT_EQ(Preferences::GetString("name"), "Rider");
}

TEST_F(FileStoreTest, AWriteIntoARemovedDirectoryFailsAndLosesNothing) {
    path = dir / "data" / "savekit.json";
    fs::create_directories(path.parent_path());
    SaveKit::UseBackend(std::make_unique<FileBackend>(path));
    ASSERT_TRUE(SaveKit::Save("Currencycoins", std::int64_t(40)));
    fs::remove_all(path.parent_path());

    LogCapture log;
    EXPECT_FALSE(SaveKit::Save("Currencycoins", std::int64_t(90)));
    EXPECT_EQ(log.Lines().size(), 1u);
    // The return value reports the file, not the memory: the new amount is readable although
    // nothing could be written.
    EXPECT_EQ(SaveKit::LoadLong("Currencycoins", 0), 90);

    fs::create_directories(path.parent_path());
    // The same 90 again must still reach the disk. The file with the 40 went with its folder, so
    // the load after reopening depends on this write.
    EXPECT_TRUE(SaveKit::Save("Currencycoins", std::int64_t(90)));
    SaveKit::UseBackend(std::make_unique<FileBackend>(path));
    EXPECT_EQ(SaveKit::LoadLong("Currencycoins", 0), 90);
}

TEST_F(FileStoreTest, TheSaveKitWritesThroughToItsFile) {
    path = dir / "savekit.json";
    SaveKit::UseBackend(std::make_unique<FileBackend>(path));
    // The largest 64-bit value cannot be held exactly by a double, so a store that passed numbers
    // through one would give back a different amount.
    SaveKit::Save("Currencycoins", std::numeric_limits<std::int64_t>::max());
    SaveKit::Save("3motorown", true);
    // No flush call: a second reader sees both at once.
    KeyValueStore reader({"reader", "vantorro-savekit", "unused"});
    reader.UseBackend(std::make_unique<FileBackend>(path));
    ASSERT_NE(reader.Find("Currencycoins"), nullptr);
    EXPECT_EQ(*reader.Find("Currencycoins"), StoreValue(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(*reader.Find("3motorown"), StoreValue(true));
}

TEST_F(FileStoreTest, WithoutABackendAStoreOpensItsFileInTheDataDirectory) {
    SetDataDirectory(dir / "data");
    {
        // With no UseBackend() call, the store finds its file by joining the data directory and
        // the third string. The data folder does not exist yet and is made on the way.
        KeyValueStore store({"preferences", "vantorro-preferences", "preferences.json"});
        store.Set("levelSaveID", std::int32_t(5));
        ASSERT_TRUE(store.Flush());
    }
    SetDataDirectory({});
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "preferences.json"));
    KeyValueStore again({"preferences", "vantorro-preferences", "preferences.json"});
    // The data directory is cleared by now, so the second store is given the full path, which
    // proves where the first one wrote.
    again.UseBackend(std::make_unique<FileBackend>(dir / "data" / "preferences.json"));
    ASSERT_NE(again.Find("levelSaveID"), nullptr);
    EXPECT_EQ(*again.Find("levelSaveID"), StoreValue(std::int32_t(5)));
}

}  // namespace
}  // namespace engine
