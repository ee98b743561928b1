#pragma once
// The desktop game's window: a GLFW window with a GLES 3.0 context, portrait by default, high-DPI aware.
// Input arrives as a list of events gathered by PollEvents; pointer positions are in framebuffer pixels with
// the origin at the bottom left, the convention of the engine's input and UI.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

struct GLFWwindow;

namespace engine {

// The keys the desktop game reads: arrows and WASD steer, Space taps, Escape backs out, F3 shows statistics.
enum class Key : uint8_t { Left, Right, Up, Down, W, A, S, D, Space, Escape, F3, Count };

struct WindowEvent {
    enum class Type : uint8_t {
        MouseDown,           // position, button
        MouseUp,             // position, button
        MouseMove,           // position
        KeyDown,             // key (first press only; held keys do not repeat)
        KeyUp,               // key
        FocusLost,
        FocusGained,
        Iconified,
        Restored,
        CloseRequested,      // the user closed the window; ShouldClose() is now true unless cancelled
        FramebufferResized,  // width, height
    };
    Type type = Type::MouseMove;
    Vec2 position{0, 0};     // framebuffer pixels, origin at the bottom left, y up
    int button = 0;          // 0 left, 1 right, 2 middle
    Key key = Key::Count;
    int width = 0, height = 0;  // framebuffer pixels
    double time = 0;         // Time() when the event was gathered
};

struct WindowSettings {
    int width = 540;         // the window's size before the monitor's content scale (a 2× monitor doubles it)
    int height = 960;
    std::string title = "Vantorro";
    bool resizable = true;
    bool fullscreen = false; // borderless, at the primary monitor's current video mode
    bool vsync = true;
    bool fitToScreen = true; // shrink the window, keeping its shape, when the monitor's work area is smaller
    bool visible = true;
};

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and makes its GLES 3.0 context current on this thread. False, with LastError() and
    // one error log line, when there is no display or no GLES 3.0 driver; never aborts.
    bool Open(const WindowSettings& settings = {});
    void Close();  // also done by the destructor
    bool IsOpen() const { return window_ != nullptr; }
    const std::string& LastError() const { return lastError_; }

    void PollEvents();                          // replaces Events() with what arrived since the last call
    void WaitEvents(double timeoutSeconds);     // the same, sleeping until something arrives (while iconified)
    const std::vector<WindowEvent>& Events() const { return events_; }
    void SwapBuffers();
    bool ShouldClose() const;
    void SetShouldClose(bool close);
    double Time() const;                        // seconds since Open, monotonic

    int FramebufferWidth() const { return framebufferWidth_; }   // pixels: what the renderer draws
    int FramebufferHeight() const { return framebufferHeight_; }
    int WindowWidth() const { return windowWidth_; }             // screen units (pixels on most desktops)
    int WindowHeight() const { return windowHeight_; }
    Vec2 ContentScale() const;                  // 1 on ordinary monitors, 2 on double-density ones
    bool IsFocused() const { return focused_; }
    bool IsIconified() const { return iconified_; }
    bool IsFullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);        // back to windowed restores the earlier size and place
    void SetTitle(const std::string& title);

    bool IsKeyDown(Key key) const { return key < Key::Count && keysDown_[int(key)]; }
    bool IsMouseDown(int button) const { return button >= 0 && button < kMouseButtons && mouseDown_[button]; }
    Vec2 MousePosition() const { return mouse_; }  // framebuffer pixels, origin at the bottom left

    GLFWwindow* Handle() const { return window_; }

    // A cursor position in screen units from the window's top-left corner, as framebuffer pixels from its
    // bottom-left corner.
    static Vec2 ToFramebufferPixels(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                                    int framebufferHeight);

private:
    static constexpr int kMouseButtons = 8;
    friend struct WindowCallbacks;

    void Push(WindowEvent event);
    void ReleaseEverything();
    void RefreshSizes();

    GLFWwindow* window_ = nullptr;
    std::string lastError_;
    std::vector<WindowEvent> events_;
    double openTime_ = 0;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool focused_ = false, iconified_ = false, fullscreen_ = false;
    bool vsync_ = true;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
    bool keysDown_[int(Key::Count)] = {};
    bool mouseDown_[kMouseButtons] = {};
    Vec2 mouse_{0, 0};
};

}  // namespace engine
