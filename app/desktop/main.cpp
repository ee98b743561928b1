// vantorro: the desktop game. A portrait window; the mouse is the finger, the arrows and WASD push the
// steering and the stick, Space taps, Escape quits, F3 shows the developer overlay.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/common/Args.h"
#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "app/desktop/DevOverlay.h"
#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/glfw/Window.h"
#include "platform/backend/null/NullAudioDevice.h"
#include "platform/backend/openal/OpenAlDevice.h"
#include "platform/input/InputQueue.h"
#include "platform/graphics/PngWriter.h"
#include "platform/graphics/SharedMeshes.h"
#include "platform/rendering/RenderGather.h"
#include "platform/ui/Joystick.h"

namespace {
using app::ParseDouble;
using app::ParseLong;

const char* kUsage =
    "usage: vantorro [options]\n"
    "  --windowed WxH     window size (default 540x960)\n"
    "  --fullscreen       borderless full screen\n"
    "  --data-dir DIR     where saves are kept (default $XDG_DATA_HOME/vantorro or ~/.local/share/vantorro)\n"
    "  --seed N           seed of the random generator (default: from the clock)\n"
    "  --mute             no sound\n"
    "  --frames N         quit after N frames\n"
    "  --screenshot FILE  write a PNG of the last frame and quit (after --frames, default 120)\n"
    "  --fps              print frame-time statistics at exit\n"
    "  --autoplay         tap to start, then steer from side to side by itself\n"
    "  --scene N          start in scene N (0 the game, 1 the engine showcase)\n"
    "  --help             this text\n"
    "keys: mouse = finger, arrows/WASD = steer, Space = tap, Escape = quit, F3 = developer overlay\n";

struct Options {
    int width = 540, height = 960;
    bool fullscreen = false;
    std::string dataDir;
    bool seeded = false;
    unsigned long long seed = 0;
    bool mute = false;
    long frames = -1;
    std::string screenshot;
    bool fps = false;
    bool autoplay = false;
    long scene = 0;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantorro: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long a = 0, b = 0;
    if (!ParseLong(text.substr(0, x).c_str(), a) || !ParseLong(text.substr(x + 1).c_str(), b)) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = int(a);
    h = int(b);
    return true;
}

int ParseOptions(int argc, char** argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--fullscreen") {
            opt.fullscreen = true;
        } else if (a == "--mute") {
            opt.mute = true;
        } else if (a == "--fps") {
            opt.fps = true;
        } else if (a == "--autoplay") {
            opt.autoplay = true;
        } else if (a == "--scene") {
            if (!value || !ParseLong(value, opt.scene) || opt.scene < 0 || opt.scene > 1) return Fail("--scene needs 0 or 1");
            ++i;
        } else if (a == "--windowed") {
            if (!value || !ParseSize(value, opt.width, opt.height)) return Fail("--windowed needs a size like 540x960");
            ++i;
        } else if (a == "--data-dir") {
            if (!value || !*value) return Fail("--data-dir needs a directory");
            opt.dataDir = value;
            ++i;
        } else if (a == "--seed") {
            long s = 0;
            if (!value || !ParseLong(value, s) || s < 0) return Fail("--seed needs a whole number of 0 or more");
            opt.seeded = true;
            opt.seed = static_cast<unsigned long long>(s);
            ++i;
        } else if (a == "--frames") {
            if (!value || !ParseLong(value, opt.frames) || opt.frames < 1) return Fail("--frames needs a whole number of 1 or more");
            ++i;
        } else if (a == "--screenshot") {
            if (!value || !*value) return Fail("--screenshot needs a file name");
            opt.screenshot = value;
            ++i;
        } else {
            return Fail("unknown option '" + a + "'");
        }
    }
    if (!opt.screenshot.empty() && opt.frames < 0) opt.frames = 120;
    return -1;
}

engine::KeyCode ToKeyCode(engine::Key key) {
    using engine::Key;
    using engine::KeyCode;
    switch (key) {
        case Key::Left: return KeyCode::LeftArrow;
        case Key::Right: return KeyCode::RightArrow;
        case Key::Up: return KeyCode::UpArrow;
        case Key::Down: return KeyCode::DownArrow;
        case Key::A: return KeyCode::A;
        case Key::D: return KeyCode::D;
        case Key::W: return KeyCode::W;
        case Key::S: return KeyCode::S;
        case Key::Space: return KeyCode::Space;
        case Key::Escape: return KeyCode::Escape;
        default: return KeyCode::None;
    }
}

float Percentile(std::vector<float> v, float p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = size_t(std::clamp(p, 0.0f, 1.0f) * float(v.size() - 1) + 0.5f);
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (int rc = ParseOptions(argc, argv, opt); rc >= 0) return rc;

    using namespace engine;
    DesktopWindow window;
    WindowSettings settings;
    settings.width = opt.width;
    settings.height = opt.height;
    settings.fullscreen = opt.fullscreen;
    settings.fitToScreen = opt.screenshot.empty();  // screenshots keep the asked-for size
    if (!window.Open(settings)) {
        std::fprintf(stderr, "vantorro: cannot open a window (%s); try vantorro-sim for a headless run\n",
                     window.LastError().c_str());
        return 1;
    }

    GlesRenderer renderer;
    if (!renderer.Init(SharedMeshes())) {
        std::fprintf(stderr, "vantorro: the GLES 3.0 renderer could not start\n");
        return 1;
    }
    std::unique_ptr<AudioDevice> audio = opt.mute ? std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>())
                                                  : CreateOpenAlDevice();

    app::GameLoop game;
    app::GameOptions gameOptions;
    gameOptions.dataDir = opt.dataDir;
    gameOptions.seeded = opt.seeded;
    gameOptions.seed = opt.seed;
    gameOptions.quietLog = false;
    gameOptions.scene = int(opt.scene);
    game.SetScreenSize(window.FramebufferWidth(), window.FramebufferHeight());
    game.Start(gameOptions, &renderer, std::move(audio));

    app::DevOverlay overlay;
    app::Autoplay autoplay;
    RenderGather::AddContributor([&overlay](RenderFrame& frame) { overlay.Draw(frame); });

    std::vector<float> frameTimes;
    std::vector<int> drawCalls;
    double last = window.Time();
    long frame = 0;
    bool focused = true, iconified = false;
    while (!window.ShouldClose()) {
        if (iconified) window.WaitEvents(0.25);
        else window.PollEvents();
        for (const WindowEvent& e : window.Events()) {
            switch (e.type) {
                case WindowEvent::Type::MouseDown:
                    if (e.button == 0) InputQueue::PointerDown(InputQueue::kMousePointerId, e.position);
                    break;
                case WindowEvent::Type::MouseUp:
                    if (e.button == 0) InputQueue::PointerUp(InputQueue::kMousePointerId, e.position);
                    break;
                case WindowEvent::Type::MouseMove:
                    if (window.IsMouseDown(0)) InputQueue::PointerMove(InputQueue::kMousePointerId, e.position);
                    else InputQueue::Hover(e.position);
                    break;
                case WindowEvent::Type::KeyDown:
                    if (e.key == Key::F3) overlay.Toggle();
                    else if (e.key == Key::Escape) window.SetShouldClose(true);
                    else if (e.key == Key::Space) {
                        // A tap in the middle of the screen.
                        Vec2 centre(float(window.FramebufferWidth()) * 0.5f, float(window.FramebufferHeight()) * 0.5f);
                        InputQueue::PointerDown(7, centre);
                        InputQueue::PointerUp(7, centre);
                    }
                    if (KeyCode k = ToKeyCode(e.key); k != KeyCode::None) InputQueue::KeyDown(k);
                    break;
                case WindowEvent::Type::KeyUp:
                    if (KeyCode k = ToKeyCode(e.key); k != KeyCode::None) InputQueue::KeyUp(k);
                    break;
                case WindowEvent::Type::FocusLost: focused = false; break;
                case WindowEvent::Type::FocusGained: focused = true; break;
                case WindowEvent::Type::Iconified: iconified = true; break;
                case WindowEvent::Type::Restored: iconified = false; break;
                case WindowEvent::Type::FramebufferResized: game.SetScreenSize(e.width, e.height); break;
                case WindowEvent::Type::CloseRequested: break;
            }
        }
        // The keys push the on-screen stick as a finger would.
        float h = float(window.IsKeyDown(Key::Right) || window.IsKeyDown(Key::D)) -
                  float(window.IsKeyDown(Key::Left) || window.IsKeyDown(Key::A));
        float v = float(window.IsKeyDown(Key::Up) || window.IsKeyDown(Key::W)) -
                  float(window.IsKeyDown(Key::Down) || window.IsKeyDown(Key::S));
        Joystick::SetKeyAxis({h, v});

        double now = window.Time();
        float dt = float(now - last);  // the whole last frame: update, drawing and the buffer swap
        last = now;
        if (frame > 0 && !game.paused()) frameTimes.push_back(dt * 1000.0f);
        // Screenshots and frame counts step at a steady 60 a second, so that they show the same moment.
        float step = opt.frames > 0 ? 1.0f / 60.0f : dt;

        bool pause = (!focused || iconified) && opt.frames < 0;
        game.SetPaused(pause);
        if (pause) {
            renderer.Draw(RenderGather::lastFrame());  // keep the window's picture while the game waits
        } else {
            if (opt.autoplay) autoplay.Drive(frame);
            game.Frame(step);
            drawCalls.push_back(renderer.Stats().drawCalls);
            overlay.RecordFrame(frameTimes.empty() ? 0 : frameTimes.back(), drawCalls.back());
        }
        ++frame;
        if (opt.frames > 0 && frame >= opt.frames) {
            if (!opt.screenshot.empty()) {
                std::vector<uint8_t> rgba;
                int w = window.FramebufferWidth(), hgt = window.FramebufferHeight();
                if (!renderer.ReadPixels(0, 0, w, hgt, rgba) || !WritePng(opt.screenshot, w, hgt, rgba)) {
                    std::fprintf(stderr, "vantorro: could not write the screenshot %s\n", opt.screenshot.c_str());
                    game.Shutdown();
                    return 1;
                }
                std::printf("vantorro: wrote %s (%dx%d)\n", opt.screenshot.c_str(), w, hgt);
            }
            window.SetShouldClose(true);
        }
        window.SwapBuffers();
    }

    if (opt.fps && !frameTimes.empty()) {
        float median = Percentile(frameTimes, 0.5f), p99 = Percentile(frameTimes, 0.99f);
        double calls = 0;
        for (int c : drawCalls) calls += c;
        std::printf("vantorro: %zu frames, median %.2f ms, p99 %.2f ms, %.1f draw calls a frame\n", frameTimes.size(),
                    double(median), double(p99), calls / double(drawCalls.size()));
    }
    game.Shutdown();
    return 0;
}
