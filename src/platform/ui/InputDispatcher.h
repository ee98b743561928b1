#pragma once
// Routes each touch to the top-most UI element under it that takes touches, and from there to the nearest
// pointer handler (button, slider, stick...) at or above it. Switch it off (disable the component) and no
// UI element reacts; the raw touches stay readable by the game either way.
#include <vector>

#include "platform/Component.h"
#include "platform/graphics/RenderFrame.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Graphic;

class InputDispatcher : public Component {
public:
    static constexpr int kExecutionOrder = -1000;  // before the game reads its frame

    static InputDispatcher* current();

    // The top-most graphic under a screen point that takes touches (nullptr: the touch reaches the world).
    static Graphic* Raycast(Vec2 screen);
    // Whether the finger's current press began on the UI.
    bool IsPointerOverUi(int fingerId) const;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Press {
        int fingerId = 0;
        Ref<Component> target;       // the handler's component (may be empty: a press on a plain graphic)
        Ref<Component> hitGraphic;
        Vec2 pressPosition, lastPosition;
        bool active = false;
    };
    Press* Find(int fingerId);
    void Down(int fingerId, Vec2 position);
    void Move(int fingerId, Vec2 position);
    void Up(int fingerId, Vec2 position, bool canceled);
    std::vector<Press> presses_;
};

// Draws every active canvas into `out`, in sorting order and hierarchy order (the renderer's step).
void GatherUi(std::vector<UiQuad>& out);

}  // namespace engine
