// The save kit as the wallet and the shop use it: every save is stored at once, and loads fall back to
// the caller's default.
#include "platform/storage/SaveKit.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/Log.h"
#include "platform/storage/MemoryBackend.h"
#include "platform/storage/StoreFormat.h"

namespace engine {
namespace {

class SaveKitTest : public testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override { SaveKit::ResetForTests(); }

    void Restart() { SaveKit::UseBackend(std::make_unique<MemoryBackend>(stored)); }

    // What a restart would find, read straight from the stored text.
    StoreMap OnDisk() const { return DecodeStore(stored->text.value_or(""), "vantorro-savekit").values; }

    std::shared_ptr<MemoryBackend::Contents> stored = std::make_shared<MemoryBackend::Contents>();
};

TEST_F(SaveKitTest, MissingKeysGiveTheCallersDefault) {
    EXPECT_EQ(SaveKit::LoadLong("Currencycoins", 0), 0);
    EXPECT_EQ(SaveKit::LoadLong("Currencycoins", 250), 250);  // the wallet passes its in-memory balance
    EXPECT_TRUE(SaveKit::LoadBool("0motorown", true));
    EXPECT_FALSE(SaveKit::LoadBool("0motorequip", false));
}

TEST_F(SaveKitTest, ABoundedLoadBringsABalanceIntoRangeWithOneLogLine) {
    ASSERT_TRUE(SaveKit::Save("Currencycoins", std::int64_t(-40)));
    LogCapture log;
    EXPECT_EQ(SaveKit::LoadLong("Currencycoins", 0, 0, 1000000000), 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "save kit: the stored Currencycoins -40 is outside 0 to 1000000000; using 0"}));
    EXPECT_EQ(SaveKit::LoadLong("Currencygems", 5, 0, 10), 5);  // nothing stored: the default
    ASSERT_TRUE(SaveKit::Save("Currencygems", std::int64_t(7)));  // the next save stores the correction too
    EXPECT_EQ(OnDisk().at("Currencycoins"), StoreValue(std::int64_t(0)));
}

TEST_F(SaveKitTest, EverySaveIsStoredAtOnce) {
    using I64 = std::numeric_limits<std::int64_t>;
    EXPECT_TRUE(SaveKit::Save("Currencycoins", std::int64_t(1200)));
    EXPECT_EQ(OnDisk().at("Currencycoins"), StoreValue(std::int64_t(1200)));
    EXPECT_TRUE(SaveKit::Save("0motorown", true));
    EXPECT_EQ(OnDisk().at("0motorown"), StoreValue(true));
    SaveKit::Save("min", I64::min());
    SaveKit::Save("max", I64::max());
    SaveKit::Save("12motorequip", false);

    Restart();
    EXPECT_EQ(SaveKit::LoadLong("Currencycoins", 0), 1200);
    EXPECT_EQ(SaveKit::LoadLong("min", 0), I64::min());
    EXPECT_EQ(SaveKit::LoadLong("max", 0), I64::max());
    EXPECT_TRUE(SaveKit::LoadBool("0motorown", false));
    EXPECT_FALSE(SaveKit::LoadBool("12motorequip", true));
}

TEST_F(SaveKitTest, AnIntAmountIsSavedAsANumberNotAFlag) {
    SaveKit::Save("CurrencyInGame", 300);
    EXPECT_EQ(SaveKit::LoadLong("CurrencyInGame", 0), 300);
    EXPECT_TRUE(SaveKit::LoadBool("CurrencyInGame", true));  // not a boolean: the default
    EXPECT_FALSE(SaveKit::LoadBool("CurrencyInGame", false));
}

TEST_F(SaveKitTest, SavingTheValueAKeyHoldsWritesNothing) {
    SaveKit::Save("0motorown", true);
    SaveKit::Save("Currencycoins", std::int64_t(5));
    const int writes = stored->writeCount;
    SaveKit::Save("0motorown", true);
    SaveKit::Save("Currencycoins", std::int64_t(5));
    EXPECT_EQ(stored->writeCount, writes);
    SaveKit::Save("Currencycoins", std::int64_t(6));
    EXPECT_EQ(stored->writeCount, writes + 1);
}

TEST_F(SaveKitTest, DeleteAllErasesTheStoredEntriesToo) {
    SaveKit::Save("Currencycoins", std::int64_t(99));
    SaveKit::Save("0motorown", true);
    EXPECT_TRUE(SaveKit::DeleteAll());
    EXPECT_EQ(SaveKit::LoadLong("Currencycoins", -1), -1);
    EXPECT_TRUE(OnDisk().empty());
    Restart();
    EXPECT_EQ(SaveKit::LoadLong("Currencycoins", -1), -1);
    EXPECT_FALSE(SaveKit::LoadBool("0motorown", false));
}

TEST_F(SaveKitTest, AFailedSaveKeepsTheValueAndALaterSaveStoresIt) {
    SaveKit::Save("Currencycoins", std::int64_t(100));
    stored->failWrites = true;
    LogCapture log;
    EXPECT_FALSE(SaveKit::Save("Currencycoins", std::int64_t(70)));
    EXPECT_FALSE(SaveKit::Save("Currencygems", std::int64_t(3)));
    EXPECT_EQ(log.Lines().size(), 1u);  // one line for a disk that keeps failing
    EXPECT_EQ(SaveKit::LoadLong("Currencycoins", 0), 70);
    EXPECT_EQ(OnDisk().at("Currencycoins"), StoreValue(std::int64_t(100)));

    // The wallet saves all four balances after each event; saving an unchanged balance still writes
    // the pending ones.
    stored->failWrites = false;
    EXPECT_TRUE(SaveKit::Save("Currencycoins", std::int64_t(70)));
    EXPECT_EQ(OnDisk().at("Currencycoins"), StoreValue(std::int64_t(70)));
    EXPECT_EQ(OnDisk().at("Currencygems"), StoreValue(std::int64_t(3)));
}

}  // namespace
}  // namespace engine
