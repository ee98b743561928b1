#pragma once
// The page's input (emscripten builds only): touches on the canvas, the mouse (pressed on the canvas,
// followed over the whole window so that a drag off the edge still ends), and the keys the desktop game
// maps (arrows, WASD, Space, Escape, Enter), all through the html5 event callbacks. Everything goes through
// a PointerRouter into the engine's InputQueue; the page's own gestures (scrolling, zooming, the context
// menu) are refused on the canvas.
#include <functional>

#include "platform/backend/web/PointerRouter.h"
#include "platform/input/KeyCode.h"

namespace engine {

class WebInput {
public:
    // Registers the callbacks on the element "#canvas" and the window. Call once; the object must live as
    // long as the page (the web program keeps it for ever).
    void Install();

    PointerRouter& router() { return router_; }
    const PointerRouter& router() const { return router_; }
    bool IsKeyDown(KeyCode key) const { return key > KeyCode::None && key < KeyCode::Count && keys_[int(key)]; }

    // Called for each mapped key press (not repeats), after the engine has been told.
    std::function<void(KeyCode)> onKeyDown;

    // Lets go of every pointer and key (the page was hidden or lost focus).
    void ReleaseAll();

    // The page's touch, mouse and key events seen so far (the program draws a frame as soon as one came).
    long events() const { return events_; }

    // Engine-internal, for the callbacks.
    bool Key(KeyCode key, bool down, bool repeat);
    void Heard() { ++events_; }

private:
    PointerRouter router_;
    long events_ = 0;
    bool keys_[int(KeyCode::Count)] = {};
};

}  // namespace engine
