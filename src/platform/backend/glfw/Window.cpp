/*
 * Opens a desktop window with an OpenGL ES 3.0 context through GLFW and turns its callbacks into a
 * list of events. PollEvents and WaitEvents empty the list and then let GLFW run the callbacks,
 * which update the key, button, cursor and size state and push events, so a caller must read the
 * events before the next poll. GLFW holds the address of the DesktopWindow while it is open, so
 * the object must stay in place. The library starts with the first window and ends with the last,
 * counted in gOpenWindows.
 */
#include "platform/backend/glfw/Window.h"

#include <algorithm>
#include <cmath>

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include "platform/Log.h"

namespace engine {
namespace {

// GLFW reports errors through one global callback; the latest message explains a failed Open.
std::string gGlfwError;
// glfwTerminate destroys all windows that remain, so it may run only when this count is 0.
int gOpenWindows = 0;

// The text is copied because GLFW guarantees it only until the callback returns.
void OnGlfwError(int code, const char* description) {
    gGlfwError = description ? description : "GLFW error " + std::to_string(code);
}

// Returns false and leaves the key unset for keys the engine does not use; the caller must not
// read it then.
bool ToKey(int glfwKey, Key& key) {
    switch (glfwKey) {
        case GLFW_KEY_LEFT: key = Key::Left; return true;
        case GLFW_KEY_RIGHT: key = Key::Right; return true;
        case GLFW_KEY_UP: key = Key::Up; return true;
        case GLFW_KEY_DOWN: key = Key::Down; return true;
        case GLFW_KEY_W: key = Key::W; return true;
        case GLFW_KEY_A: key = Key::A; return true;
        case GLFW_KEY_S: key = Key::S; return true;
        case GLFW_KEY_D: key = Key::D; return true;
        case GLFW_KEY_SPACE: key = Key::Space; return true;
        case GLFW_KEY_ESCAPE: key = Key::Escape; return true;
        case GLFW_KEY_F3: key = Key::F3; return true;
        default: return false;
    }
}

// Open sets the user pointer before it registers the callbacks, so they can rely on it.
DesktopWindow* Owner(GLFWwindow* window) { return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window)); }

}  // namespace

// The GLFW callbacks, with access to the window's state.
struct WindowCallbacks {
    static Vec2 Cursor(DesktopWindow& w, double x, double y) {
        return DesktopWindow::ToFramebufferPixels(x, y, w.windowWidth_, w.windowHeight_, w.framebufferWidth_,
                                                  w.framebufferHeight_);
    }

    static void MouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
        DesktopWindow& w = *Owner(window);
        // The range check also guards the index into mouseDown_.
        if (button < 0 || button >= DesktopWindow::kMouseButtons || action == GLFW_REPEAT) return;
        bool down = action == GLFW_PRESS;
        // Drops a change that is already known. After ReleaseEverything has reported a button as
        // up, GLFW's own release may still arrive and would otherwise make a second MouseUp.
        if (w.mouseDown_[button] == down) return;
        w.mouseDown_[button] = down;
        double x = 0, y = 0;
        // GLFW does not pass the position with a button, so it is asked for here.
        glfwGetCursorPos(window, &x, &y);
        w.mouse_ = Cursor(w, x, y);
        WindowEvent e;
        e.type = down ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp;
        e.position = w.mouse_;
        e.button = button;
        w.Push(e);
    }

    static void CursorMoved(GLFWwindow* window, double x, double y) {
        DesktopWindow& w = *Owner(window);
        w.mouse_ = Cursor(w, x, y);
        WindowEvent e;
        e.type = WindowEvent::Type::MouseMove;
        e.position = w.mouse_;
        w.Push(e);
    }

    static void KeyChanged(GLFWwindow* window, int glfwKey, int /*scancode*/, int action, int /*mods*/) {
        DesktopWindow& w = *Owner(window);
        Key key;
        // Key repeat is dropped: a key held down gives one KeyDown and, at the end, one KeyUp.
        if (action == GLFW_REPEAT || !ToKey(glfwKey, key)) return;
        bool down = action == GLFW_PRESS;
        if (w.keysDown_[int(key)] == down) return;
        w.keysDown_[int(key)] = down;
        WindowEvent e;
        e.type = down ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
        e.key = key;
        w.Push(e);
    }

    static void Focus(GLFWwindow* window, int focused) {
        DesktopWindow& w = *Owner(window);
        // The releases are pushed before FocusLost, so a reader of the list sees everything let go
        // by the time the focus is gone.
        w.focused_ = focused == GLFW_TRUE;
        // A button or key held while the window loses focus would never see its release.
        if (!w.focused_) w.ReleaseEverything();
        WindowEvent e;
        e.type = w.focused_ ? WindowEvent::Type::FocusGained : WindowEvent::Type::FocusLost;
        w.Push(e);
    }

    static void Iconify(GLFWwindow* window, int iconified) {
        DesktopWindow& w = *Owner(window);
        w.iconified_ = iconified == GLFW_TRUE;
        // If the focus was lost first, nothing is held any more and this adds no second set of
        // releases.
        if (w.iconified_) w.ReleaseEverything();
        WindowEvent e;
        e.type = w.iconified_ ? WindowEvent::Type::Iconified : WindowEvent::Type::Restored;
        w.Push(e);
    }

    // Only reports the request. GLFW has already set the window's close flag, so ShouldClose
    // returns true until SetShouldClose(false) takes it back.
    static void CloseRequested(GLFWwindow* window) {
        WindowEvent e;
        e.type = WindowEvent::Type::CloseRequested;
        Owner(window)->Push(e);
    }

    static void FramebufferResized(GLFWwindow* window, int width, int height) {
        DesktopWindow& w = *Owner(window);
        // Refreshes the window size along with the framebuffer size, since Cursor divides one by
        // the other.
        w.RefreshSizes();
        WindowEvent e;
        e.type = WindowEvent::Type::FramebufferResized;
        e.width = width;
        e.height = height;
        w.Push(e);
    }

    static void WindowResized(GLFWwindow* window, int /*width*/, int /*height*/) { Owner(window)->RefreshSizes(); }
};

DesktopWindow::~DesktopWindow() { Close(); }

// GLFW measures the cursor from the top left in window units; the result counts framebuffer pixels
// from the bottom left. In a 400 by 300 window with an 800 by 600 framebuffer, (100, 50) becomes
// (200, 600 - 100) = (200, 500).
Vec2 DesktopWindow::ToFramebufferPixels(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                                        int framebufferHeight) {
    // A window may report a zero size; this avoids dividing by it.
    if (windowWidth <= 0 || windowHeight <= 0) return {0, 0};
    double sx = double(framebufferWidth) / double(windowWidth);
    double sy = double(framebufferHeight) / double(windowHeight);
    return {float(x * sx), float(double(framebufferHeight) - y * sy)};
}

// Replaces any window already open. On failure it returns false with the reason in lastError_, and
// GLFW keeps running only if another window needs it.
bool DesktopWindow::Open(const WindowSettings& settings) {
    Close();
    lastError_.clear();
    // GLFW accepts the error callback before glfwInit, and only in this order is the reason for a
    // failed start caught.
    glfwSetErrorCallback(OnGlfwError);
    gGlfwError.clear();
    if (gOpenWindows == 0 && !glfwInit()) {
        lastError_ = "cannot open a window (no display?): " + (gGlfwError.empty() ? "GLFW failed to start" : gGlfwError);
        Log::Error("window: " + lastError_);
        return false;
    }

    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    float scaleX = 1, scaleY = 1;
    int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    if (monitor) {
        glfwGetMonitorContentScale(monitor, &scaleX, &scaleY);
        glfwGetMonitorWorkarea(monitor, &areaX, &areaY, &areaW, &areaH);
    }
#ifdef __APPLE__
    scaleX = scaleY = 1;  // window sizes are in points there; the framebuffer carries the density
#endif
    // The requested size is multiplied by the monitor's scale: a width of 400 at scale 1.5 asks
    // for 600.
    int width = std::max(1, int(std::lround(float(settings.width) * scaleX)));
    int height = std::max(1, int(std::lround(float(settings.height) * scaleY)));
    // The factor is at most 1, so a window is never enlarged. 1080 by 1920 in a work area of 1920
    // by 1040 is limited by the height, 936 / 1920 = 0.4875, and becomes about 526 by 936.
    if (settings.fitToScreen && areaW > 0 && areaH > 0) {
        // Leave room for the title bar and the task bar; keep the portrait shape.
        float fit = std::min({1.0f, float(areaW) * 0.95f / float(width), float(areaH) * 0.9f / float(height)});
        width = std::max(1, int(float(width) * fit));
        height = std::max(1, int(float(height) * fit));
    }

    // Hints persist between windows. The reset also clears an EGL choice left by an earlier Open,
    // so the native way is tried first again.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, settings.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);

    GLFWmonitor* fullscreenMonitor = settings.fullscreen ? monitor : nullptr;
    // Without a monitor or a video mode this stays null, and the window opens as an ordinary one
    // even if fullscreen was asked for.
    const GLFWvidmode* mode = fullscreenMonitor ? glfwGetVideoMode(fullscreenMonitor) : nullptr;
    if (mode) {
        // Asking for the desktop's own colour depth and refresh rate avoids a change of video
        // mode.
        glfwWindowHint(GLFW_RED_BITS, mode->redBits);
        glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
        glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
        glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
    }
    const int createWidth = mode ? mode->width : width, createHeight = mode ? mode->height : height;
    window_ = glfwCreateWindow(createWidth, createHeight, settings.title.c_str(), mode ? fullscreenMonitor : nullptr,
                               nullptr);
    if (!window_) {
        // Some drivers give GLES contexts only through EGL.
        std::string nativeError = gGlfwError;
        // The other hints still hold, so the second attempt differs only in how the context is
        // made.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        window_ = glfwCreateWindow(createWidth, createHeight, settings.title.c_str(), mode ? fullscreenMonitor : nullptr,
                                   nullptr);
        if (!window_) {
            // Both messages are reported; the first had to be copied because the second attempt
            // overwrites gGlfwError.
            lastError_ = "cannot create a window with an OpenGL ES 3.0 context: " + nativeError + " (with EGL: " +
                         gGlfwError + ")";
            Log::Error("window: " + lastError_);
            if (gOpenWindows == 0) glfwTerminate();
            return false;
        }
    }
    // Counted only once the window exists, to be matched by the decrement in Close.
    ++gOpenWindows;
    glfwSetWindowUserPointer(window_, this);
    // The swap interval and glGetString below act on the current context, so this has to come
    // first.
    glfwMakeContextCurrent(window_);
    vsync_ = settings.vsync;
    glfwSwapInterval(vsync_ ? 1 : 0);
    fullscreen_ = mode != nullptr;
    if (fullscreen_) {
        // No windowed rectangle exists yet, so a centred one is prepared for SetFullscreen(false)
        // to return to.
        windowedWidth_ = width;
        windowedHeight_ = height;
        windowedX_ = areaX + (areaW - width) / 2;
        windowedY_ = areaY + (areaH - height) / 2;
    } else if (areaW > 0 && areaH > 0) {
        // A window larger than the work area would get a negative offset; the limit of 0 keeps its
        // top left corner inside.
        glfwSetWindowPos(window_, areaX + std::max(0, (areaW - width) / 2), areaY + std::max(0, (areaH - height) / 2));
    }

    glfwSetMouseButtonCallback(window_, WindowCallbacks::MouseButton);
    glfwSetCursorPosCallback(window_, WindowCallbacks::CursorMoved);
    glfwSetKeyCallback(window_, WindowCallbacks::KeyChanged);
    glfwSetWindowFocusCallback(window_, WindowCallbacks::Focus);
    glfwSetWindowIconifyCallback(window_, WindowCallbacks::Iconify);
    glfwSetWindowCloseCallback(window_, WindowCallbacks::CloseRequested);
    glfwSetFramebufferSizeCallback(window_, WindowCallbacks::FramebufferResized);
    glfwSetWindowSizeCallback(window_, WindowCallbacks::WindowResized);

    // The callbacks report only later changes, so the starting sizes and focus are read directly.
    RefreshSizes();
    focused_ = glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE;
    iconified_ = false;
    // Event times and Time() count from this moment.
    openTime_ = glfwGetTime();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info("window: " + std::to_string(framebufferWidth_) + "x" + std::to_string(framebufferHeight_) +
              " pixels, " + (version ? version : "unknown GL version"));
    return true;
}

// Can be called again without effect. The GL context goes with the window, so objects that delete
// GL names must be destroyed before this.
void DesktopWindow::Close() {
    if (!window_) return;
    glfwDestroyWindow(window_);
    window_ = nullptr;
    events_.clear();
    // Keys held at closing would otherwise still count as down after the next Open, and their
    // first press would be dropped as known.
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    if (--gOpenWindows == 0) glfwTerminate();
}

// The time stamp is taken when the callback runs, which is during the poll, not when the user
// acted.
void DesktopWindow::Push(WindowEvent event) {
    event.time = Time();
    events_.push_back(event);
}

// Makes up the missing release events, buttons first and at the last known cursor position. The
// flags are cleared too, so a key still held is not reported again until its next press.
void DesktopWindow::ReleaseEverything() {
    for (int b = 0; b < kMouseButtons; ++b) {
        if (!mouseDown_[b]) continue;
        mouseDown_[b] = false;
        WindowEvent e;
        e.type = WindowEvent::Type::MouseUp;
        e.position = mouse_;
        e.button = b;
        Push(e);
    }
    for (int k = 0; k < int(Key::Count); ++k) {
        if (!keysDown_[k]) continue;
        keysDown_[k] = false;
        WindowEvent e;
        e.type = WindowEvent::Type::KeyUp;
        e.key = Key(k);
        Push(e);
    }
}

void DesktopWindow::RefreshSizes() {
    if (!window_) return;
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    glfwGetWindowSize(window_, &windowWidth_, &windowHeight_);
}

void DesktopWindow::PollEvents() {
    events_.clear();
    if (window_) glfwPollEvents();
}

void DesktopWindow::WaitEvents(double timeoutSeconds) {
    events_.clear();
    // Returns as soon as an event arrives or the time is up. GLFW rejects a negative timeout, so
    // it is raised to 0; without a window there is no wait at all.
    if (window_) glfwWaitEventsTimeout(std::max(0.0, timeoutSeconds));
}

void DesktopWindow::SwapBuffers() {
    if (window_) glfwSwapBuffers(window_);
}

// A missing window counts as closing, so a loop that tests this ends after a failed Open as well.
bool DesktopWindow::ShouldClose() const { return !window_ || glfwWindowShouldClose(window_); }

void DesktopWindow::SetShouldClose(bool close) {
    if (window_) glfwSetWindowShouldClose(window_, close ? GLFW_TRUE : GLFW_FALSE);
}

double DesktopWindow::Time() const { return window_ ? glfwGetTime() - openTime_ : 0.0; }

Vec2 DesktopWindow::ContentScale() const {
    float x = 1, y = 1;
    if (window_) glfwGetWindowContentScale(window_, &x, &y);
    return {x, y};
}

void DesktopWindow::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    if (fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // Without a usable monitor the window stays as it is, and fullscreen_ still tells the
        // truth.
        if (!mode) return;
        // Saved before the switch, since afterwards GLFW would report the fullscreen rectangle.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        // The rectangle comes from the last switch to fullscreen, or from Open if the window
        // started that way.
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, std::max(1, windowedWidth_),
                             std::max(1, windowedHeight_), GLFW_DONT_CARE);
    }
    fullscreen_ = fullscreen;
    glfwSwapInterval(vsync_ ? 1 : 0);  // some systems drop the swap interval with the mode change
    // Brings the cached sizes up to date at once, so callers need not wait for the resize
    // callbacks.
    RefreshSizes();
}

void DesktopWindow::SetTitle(const std::string& title) {
    if (window_) glfwSetWindowTitle(window_, title.c_str());
}

}  // namespace engine
