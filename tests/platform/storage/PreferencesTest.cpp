// The preference store as the game uses it: set, save, and find the values again after a restart.
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/Log.h"
#include "platform/storage/MemoryBackend.h"
#include "platform/storage/StoreFormat.h"

namespace engine {
namespace {

// Exercises the static Preferences calls over a MemoryBackend, with no file involved. The text
// lives in stored, which the fixture shares with each backend, so Restart() can replace the
// backend and have Preferences read the same text again, losing whatever was not saved. Tests also
// use stored to count writes, make them fail, or compare the text itself.
class PreferencesTest : public testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override { Preferences::ResetForTests(); }

    // A new run of the game on the same stored text.
    void Restart() { Preferences::UseBackend(std::make_unique<MemoryBackend>(stored)); }

    std::shared_ptr<MemoryBackend::Contents> stored = std::make_shared<MemoryBackend::Contents>();
};

// Gives a float's exact bits for comparison. EXPECT_EQ on the floats would fail for NaN, which
// never equals itself, and would pass for -0.0f read back as 0.0f.
std::uint32_t Bits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST_F(PreferencesTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 1), 1);
    EXPECT_EQ(Preferences::GetInt("prizeLevelSaveID"), 0);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.0f);
    EXPECT_EQ(Preferences::GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(Preferences::GetString("name"), "");
    EXPECT_EQ(Preferences::GetString("name", "Rider"), "Rider");
    EXPECT_FALSE(Preferences::HasKey("levelSaveID"));
}

TEST_F(PreferencesTest, ABoundedReadBringsTheStoredValueIntoRangeOnceAndStoresTheCorrection) {
    struct Case {
        std::int32_t stored, read;
        bool logged;
    };
    // The bounds are inclusive: 0 and 9 pass unchanged and unlogged, while -1 becomes 0 and 10
    // becomes 9. The two extremes show that the check itself does not overflow.
    for (const Case& c : {Case{0, 0, false}, Case{9, 9, false}, Case{-1, 0, true}, Case{10, 9, true},
                          Case{INT32_MIN, 0, true}, Case{INT32_MAX, 9, true}}) {
        SCOPED_TRACE(c.stored);
        Preferences::SetInt("prizeLevelSaveID", c.stored);
        ASSERT_TRUE(Preferences::Save());
        Restart();
        LogCapture log;
        EXPECT_EQ(Preferences::GetInt("prizeLevelSaveID", 0, 0, 9), c.read);
        // The first read already replaced the value in memory, so the second finds 9 where 10 was
        // and adds no second log line.
        EXPECT_EQ(Preferences::GetInt("prizeLevelSaveID", 0, 0, 9), c.read);
        const std::string line = "preferences: the stored prizeLevelSaveID " + std::to_string(c.stored) +
                                 " is outside 0 to 9; using " + std::to_string(c.read);
        EXPECT_EQ(log.Lines(), c.logged ? std::vector<std::string>{line} : std::vector<std::string>{});
        ASSERT_TRUE(Preferences::Save());
        Restart();
        // Read without bounds, so only a saved correction can give this result. The default of -1
        // matches none of the expected values and would expose a missing key.
        EXPECT_EQ(Preferences::GetInt("prizeLevelSaveID", -1), c.read);
    }
    // Nothing stored, or a value of another type: the default, quietly.
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("volumeSaveID", 0, 0, 1), 0);
    Preferences::SetString("vibrationSaveID", "on");
    // The key exists but holds text, so there is no number to bring into range and the default is
    // returned.
    EXPECT_EQ(Preferences::GetInt("vibrationSaveID", 1, 0, 1), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, SavedValuesOfEveryTypeSurviveARestart) {
    using I32 = std::numeric_limits<std::int32_t>;
    // The explicit length keeps the zero byte inside the last key; without it the key would end
    // after the a.
    const std::string keys[] = {"", "two words", "\"quoted\"", "new\nline", "ключ 😀", std::string("a\0b", 3)};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Preferences::SetInt("levelSaveID", 12);
    Preferences::SetInt("min", I32::min());
    Preferences::SetInt("max", I32::max());
    // One third has no exact decimal form, so the stored text needs enough digits to give back the
    // same bits.
    Preferences::SetFloat("third", 1.0f / 3.0f);
    Preferences::SetFloat("negative zero", -0.0f);
    Preferences::SetFloat("nan", nan);
    Preferences::SetString("text", "line\n\"two\" ключ");
    // Each key gets its own number, 100 to 105, so two keys confused by escaping would show up as
    // a wrong value.
    for (size_t i = 0; i < std::size(keys); ++i) Preferences::SetInt(keys[i], std::int32_t(i) + 100);
    ASSERT_TRUE(Preferences::Save());

    Restart();
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 1), 12);
    EXPECT_EQ(Preferences::GetInt("min"), I32::min());
    EXPECT_EQ(Preferences::GetInt("max"), I32::max());
    EXPECT_EQ(Bits(Preferences::GetFloat("third")), Bits(1.0f / 3.0f));
    EXPECT_EQ(Bits(Preferences::GetFloat("negative zero")), Bits(-0.0f));
    EXPECT_EQ(Bits(Preferences::GetFloat("nan")), Bits(nan));
    EXPECT_EQ(Preferences::GetString("text"), "line\n\"two\" ключ");
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(Preferences::HasKey(keys[i])) << testing::PrintToString(keys[i]);
        EXPECT_EQ(Preferences::GetInt(keys[i]), std::int32_t(i) + 100) << testing::PrintToString(keys[i]);
    }
}

TEST_F(PreferencesTest, ChangesStayInMemoryUntilSave) {
    Preferences::SetInt("levelSaveID", 2);
    EXPECT_EQ(Preferences::GetInt("levelSaveID"), 2);  // readable at once
    EXPECT_FALSE(stored->text.has_value());
    // Restarting without a save throws the 2 away, which is why it is set again below.
    Restart();
    EXPECT_FALSE(Preferences::HasKey("levelSaveID"));

    Preferences::SetInt("levelSaveID", 2);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(stored->writeCount, 1);
    ASSERT_TRUE(Preferences::Save());  // nothing changed: nothing written
    // The count stays at 1 because Save() skips the backend when nothing has changed since the
    // last successful write.
    EXPECT_EQ(stored->writeCount, 1);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
    Preferences::SetInt("levelSaveID", 5);
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetString("name", "x");
    Preferences::DeleteKey("levelSaveID");
    // Deleting a key that does not exist is allowed and does nothing.
    Preferences::DeleteKey("never set");
    EXPECT_FALSE(Preferences::HasKey("levelSaveID"));
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 1), 1);
    EXPECT_TRUE(Preferences::HasKey("volume"));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    // A deletion counts as a change like any other: it is gone after a restart only because Save()
    // wrote it.
    EXPECT_FALSE(Preferences::HasKey("levelSaveID"));
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("volume"));
    EXPECT_FALSE(Preferences::HasKey("name"));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("volume"));
    EXPECT_FALSE(Preferences::HasKey("name"));
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAndOtherGettersGiveTheirDefault) {
    Preferences::SetString("levelSaveID", "3");
    EXPECT_TRUE(Preferences::HasKey("levelSaveID"));
    // The text "3" is not converted to a number; a getter of another type treats the key as if it
    // held nothing.
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 1), 1);
    EXPECT_EQ(Preferences::GetFloat("levelSaveID", 9.0f), 9.0f);
    Preferences::SetInt("levelSaveID", 3);  // replaces the string
    EXPECT_EQ(Preferences::GetInt("levelSaveID", 1), 3);
    EXPECT_EQ(Preferences::GetString("levelSaveID", "none"), "none");
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsRefusedWithALogLine) {
    LogCapture log;
    // The byte 0xff never occurs in UTF-8, and the 0xc3 below begins a two-byte character that is
    // cut off. One is in a key and the other in a value, so both are checked.
    Preferences::SetInt("bad\xff key", 1);
    Preferences::SetString("key", "bad \xc3");
    EXPECT_FALSE(Preferences::HasKey("bad\xff key"));
    EXPECT_FALSE(Preferences::HasKey("key"));
    EXPECT_EQ(log.Count("preferences: a key or text that is not UTF-8 was not stored"), 2);
    // Refused values leave nothing behind that could spoil the text, so saving still succeeds.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(IsValidUtf8(stored->text.value_or("")));
}

TEST_F(PreferencesTest, AFailedSaveKeepsEveryValueAndTheNextSaveRetries) {
    Preferences::SetInt("levelSaveID", 3);
    ASSERT_TRUE(Preferences::Save());
    // A copy, since the backend may change stored->text afterwards.
    const std::string before = *stored->text;

    stored->failWrites = true;
    LogCapture log;
    Preferences::SetInt("levelSaveID", 4);
    Preferences::SetFloat("volume", 0.25f);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(Preferences::Save());  // the same failure again is not logged again
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
              "preferences: cannot save to memory: write error (simulated); the values stay in memory and the next "
              "save tries again");
    EXPECT_EQ(*stored->text, before);  // the last good text is untouched
    EXPECT_EQ(Preferences::GetInt("levelSaveID"), 4);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);

    stored->failWrites = false;
    log.Clear();
    // The retry needs no new Set call: the changes from the failed saves are still waiting to be
    // written.
    EXPECT_TRUE(Preferences::Save());
    // Because repeated failures are logged only once, this line tells the log's reader that the
    // trouble has ended.
    EXPECT_TRUE(log.Contains("preferences: saved to memory again"));
    Restart();
    EXPECT_EQ(Preferences::GetInt("levelSaveID"), 4);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
}

}  // namespace
}  // namespace engine
