// Saves in localStorage: the stores' text under one key each, written as on desktop, and a damaged text kept
// aside instead of overwritten.
#include "platform/backend/web/LocalStorageBackend.h"

#include <gtest/gtest.h>

#include <memory>

#include "FakeWebStorage.h"
#include "platform/Log.h"
#include "platform/storage/MemoryBackend.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveKit.h"

using namespace engine;

namespace {

// Runs the localStorage backend over a fake page storage, first directly and then beneath the
// Preferences and SaveKit stores. Every backend made here shares the one fake, so a new backend
// sees what an earlier one wrote, which is how a page reload is imitated. The tests switch on the
// fake's refusals and look at its raw items to see that no saved text is lost.
class LocalStorageBackendTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The stores are static and would carry their values and backend into the next test.
        Preferences::ResetForTests();
        SaveKit::ResetForTests();
    }
    std::unique_ptr<LocalStorageBackend> Backend(const char* key = "vantorro.preferences") {
        return std::make_unique<LocalStorageBackend>(storage, key);
    }

    std::shared_ptr<FakeWebStorage> storage = std::make_shared<FakeWebStorage>();
    LogCapture log;
};

TEST_F(LocalStorageBackendTest, ReadsWhatTheKeyHoldsAndTellsMissingFromRefused) {
    auto backend = Backend();
    EXPECT_EQ(backend->Read().kind, StoreRead::Kind::kMissing);
    storage->items["vantorro.preferences"] = "{}";
    StoreRead read = backend->Read();
    EXPECT_EQ(read.kind, StoreRead::Kind::kText);
    EXPECT_EQ(read.text, "{}");
    // The key still holds its text here, so a refusal must be reported as a failure and not as a
    // missing save.
    storage->refuseAccess = true;
    read = backend->Read();
    EXPECT_EQ(read.kind, StoreRead::Kind::kFailed);
    EXPECT_EQ(read.error, "SecurityError");
    EXPECT_EQ(backend->Name(), "localStorage \"vantorro.preferences\"");
}

TEST_F(LocalStorageBackendTest, AFullStorageKeepsThePreviousText) {
    auto backend = Backend();
    ASSERT_TRUE(backend->Write("first").ok);
    storage->full = true;
    StoreResult failed = backend->Write("second");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.detail, "QuotaExceededError");
    // The fake refuses a write without touching its items, so this would fail if the backend
    // removed the old text before writing the new.
    EXPECT_EQ(storage->items["vantorro.preferences"], "first");
}

TEST_F(LocalStorageBackendTest, SetAsideNeverReplacesAnEarlierCopy) {
    auto backend = Backend("k");
    storage->items["k"] = "damaged one";
    StoreResult first = backend->SetAside();
    ASSERT_TRUE(first.ok);
    // On success the detail is the key the copy was stored under. Finding the prefix at position 0
    // means the key starts with it.
    EXPECT_EQ(first.detail.rfind("k.damaged-", 0), 0u) << first.detail;
    EXPECT_EQ(storage->items[first.detail], "damaged one");
    EXPECT_EQ(backend->Read().kind, StoreRead::Kind::kMissing);

    // The same second (or a clock set back) must not overwrite the first copy.
    storage->items["k"] = "damaged two";
    // If both calls fall in the same second, the plain name and its "-2" form are now taken. The
    // exact second name depends on the clock, so it is only required to differ.
    storage->items[first.detail + "-2"] = "an even older copy";
    StoreResult second = backend->SetAside();
    ASSERT_TRUE(second.ok);
    EXPECT_NE(second.detail, first.detail);
    EXPECT_EQ(storage->items[first.detail], "damaged one");
    EXPECT_EQ(storage->items[second.detail], "damaged two");
    // The first copy, the planted one and the second copy.
    EXPECT_EQ(storage->CountPrefix("k.damaged-"), 3);
}

TEST_F(LocalStorageBackendTest, ASetAsideThatCannotBeWrittenLeavesTheTextWhereItIs) {
    auto backend = Backend("k");
    storage->items["k"] = "damaged";
    // The fake still allows removal while full, so removing the text before its copy is stored
    // would lose it.
    storage->full = true;
    EXPECT_FALSE(backend->SetAside().ok);
    EXPECT_EQ(storage->items["k"], "damaged");
    EXPECT_EQ(storage->items.size(), 1u);
}

TEST_F(LocalStorageBackendTest, TheStoresWriteTheDesktopTextAndReadItBackAfterAReload) {
    // The same values through a memory backend give the text the desktop's file would hold.
    auto memory = std::make_shared<MemoryBackend::Contents>();
    // The test keeps its own share of the contents, so the text can be read after the backend has
    // been handed over.
    Preferences::UseBackend(std::make_unique<MemoryBackend>(memory));
    Preferences::SetInt("level", 7);
    Preferences::SetString("colour", "red \"bold\"");
    ASSERT_TRUE(Preferences::Save());

    Preferences::UseBackend(Backend("vantorro.preferences"));
    Preferences::SetInt("level", 7);
    // The quotes inside the value make the comparison cover escaping as well.
    Preferences::SetString("colour", "red \"bold\"");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(storage->items["vantorro.preferences"], *memory->text);

    SaveKit::UseBackend(Backend("vantorro.savekit"));
    // This number does not fit in 32 bits, so a narrowing on the way out or back would show.
    ASSERT_TRUE(SaveKit::Save("coins", std::int64_t(1234567890123)));

    // A reload: fresh stores on the same localStorage.
    Preferences::ResetForTests();
    // Both stores have to forget their values, or the reads below could be answered from memory
    // and prove nothing about the storage.
    SaveKit::ResetForTests();
    Preferences::UseBackend(Backend("vantorro.preferences"));
    SaveKit::UseBackend(Backend("vantorro.savekit"));
    EXPECT_EQ(Preferences::GetInt("level"), 7);
    EXPECT_EQ(Preferences::GetString("colour"), "red \"bold\"");
    EXPECT_EQ(SaveKit::LoadLong("coins", 0), 1234567890123);
}

TEST_F(LocalStorageBackendTest, ADamagedStoreLoadsEmptyAndIsKeptAside) {
    storage->items["vantorro.preferences"] = "{not json";
    Preferences::UseBackend(Backend("vantorro.preferences"));
    // By the time this first question is answered, the damaged text has been loaded, rejected and
    // moved aside.
    EXPECT_FALSE(Preferences::HasKey("level"));
    // Exactly one copy is required here, so the loop below has something to check.
    ASSERT_EQ(storage->CountPrefix("vantorro.preferences.damaged-"), 1);
    Preferences::SetInt("level", 2);
    ASSERT_TRUE(Preferences::Save());
    // The copy's full name is not known in advance, so it is found by its prefix. It must still
    // hold the damaged text after the new save.
    for (const auto& [key, text] : storage->items) {
        if (key.rfind("vantorro.preferences.damaged-", 0) == 0) {
            EXPECT_EQ(text, "{not json");
        }
    }
}

}  // namespace
