// vantorro-window-check: a manual check of the desktop window, run by hand (see CMakeLists.txt).
// Opens the window, clears it to a known colour, reads the centre pixel back, pumps events for a few frames
// and closes. Exit 0 when everything matched; prints what it saw either way.
//   --expect-no-display   succeed only when Open() fails cleanly (run with DISPLAY unset)
//   --seconds N           keep the window up for N seconds (to try the mouse and keys by hand)
//   --no-fit              keep the full 540×960 size even on a smaller screen
//   --toggle-fullscreen   switch to fullscreen half way through and back at the end
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <GLES3/gl3.h>

#include "platform/Log.h"
#include "platform/backend/glfw/Window.h"

using engine::DesktopWindow;
using engine::WindowEvent;

namespace {

// The switch has no default, so a compiler with enum warnings on can point out a new event type
// that has no name here. The final return covers a value outside the enum.
const char* EventName(WindowEvent::Type type) {
    switch (type) {
        case WindowEvent::Type::MouseDown: return "mouse down";
        case WindowEvent::Type::MouseUp: return "mouse up";
        case WindowEvent::Type::MouseMove: return "mouse move";
        case WindowEvent::Type::KeyDown: return "key down";
        case WindowEvent::Type::KeyUp: return "key up";
        case WindowEvent::Type::FocusLost: return "focus lost";
        case WindowEvent::Type::FocusGained: return "focus gained";
        case WindowEvent::Type::Iconified: return "iconified";
        case WindowEvent::Type::Restored: return "restored";
        case WindowEvent::Type::CloseRequested: return "close requested";
        case WindowEvent::Type::FramebufferResized: return "framebuffer resized";
    }
    return "?";
}

// An absolute tolerance is enough here: the largest value compared is 1920, where neighbouring
// floats are about 0.0001 apart, well inside 0.001.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

}  // namespace

int main(int argc, char** argv) {
    bool expectNoDisplay = false, toggleFullscreen = false;
    engine::WindowSettings settings;
    double seconds = 0.2;
    // An option that is unknown, or --seconds as the last argument with no number after it, falls
    // through to the usage text and exit code 2, which keeps a bad command line apart from a
    // failed check (1).
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--expect-no-display") == 0) {
            expectNoDisplay = true;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            // atof gives 0 for text that is not a number; the main loop still draws its minimum of
            // three frames then.
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--no-fit") == 0) {
            settings.fitToScreen = false;
        } else if (std::strcmp(argv[i], "--toggle-fullscreen") == 0) {
            toggleFullscreen = true;
        } else {
            std::fprintf(stderr, "usage: vantorro-window-check [--expect-no-display] [--seconds N] [--no-fit] "
                                 "[--toggle-fullscreen]\n");
            return 2;
        }
    }

    // The cursor conversion: a 540×960 window on a 2× framebuffer, origin moved to the bottom left.
    bool ok = true;
    // The window's top-left corner is the framebuffer's top-left, which with y up is (0, 1920);
    // the opposite corner below must land on (1080, 0).
    engine::Vec2 p = DesktopWindow::ToFramebufferPixels(0, 0, 540, 960, 1080, 1920);
    ok &= Near(p.x, 0) && Near(p.y, 1920);
    p = DesktopWindow::ToFramebufferPixels(540, 960, 540, 960, 1080, 1920);
    ok &= Near(p.x, 1080) && Near(p.y, 0);
    // At a scale of 1 only the flip is left: 960 - 200.25 = 759.75, so fractions of a pixel must
    // survive.
    p = DesktopWindow::ToFramebufferPixels(100.5, 200.25, 540, 960, 540, 960);
    ok &= Near(p.x, 100.5f) && Near(p.y, 759.75f);
    std::printf("cursor conversion: %s\n", ok ? "ok" : "WRONG");

    DesktopWindow window;
    bool opened = window.Open(settings);
    if (expectNoDisplay) {
        std::printf("open without a display: %s (%s)\n", opened ? "OPENED (unexpected)" : "refused",
                    window.LastError().c_str());
        // The conversion result counts in this mode too, and a refusal without an error text is a
        // failure.
        return !opened && !window.LastError().empty() && ok ? 0 : 1;
    }
    if (!opened) {
        std::printf("open failed: %s\n", window.LastError().c_str());
        return 1;
    }
    engine::Vec2 scale = window.ContentScale();
    std::printf("window %dx%d, framebuffer %dx%d, content scale %.2f x %.2f\n", window.WindowWidth(),
                window.WindowHeight(), window.FramebufferWidth(), window.FramebufferHeight(), scale.x, scale.y);
    std::printf("GL_VERSION %s | GL_RENDERER %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // Bytes, so they compare directly with what glReadPixels returns; the clear divides them by
    // 255, which makes 51 into 0.2 and 153 into 0.6.
    const unsigned char want[3] = {51, 153, 230};
    int frames = 0;
    bool pixelOk = true;
    double start = window.Time();
    // At least three frames are drawn even when the time is already up, unless the window is asked
    // to close, which ends the loop at once.
    while (!window.ShouldClose() && (window.Time() - start < seconds || frames < 3)) {
        if (toggleFullscreen && window.Time() - start > seconds / 2) {
            // Clearing the flag makes the switch happen once; with the default 0.2 seconds it
            // comes after 0.1.
            toggleFullscreen = false;
            window.SetFullscreen(true);
            std::printf("fullscreen: framebuffer %dx%d\n", window.FramebufferWidth(), window.FramebufferHeight());
        }
        window.PollEvents();
        for (const WindowEvent& e : window.Events())
            std::printf("  %.3fs %s (%.1f, %.1f) button %d key %d size %dx%d\n", e.time, EventName(e.type),
                        e.position.x, e.position.y, e.button, int(e.key), e.width, e.height);
        // Taken afresh each frame, because a resize or the fullscreen switch changes the
        // framebuffer's size.
        glViewport(0, 0, window.FramebufferWidth(), window.FramebufferHeight());
        glClearColor(want[0] / 255.0f, want[1] / 255.0f, want[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        unsigned char got[4] = {};
        // Read before SwapBuffers, since the back buffer's content is undefined after a swap.
        glReadPixels(window.FramebufferWidth() / 2, window.FramebufferHeight() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, got);
        // One step of difference per channel allows for rounding between float and byte. The bytes
        // are promoted to int before subtracting, so a negative difference does not wrap.
        bool match = std::abs(got[0] - want[0]) <= 1 && std::abs(got[1] - want[1]) <= 1 && std::abs(got[2] - want[2]) <= 1;
        // The first frame is reported as proof of the reading; later ones only when they are
        // wrong, to keep a long run readable.
        if (frames == 0 || !match)
            std::printf("frame %d centre pixel %d %d %d (want %d %d %d): %s\n", frames, got[0], got[1], got[2], want[0],
                        want[1], want[2], match ? "ok" : "WRONG");
        pixelOk &= match;
        window.SwapBuffers();
        ++frames;
    }
    // Also reached when the user closed the window while fullscreen. The extra poll collects the
    // events of the switch back, which no loop pass would print any more.
    if (window.IsFullscreen()) {
        window.SetFullscreen(false);
        window.PollEvents();
        for (const WindowEvent& e : window.Events())
            std::printf("  %.3fs %s size %dx%d\n", e.time, EventName(e.type), e.width, e.height);
        std::printf("windowed again: framebuffer %dx%d\n", window.FramebufferWidth(), window.FramebufferHeight());
    }
    // Both the clock and glGetError are read before Close, as glGetError needs a current context.
    std::printf("%d frames in %.2fs, glGetError %d\n", frames, window.Time() - start, int(glGetError()));
    window.Close();
    std::printf("closed; %s\n", ok && pixelOk ? "all checks passed" : "SOME CHECKS FAILED");
    return ok && pixelOk ? 0 : 1;
}
