/*
 * Listens to the browser's touch, mouse, key and blur events and turns them into engine input.
 * Install hands the object itself to each callback as user data; touches and mouse events go on to
 * its PointerRouter, and mapped keys go to Key, which remembers what is held. A callback's return
 * value tells the browser whether the event was consumed, and so whether its default action is
 * prevented. Losing focus lets go of everything through ReleaseAll.
 */
#include "platform/backend/web/WebInput.h"

#include <cstring>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/input/InputQueue.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// Compares the event's physical key code, not the typed character, so the WASD block keeps its
// place on other keyboard layouts. An unmapped code gives KeyCode::None, which OnKey leaves to the
// browser.
KeyCode MapKey(const char* code) {
    struct Entry {
        const char* code;
        KeyCode key;
    };
    static constexpr Entry kKeys[] = {
        {"ArrowLeft", KeyCode::LeftArrow}, {"ArrowRight", KeyCode::RightArrow}, {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow}, {"KeyA", KeyCode::A},                {"KeyD", KeyCode::D},
        {"KeyW", KeyCode::W},              {"KeyS", KeyCode::S},                {"Space", KeyCode::Space},
        {"Escape", KeyCode::Escape},       {"Enter", KeyCode::Return},          {"NumpadEnter", KeyCode::Return},
    };
    for (const Entry& e : kKeys)
        if (std::strcmp(code, e.code) == 0) return e.key;
    return KeyCode::None;
}

Vec2 Client(long x, long y) { return {float(x), float(y)}; }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    static_cast<WebInput*>(user)->Heard();
    PointerRouter& router = static_cast<WebInput*>(user)->router();
    // Touch and mouse handlers both read this clock, because the router subtracts one's time from
    // the other's.
    const double now = emscripten_get_now();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers this event did not change. Without the check, lifting one of
        // two fingers would end both.
        if (!t.isChanged) continue;
        const int id = int(t.identifier);
        const Vec2 at = Client(t.clientX, t.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: router.TouchStart(id, at, now); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: router.TouchMove(id, at, now); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: router.TouchEnd(id, at, now); break;
            default: router.TouchCancel(id, now); break;
        }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events from the page
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    static_cast<WebInput*>(user)->Heard();
    PointerRouter& router = static_cast<WebInput*>(user)->router();
    const double now = emscripten_get_now();
    const Vec2 at = Client(e->clientX, e->clientY);
    switch (type) {
        // A press the router refuses returns false here, leaving its default action to the
        // browser.
        case EMSCRIPTEN_EVENT_MOUSEDOWN: return router.MouseDown(e->button, at, now);
        // Moves and releases come from the whole window, so they are never consumed and the rest
        // of the page can still react to them.
        case EMSCRIPTEN_EVENT_MOUSEMOVE: router.MouseMove(at, now); return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP: router.MouseUp(e->button, at, now); return EM_FALSE;
        default: return EM_FALSE;
    }
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;  // the browser's shortcuts stay its own
    const KeyCode key = MapKey(e->code);
    if (key == KeyCode::None) return EM_FALSE;
    return static_cast<WebInput*>(user)->Key(key, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebInput*>(user)->ReleaseAll();
    return EM_FALSE;
}

// A long press on the canvas would otherwise open the browser's menu over the game.
EM_JS(void, vantorro_input_no_context_menu, (), {
    var canvas = Module.canvas || document.getElementById("canvas");
    if (canvas) canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
});

}  // namespace

void WebInput::Install() {
    // The callbacks keep a bare pointer to this object, so it must not move or be destroyed after
    // this.
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
    vantorro_input_no_context_menu();
}

bool WebInput::Key(KeyCode key, bool down, bool repeat) {
    Heard();
    bool& held = keys_[int(key)];
    if (down) {
        // A repeat is consumed but starts no press. After ReleaseAll, a key still physically down
        // therefore stays up for the game until it is pressed afresh.
        if (held || repeat) return true;
        // Set before the calls below, so IsKeyDown already answers true inside onKeyDown.
        held = true;
        InputQueue::KeyDown(key);
        if (onKeyDown) onKeyDown(key);
    } else if (held) {
        held = false;
        InputQueue::KeyUp(key);
    }
    return true;
}

void WebInput::ReleaseAll() {
    router_.CancelAll();
    for (int k = 1; k < int(KeyCode::Count); ++k) {
        // Only held keys are reported, so a key never gets an up without a down, and a second call
        // in a row sends no more key ups.
        if (!keys_[k]) continue;
        keys_[k] = false;
        InputQueue::KeyUp(KeyCode(k));
    }
}

}  // namespace engine
