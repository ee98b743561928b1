#pragma once
// A change of one balance, published on the event bus. Money moves only this way: whoever earns or spends
// calls Trigger, and the wallet has applied (and saved) the change before Trigger returns, so the caller may
// read the new balance right after the call.
#include <cstdint>

#include "economy/CurrencyMethods.h"
#include "economy/CurrencyType.h"

struct CurrencyEvent {
    CurrencyMethods currencyMethod;
    CurrencyType currencyType;
    int64_t currency;  // the amount; Add of a negative amount lowers the balance, Sub of one raises it

    CurrencyEvent(CurrencyType currencyTypes, CurrencyMethods currencyMethods, int64_t currency);

    // The one shared event that Trigger fills and publishes, so that publishing allocates nothing.
    static CurrencyEvent e;

    // Fills `e` and delivers it to every listener of the bus at once.
    static void Trigger(CurrencyType currencyType, CurrencyMethods currencyMethod, int64_t currency);
};
