#pragma once
// The wallet: the player's balances for the whole run of the app. It changes them only in answer to
// currency events (CurrencyEvent::Trigger) and saves all four to the save kit after every event, so
// nothing is lost when the app ends. The level's cash (InGame) starts at 0 at every launch and every
// scene load, whatever its key holds.
//
// One wallet lives across scene loads; a wallet placed in a reloaded scene removes itself at the end of
// the new scene's first frame and never touches the balances or the store meanwhile.
#include <cstdint>
#include <string_view>

#include "economy/Currency.h"
#include "economy/CurrencyEvent.h"
#include "platform/EventBus.h"
#include "platform/PersistentSingleton.h"
#include "platform/SceneLoaded.h"

class CurrencyManager : public engine::PersistentSingleton<CurrencyManager>,
                        public engine::EventListener<CurrencyEvent>,
                        public engine::EventListener<engine::SceneLoaded> {
public:
    // Save kit keys of the balances, in the order they are saved and loaded.
    static constexpr std::string_view kCoinsKey = "Currencycoins";
    static constexpr std::string_view kInGameKey = "CurrencyInGame";
    static constexpr std::string_view kServerCoinsKey = "CurrencyserverCoins";
    static constexpr std::string_view kGemsKey = "Currencygems";

    ~CurrencyManager() override;

    void Awake() override;  // registers (or removes a duplicate), then loads the balances
    // Applies one event, then saves. Add and Sub stop at the 64-bit limits instead of wrapping round; Sub
    // never ends below 0; Set changes only InGame. A type or method out of range changes nothing (the save
    // still runs).
    void OnEvent(const CurrencyEvent& event) override;

    // The live balances; callers read its fields.
    const ::Currency& Currency() const { return currency; }

    // True when the chosen balance minus `value` is 0 or more (a price equal to the balance can be
    // paid); false for a type outside 0..3. Changes nothing.
    bool CanPurchase(CurrencyType currencyType, int64_t value) const;

    void OnEnable() override;   // listens for currency events and scene loads (the registered wallet only)
    void OnDisable() override;  // stops listening, in the same order

private:
    friend class CurrencyManagerTest;

    void OnEvent(const engine::SceneLoaded& loaded) override;  // a new level: its cash starts at 0
    int64_t* Balance(CurrencyType currencyType);                // nullptr outside 0..3
    const int64_t* Balance(CurrencyType currencyType) const;
    void StopListening();

    // Developer commands, the designers' buttons on the component; no game code calls them.
    void Max();      // large balances for trying the shop; not saved
    void Restart();  // every balance 0; not saved
    void Save();     // the four balances to the save kit
    void Load();     // the four balances from the save kit (a missing key keeps the balance); then InGame = 0
    void Delete();   // erases the whole preference store and save kit: all the game's progress, not only the
                     // wallet's. The balances in memory stay.

    ::Currency currency;
};
