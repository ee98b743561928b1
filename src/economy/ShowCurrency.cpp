/*
 * Finds the label once in Start, then compares it with the chosen balance every frame and writes
 * on a difference.
 */
#include "economy/ShowCurrency.h"

#include <charconv>
#include <string_view>

#include "economy/CurrencyManager.h"

void ShowCurrency::Start() { currencyTextPro = GetComponent<engine::Label>(); }

void ShowCurrency::Update() {
    engine::Label* label = currencyTextPro.get();
    if (!label) return;
    const Currency& currency = CurrencyManager::instance()->Currency();
    int64_t shown = currency.InGame;
    if (currencyType == CurrencyType::Coins) shown = currency.coins;
    else if (currencyType == CurrencyType::Gems) shown = currency.gems;
    // Formatted on the stack and compared first: an unchanged balance costs the frame no allocation.
    char digits[24];
    // The longest int64_t takes 19 digits and a sign, so 24 characters are enough and the result's
    // error code needs no check.
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, shown);
    const std::string_view text(digits, size_t(end.ptr - digits));
    if (label->text() != text) label->SetText(std::string(text));
}
