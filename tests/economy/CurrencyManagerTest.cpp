// The wallet: currency events change one balance and are saved before Trigger returns, the level's cash
// starts at 0 at every launch and scene load, purchases are checked against the balance, and one wallet
// outlives every scene load while a duplicate goes away without touching anything.
#include "economy/CurrencyManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>

#include "platform/Harness.h"
#include "platform/storage/MemoryBackend.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveKit.h"

using engine::EventBus;
using engine::SaveKit;

bool operator==(const Currency& a, const Currency& b) {
    return a.coins == b.coins && a.gems == b.gems && a.InGame == b.InGame && a.serverCoins == b.serverCoins;
}

void PrintTo(const Currency& c, std::ostream* out) {
    *out << "{coins " << c.coins << ", gems " << c.gems << ", InGame " << c.InGame << ", serverCoins "
         << c.serverCoins << "}";
}

// Also reaches the wallet's developer commands, which only the designers' buttons call.
class CurrencyManagerTest : public ::testing::Test {
protected:
    static constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    static constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

    void SetUp() override { UseStoredSaves(); }
    void TearDown() override { SaveKit::ResetForTests(); }

    // The save kit reads and writes `stored`, as the game reads and writes its file.
    void UseStoredSaves() { SaveKit::UseBackend(std::make_unique<engine::MemoryBackend>(stored)); }

    // The app ends (no exit step runs) and starts again on the same saves; the new wallet loads them.
    CurrencyManager& RestartApp() {
        engine::Engine::Reset();
        UseStoredSaves();
        return *CurrencyManager::instance();
    }

    // A first launch with these balances already saved; the level's cash is set once the wallet runs.
    CurrencyManager& WalletWith(const Currency& balances) {
        engine::Engine::Reset();
        stored = std::make_shared<engine::MemoryBackend::Contents>();
        UseStoredSaves();
        SaveKit::Save("Currencycoins", balances.coins);
        SaveKit::Save("Currencygems", balances.gems);
        SaveKit::Save("CurrencyserverCoins", balances.serverCoins);
        CurrencyManager& wallet = *CurrencyManager::instance();
        CurrencyEvent::Trigger(CurrencyType::InGame, CurrencyMethods::Set, balances.InGame);
        return wallet;
    }

    static Currency Saved() {
        return Currency{SaveKit::LoadLong("Currencycoins", -1), SaveKit::LoadLong("Currencygems", -1),
                        SaveKit::LoadLong("CurrencyInGame", -1), SaveKit::LoadLong("CurrencyserverCoins", -1)};
    }

    static void Max(CurrencyManager& wallet) { wallet.Max(); }
    static void Restart(CurrencyManager& wallet) { wallet.Restart(); }
    static void Delete(CurrencyManager& wallet) { wallet.Delete(); }

    testing_support::TestWorld world;
    std::shared_ptr<engine::MemoryBackend::Contents> stored = std::make_shared<engine::MemoryBackend::Contents>();
};

namespace {

struct EventCase {
    const char* what;
    Currency before;
    CurrencyType type;
    CurrencyMethods method;
    int64_t amount;
    Currency after;  // in memory and in the save kit
};

}  // namespace

TEST_F(CurrencyManagerTest, EveryEventIsAppliedAndSavedBeforeTriggerReturns) {
    const Currency start{100, 7, 30, 9};
    const EventCase cases[] = {
        {"coins earned", start, CurrencyType::Coins, CurrencyMethods::Add, 50, {150, 7, 30, 9}},
        {"Add does not clamp", start, CurrencyType::Coins, CurrencyMethods::Add, -130, {-30, 7, 30, 9}},
        {"a price equal to the balance", start, CurrencyType::Coins, CurrencyMethods::Sub, 100, {0, 7, 30, 9}},
        {"more than the balance", start, CurrencyType::Gems, CurrencyMethods::Sub, 150, {100, 0, 30, 9}},
        {"Sub of a negative amount", start, CurrencyType::ServerCoins, CurrencyMethods::Sub, -20, {100, 7, 30, 29}},
        {"cash taken", start, CurrencyType::InGame, CurrencyMethods::Sub, 12, {100, 7, 18, 9}},
        {"cash set", start, CurrencyType::InGame, CurrencyMethods::Set, 4, {100, 7, 4, 9}},
        {"kept balances are never set", start, CurrencyType::Coins, CurrencyMethods::Set, 4, start},
        {"no such type", start, CurrencyType(4), CurrencyMethods::Add, 5, start},
        {"no such method", start, CurrencyType::Coins, CurrencyMethods(3), 5, start},
        // At the 64-bit limits a balance stops instead of wrapping round to the other sign.
        {"Add past the top", {kMax - 10, 0, 0, 0}, CurrencyType::Coins, CurrencyMethods::Add, 11, {kMax, 0, 0, 0}},
        {"Add past the bottom", {-5, 0, 0, 0}, CurrencyType::Coins, CurrencyMethods::Add, kMin, {kMin, 0, 0, 0}},
        {"Sub of the lowest amount", {5, 0, 0, 0}, CurrencyType::Coins, CurrencyMethods::Sub, kMin, {kMax, 0, 0, 0}},
        {"Sub from the bottom", {kMin, 0, 0, 0}, CurrencyType::Coins, CurrencyMethods::Sub, kMax, {0, 0, 0, 0}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        CurrencyManager& wallet = WalletWith(c.before);
        ASSERT_EQ(wallet.Currency(), c.before);
        CurrencyEvent::Trigger(c.type, c.method, c.amount);
        EXPECT_EQ(wallet.Currency(), c.after);
        EXPECT_EQ(Saved(), c.after);
    }
}

TEST_F(CurrencyManagerTest, SpendingDownToNothingIsSavedAsZeroAtOnce) {
    CurrencyManager& wallet = WalletWith({100, 40, 0, 0});
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Sub, 100);
    CurrencyEvent::Trigger(CurrencyType::Gems, CurrencyMethods::Sub, 41);
    EXPECT_EQ(wallet.Currency().coins, 0);
    EXPECT_EQ(wallet.Currency().gems, 0);
    // Nothing is saved on the way out: the zeros were on disk the moment they were spent.
    CurrencyManager& next = RestartApp();
    EXPECT_EQ(next.Currency(), (Currency{0, 0, 0, 0}));
}

TEST_F(CurrencyManagerTest, AnEventThatChangesNothingStillSavesEveryBalance) {
    CurrencyManager& wallet = WalletWith({100, 7, 30, 9});
    Max(wallet);  // the developer's balances are not saved on their own...
    EXPECT_EQ(Saved(), (Currency{100, 7, 30, 9}));
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 0);  // ...the next event saves them
    const Currency max{9999999, 99999, 9999999, 9999999};
    EXPECT_EQ(wallet.Currency(), max);
    EXPECT_EQ(Saved(), max);

    Restart(wallet);
    EXPECT_EQ(wallet.Currency(), (Currency{0, 0, 0, 0}));
    EXPECT_EQ(Saved(), max);
    CurrencyEvent::Trigger(CurrencyType(4), CurrencyMethods::Sub, 1);  // no such balance, but a save all the same
    EXPECT_EQ(Saved(), (Currency{0, 0, 0, 0}));
}

TEST_F(CurrencyManagerTest, TheLevelsCashStartsAtZeroAfterARestartThoughItsKeyHoldsTheLastValue) {
    CurrencyManager& wallet = WalletWith({250, 3, 0, 1});
    CurrencyEvent::Trigger(CurrencyType::InGame, CurrencyMethods::Add, 40);
    ASSERT_EQ(wallet.Currency().InGame, 40);
    CurrencyManager& next = RestartApp();
    EXPECT_EQ(next.Currency(), (Currency{250, 3, 0, 1}));
    EXPECT_EQ(SaveKit::LoadLong("CurrencyInGame", 0), 40);
}

TEST_F(CurrencyManagerTest, CanPurchaseComparesThePriceWithTheBalanceAndChangesNothing) {
    CurrencyManager& wallet = WalletWith({250, 0, 12, 5});
    struct {
        CurrencyType type;
        int64_t price;
        bool can;
    } const cases[] = {
        {CurrencyType::Coins, 250, true},    // the whole balance can be spent
        {CurrencyType::Coins, 251, false},   // one coin short
        {CurrencyType::Coins, kMin, true},   // a negative price never overflows the check
        {CurrencyType::Gems, 0, true},
        {CurrencyType::Gems, 1, false},
        {CurrencyType::InGame, 12, true},
        {CurrencyType::ServerCoins, 6, false},
        {CurrencyType(4), 0, false},         // no such balance
        {CurrencyType(-1), kMin, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << ", price " << c.price);
        EXPECT_EQ(wallet.CanPurchase(c.type, c.price), c.can);
    }
    EXPECT_EQ(wallet.Currency(), (Currency{250, 0, 12, 5}));
}

TEST_F(CurrencyManagerTest, ASceneLoadEmptiesOnlyTheLevelsCashAndSavesNothing) {
    CurrencyManager& wallet = WalletWith({500, 6, 0, 2});
    world.engine().RegisterScene(0, "level", [] { engine::CreateObject("ground"); });
    world.engine().LoadSceneNow(0);
    CurrencyEvent::Trigger(CurrencyType::InGame, CurrencyMethods::Add, 75);

    engine::LoadScene(0);
    world.Step();
    EXPECT_EQ(CurrencyManager::instance(), &wallet);
    EXPECT_EQ(wallet.Currency(), (Currency{500, 6, 0, 2}));
    EXPECT_EQ(SaveKit::LoadLong("CurrencyInGame", 0), 75);
    // The wallet keeps listening in the new level.
    CurrencyEvent::Trigger(CurrencyType::InGame, CurrencyMethods::Add, 5);
    EXPECT_EQ(wallet.Currency().InGame, 5);
}

TEST_F(CurrencyManagerTest, AWalletInAReloadedSceneLeavesTheFirstAloneAndGoesByTheEndOfTheFrame) {
    world.engine().RegisterScene(0, "level", [] { engine::CreateObject("wallet").AddComponent<CurrencyManager>(); });
    world.engine().LoadSceneNow(0);
    CurrencyManager* first = CurrencyManager::instance();
    ASSERT_TRUE(first->sceneObject().persistent());
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 300);
    Max(*first);  // unsaved: the store now lags behind the live balances, as it would after a failed write
    ASSERT_EQ(EventBus<CurrencyEvent>::ListenerCount(), 1u);

    engine::LoadScene(0);
    world.Step();  // the scene reloads at the end of this frame; its wallet awakes and loads the store
    ASSERT_EQ(engine::FindObjectsOfType<CurrencyManager>().size(), 2u);
    EXPECT_EQ(CurrencyManager::instance(), first);
    EXPECT_EQ(EventBus<CurrencyEvent>::ListenerCount(), 1u);
    // An event in the new scene's first frame reaches the first wallet only, and what it saves is the first
    // wallet's balances, not the duplicate's older ones.
    CurrencyEvent::Trigger(CurrencyType::Gems, CurrencyMethods::Add, 1);
    const Currency expected{9999999, 100000, 0, 9999999};
    EXPECT_EQ(first->Currency(), expected);
    EXPECT_EQ(Saved(), expected);

    world.Step();
    EXPECT_EQ(engine::FindObjectsOfType<CurrencyManager>().size(), 1u);
    EXPECT_EQ(CurrencyManager::instance(), first);
    EXPECT_EQ(first->Currency(), expected);
    EXPECT_EQ(EventBus<CurrencyEvent>::ListenerCount(), 1u);
    EXPECT_EQ(EventBus<engine::SceneLoaded>::ListenerCount(), 1u);
}

TEST_F(CurrencyManagerTest, ASwitchedOffWalletHearsNoEvents) {
    CurrencyManager& wallet = WalletWith({10, 0, 0, 0});
    wallet.SetEnabled(false);
    EXPECT_EQ(EventBus<CurrencyEvent>::ListenerCount(), 0u);
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 5);
    EXPECT_EQ(wallet.Currency().coins, 10);
    wallet.SetEnabled(true);
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 5);
    EXPECT_EQ(wallet.Currency().coins, 15);
}

TEST_F(CurrencyManagerTest, DeleteErasesAllTheGamesSavesButKeepsTheBalancesInMemory) {
    auto preferences = std::make_shared<engine::MemoryBackend::Contents>();
    engine::Preferences::UseBackend(std::make_unique<engine::MemoryBackend>(preferences));
    engine::Preferences::SetInt("levelSaveID", 12);
    engine::Preferences::Save();
    CurrencyManager& wallet = WalletWith({80, 1, 0, 0});
    SaveKit::Save("0Motorsown", false);

    Delete(wallet);
    EXPECT_EQ(wallet.Currency(), (Currency{80, 1, 0, 0}));
    EXPECT_EQ(Saved(), (Currency{-1, -1, -1, -1}));
    EXPECT_TRUE(SaveKit::LoadBool("0Motorsown", true));  // the shop's flag is gone too
    // Both stores are erased on disk, not only in memory.
    engine::Preferences::UseBackend(std::make_unique<engine::MemoryBackend>(preferences));
    EXPECT_FALSE(engine::Preferences::HasKey("levelSaveID"));
    EXPECT_EQ(RestartApp().Currency(), (Currency{0, 0, 0, 0}));
    engine::Preferences::ResetForTests();
}
