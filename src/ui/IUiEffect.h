#pragma once
// A UI motion that can be paused and started again from outside (the pulse, the wiggle, the spin-in and
// the flip-book).
class IUiEffect {
public:
    virtual ~IUiEffect() = default;
    virtual void PauseEffect() = 0;  // stops it (the pulse and the wiggle also go back to rest)
    virtual void StartEffect() = 0;  // starts it; a running one is not stopped first
};
