#pragma once
// Fits its element to the screen's safe area (Screen::safeAreaInsets): put it on a full-screen child of a
// canvas and lay out the buttons and labels that must stay clear of notches and system bars inside it.
// It refits whenever the screen's size or insets change.
#include "platform/Component.h"
#include "platform/Screen.h"

namespace engine {

class SafeArea : public Component {
public:
    void Awake() override;   // fits at once, so the first frame is laid out right
    void Update() override;  // refits after a change

    void Fit();

private:
    ScreenInsets fitted_{-1, -1, -1, -1};
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace engine
