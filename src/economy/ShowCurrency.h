#pragma once
// Shows one of the wallet's balances on the label of its own scene object, refreshed every frame as a plain
// decimal number ("0", "1250", "-40"). Coins shows the coins, Gems the gems, any other type the level's cash.
#include "economy/CurrencyType.h"
#include "platform/Engine.h"
#include "platform/ui/Label.h"

class ShowCurrency : public engine::Component {
public:
    CurrencyType currencyType = CurrencyType::Coins;  // scene-set: which balance to show

    void Start() override;   // finds the label on its own object (there may be none)
    void Update() override;  // writes the balance into the label

private:
    engine::Ref<engine::Label> currencyTextPro;
};
