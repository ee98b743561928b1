// What a store does when the damaged text cannot even be moved aside: it must never write over it.
#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/storage/MemoryBackend.h"

namespace engine {
namespace {

// Drives a KeyValueStore over a MemoryBackend whose Contents the test shares, so it can switch
// failures on and off and look at the stored text directly. UseBackend() reads the text and logs
// damage, Set() changes memory only, and Flush() writes, after first moving damaged text aside if
// that is still to be done.
TEST(KeyValueStore, ADamagedTextThatCannotBeKeptAsideIsNeverWrittenOver) {
    auto stored = std::make_shared<MemoryBackend::Contents>();
    stored->text = "{ damaged";
    stored->failSetAside = true;
    KeyValueStore store({"save kit", "vantorro-savekit", "savekit.json"});

    LogCapture log;
    store.UseBackend(std::make_unique<MemoryBackend>(stored));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("could not be kept aside (rename error (simulated)), so nothing will be saved over it"),
              std::string::npos)
        << log.Lines()[0];

    store.Set("Currencycoins", std::int64_t(10));
    // The flush has to fail while the move does, since writing would destroy the only copy.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(*stored->text, "{ damaged");
    // A missing key gives a default StoreValue, so the comparison fails instead of dereferencing
    // null.
    EXPECT_EQ(store.Find("Currencycoins") ? *store.Find("Currencycoins") : StoreValue(), StoreValue(std::int64_t(10)));

    // Once it can be moved, the next write moves it first, then saves.
    stored->failSetAside = false;
    log.Clear();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(stored->keptAside, std::vector<std::string>{"{ damaged"});
    EXPECT_TRUE(log.ContainsSubstring("the unreadable memory was kept as"));
    // A second store proves that the flush wrote readable text.
    KeyValueStore reader({"save kit", "vantorro-savekit", "savekit.json"});
    reader.UseBackend(std::make_unique<MemoryBackend>(stored));
    EXPECT_NE(reader.Find("Currencycoins"), nullptr);
}

TEST(KeyValueStore, AnUnreadableBackendLoadsEmptyWithOneLine) {
    auto stored = std::make_shared<MemoryBackend::Contents>();
    stored->failReads = true;
    KeyValueStore store({"preferences", "vantorro-preferences", "preferences.json"});
    LogCapture log;
    store.UseBackend(std::make_unique<MemoryBackend>(stored));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("memory cannot be read (read error (simulated)); starting with empty preferences"),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_EQ(store.Find("levelSaveID"), nullptr);
}

}  // namespace
}  // namespace engine
