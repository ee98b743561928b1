/*
 * Publishes balance changes through one static event object, refilled on each call.
 */
#include "economy/CurrencyEvent.h"

#include "platform/EventBus.h"

// Placeholder values: Trigger overwrites all three fields before publishing.
CurrencyEvent CurrencyEvent::e{CurrencyType::Coins, CurrencyMethods::Add, 0};

CurrencyEvent::CurrencyEvent(CurrencyType currencyTypes, CurrencyMethods currencyMethods, int64_t amount)
    : currencyMethod(currencyMethods), currencyType(currencyTypes), currency(amount) {}

void CurrencyEvent::Trigger(CurrencyType currencyType, CurrencyMethods currencyMethod, int64_t currency) {
    e.currencyType = currencyType;
    e.currencyMethod = currencyMethod;
    e.currency = currency;
    // The next Trigger refills this same object, so a listener must copy what it wants to keep.
    engine::EventBus<CurrencyEvent>::Trigger(e);
}
