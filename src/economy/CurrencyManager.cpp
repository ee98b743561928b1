#include "economy/CurrencyManager.h"

#include <limits>

#include "platform/storage/Preferences.h"
#include "platform/storage/SaveKit.h"

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// A balance stops at the 64-bit limits rather than wrapping round to the other sign.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? kMax : kMin;
}

int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? kMax : kMin;
}
}  // namespace

CurrencyManager::~CurrencyManager() {
    // An engine reset tears objects down without their disable steps: never leave the bus a dangling
    // listener.
    StopListening();
}

void CurrencyManager::Awake() {
    PersistentSingleton<CurrencyManager>::Awake();
    Load();  // a duplicate loads too; harmless, it is about to go
}

void CurrencyManager::OnEnable() {
    // A duplicate stays deaf for the rest of its last frame: its balances may lag behind the live
    // wallet's, and saving them would overwrite the player's.
    if (!HasInstance() || instance() != this) return;
    engine::EventBus<CurrencyEvent>::Register(this);
    engine::EventBus<engine::SceneLoaded>::Register(this);
}

void CurrencyManager::OnDisable() { StopListening(); }

void CurrencyManager::StopListening() {
    engine::EventBus<CurrencyEvent>::Unregister(this);
    engine::EventBus<engine::SceneLoaded>::Unregister(this);
}

int64_t* CurrencyManager::Balance(CurrencyType currencyType) {
    return const_cast<int64_t*>(static_cast<const CurrencyManager*>(this)->Balance(currencyType));
}

const int64_t* CurrencyManager::Balance(CurrencyType currencyType) const {
    switch (currencyType) {
        case CurrencyType::Coins: return &currency.coins;
        case CurrencyType::Gems: return &currency.gems;
        case CurrencyType::InGame: return &currency.InGame;
        case CurrencyType::ServerCoins: return &currency.serverCoins;
    }
    return nullptr;
}

void CurrencyManager::OnEvent(const CurrencyEvent& event) {
    if (int64_t* balance = Balance(event.currencyType)) {
        switch (event.currencyMethod) {
            case CurrencyMethods::Add:
                *balance = SaturatingAdd(*balance, event.currency);
                break;
            case CurrencyMethods::Sub: {
                const int64_t rest = SaturatingSub(*balance, event.currency);
                *balance = rest > 0 ? rest : 0;
                break;
            }
            case CurrencyMethods::Set:
                // Only the level's cash can be set outright; the kept balances move by Add and Sub.
                if (event.currencyType == CurrencyType::InGame) *balance = event.currency;
                break;
        }
    }
    Save();
}

void CurrencyManager::OnEvent(const engine::SceneLoaded&) { currency.InGame = 0; }

bool CurrencyManager::CanPurchase(CurrencyType currencyType, int64_t value) const {
    const int64_t* balance = Balance(currencyType);
    return balance && value <= *balance;  // balance - value >= 0, without overflowing
}

void CurrencyManager::Max() {
    currency.coins = 9999999;
    currency.serverCoins = 9999999;
    currency.gems = 99999;
    currency.InGame = 9999999;
}

void CurrencyManager::Restart() { currency = ::Currency{}; }

void CurrencyManager::Save() {
    engine::SaveKit::Save(kCoinsKey, currency.coins);
    engine::SaveKit::Save(kInGameKey, currency.InGame);
    engine::SaveKit::Save(kServerCoinsKey, currency.serverCoins);
    engine::SaveKit::Save(kGemsKey, currency.gems);
}

void CurrencyManager::Load() {
    currency.coins = engine::SaveKit::LoadLong(kCoinsKey, currency.coins);
    currency.InGame = engine::SaveKit::LoadLong(kInGameKey, currency.InGame);
    currency.serverCoins = engine::SaveKit::LoadLong(kServerCoinsKey, currency.serverCoins);
    currency.gems = engine::SaveKit::LoadLong(kGemsKey, currency.gems);
    // The level's cash is saved with the rest but never carried into a new launch.
    currency.InGame = 0;
}

void CurrencyManager::Delete() {
    engine::Preferences::DeleteAll();
    engine::Preferences::Save();
    engine::SaveKit::DeleteAll();
}
