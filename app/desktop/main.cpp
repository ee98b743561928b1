// vantorro: the desktop game. A portrait window; the mouse is the finger, the arrows and WASD push the
// steering and the stick, Space taps, Escape quits, F3 shows the developer overlay.
#include <GLES3/gl3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/Args.h"
#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "app/desktop/DevOverlay.h"
#include "game/GameManager.h"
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
// Goes to stdout for --help and to stderr after a mistake. The ranges and defaults are typed in by
// hand, so a change in Options or ParseOptions needs the same change here.
const char* kUsage =
    "usage: vantorro [options]\n"
    "  --windowed WxH     window size (default 540x960; each side 64 to 4096, and no more than the\n"
    "                     display and the renderer take)\n"
    "  --fullscreen       borderless full screen\n"
    "  --data-dir DIR     where saves are kept (default $XDG_DATA_HOME/vantorro or ~/.local/share/vantorro;\n"
    "                     with --autoplay, a scratch folder removed at exit)\n"
    "  --seed N           seed of the random generator (default: from the clock)\n"
    "  --mute             no sound\n"
    "  --frames N         quit after N frames (1 to 10000000)\n"
    "  --screenshot FILE  write a PNG of the last frame and quit (after --frames, default 120)\n"
    "  --fps              print frame-time statistics at exit\n"
    "  --autoplay         play by itself: Start, the base, the ride, the duel and the end screens' buttons\n"
    "  --watch-ads        with --autoplay, take the win screen's bonus through the rewarded ad\n"
    "  --scene N          start in scene N (0 the game, 1 the engine showcase)\n"
    "  --level N          the stored level before the scene loads (1 to 1000000)\n"
    "  --help             this text\n"
    "keys: mouse = finger, arrows/WASD = steer, Space = tap, Escape = quit, F3 = developer overlay\n";

struct Options {
    int width = 540, height = 960;
    bool fullscreen = false;
    std::string dataDir;
    bool seeded = false;
    unsigned long long seed = 0;
    bool mute = false;
    // -1 sets no limit. A limit also changes how the loop runs: fixed time steps, and no pause
    // when the window loses focus.
    long frames = -1;
    std::string screenshot;
    bool fps = false;
    bool autoplay = false;
    bool watchAds = false;
    long scene = 0;
    long level = 0;  // 0: as stored
};

// Returns the exit code for a bad command line, so that a caller can report and return in one
// statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vantorro: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Beyond this the window alone costs gigabytes and a screenshot minutes; no display needs more.
constexpr long kLargestWindowSide = 4096;

// Returns -1 to carry on, or else the code to exit with: 0 after --help, 2 after a mistake.
// Arguments are taken in order and the first of these ends the parse, so what follows it is not
// looked at.
int ParseOptions(int argc, char** argv, Options& opt) {
    app::Args args(argc, argv);
    while (args.Next()) {
        // Plain switches leave this true. The options with a value set it from their reader, and
        // one test after the chain reports the reader's error for them all.
        bool ok = true;
        if (args.Is("--help") || args.Is("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (args.Is("--fullscreen")) {
            opt.fullscreen = true;
        } else if (args.Is("--mute")) {
            opt.mute = true;
        } else if (args.Is("--fps")) {
            opt.fps = true;
        } else if (args.Is("--autoplay")) {
            opt.autoplay = true;
        } else if (args.Is("--watch-ads")) {
            opt.watchAds = true;
        } else if (args.Is("--scene")) {
            ok = args.Long(opt.scene, 0, 1);
        } else if (args.Is("--level")) {
            ok = args.Long(opt.level, 1, GameManager::kLastLevel);
        } else if (args.Is("--windowed")) {
            ok = args.Size(opt.width, opt.height, 64, kLargestWindowSide);
        } else if (args.Is("--data-dir")) {
            ok = args.Text(opt.dataDir, "a directory");
        } else if (args.Is("--seed")) {
            // Read as a signed long, so seeds run from 0 to LONG_MAX. Since 0 is a valid seed, the
            // separate seeded flag tells it from no seed.
            long s = 0;
            ok = args.Long(s, 0, LONG_MAX);
            opt.seeded = true;
            opt.seed = static_cast<unsigned long long>(s);
        } else if (args.Is("--frames")) {
            ok = args.Long(opt.frames, 1, app::kMaxFrames);
        } else if (args.Is("--screenshot")) {
            ok = args.Text(opt.screenshot, "a file name");
        } else {
            return Fail("unknown option '" + args.flag() + "'");
        }
        if (!ok) return Fail(args.error());
    }
    // Waits until all options are read, so --frames may stand before or after --screenshot. Alone,
    // --screenshot takes frame 120; with --frames 30 it takes frame 30.
    if (!opt.screenshot.empty() && opt.frames < 0) opt.frames = 120;
    return -1;
}

// The largest drawing surface the renderer takes: its render-buffer and viewport limits.
void RendererLimit(int& width, int& height) {
    // The queries need a current GL context, so this can run just after the window and the
    // renderer are up. The viewport query writes two values, width and height. With a render
    // buffer limit of 8192 and a viewport of 16384x16384, the answer is 8192x8192.
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    width = std::min(renderbuffer, viewport[0]);
    height = std::min(renderbuffer, viewport[1]);
}

// Lists the keys the game is told about. The others become None, which the event loop drops;
// presses and releases go through the same table, so the two agree on which keys count.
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

// Takes its own copy to sort, so the caller's times keep their order.
float Percentile(std::vector<float> v, float p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: adding 0.5 before the cut to a whole number rounds. Five values at 0.5 give
    // 2.5 and so index 2, the middle one; four values give index 2, the upper of the middle pair.
    // The clamp on p keeps the index inside the list.
    size_t i = size_t(std::clamp(p, 0.0f, 1.0f) * float(v.size() - 1) + 0.5f);
    return v[i];
}

}  // namespace

// Opens the window first, as the renderer needs its GL context, then starts the game and loops
// until the window should close. Locals are destroyed in reverse order, so the renderer goes while
// the window still exists. Exit codes are 0 for a normal end, 1 when something could not be
// started or written, and 2 for a request that cannot be met.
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
    // The window already fits the display (unless a screenshot keeps its asked-for size); the renderer
    // has its own limit, and a screenshot larger than it would come out wrong.
    int largestWidth = 0, largestHeight = 0;
    RendererLimit(largestWidth, largestHeight);
    if (window.FramebufferWidth() > largestWidth || window.FramebufferHeight() > largestHeight) {
        std::fprintf(stderr,
                     "vantorro: a %dx%d window is more than the renderer can draw (at most %dx%d); ask for less "
                     "with --windowed\n",
                     window.FramebufferWidth(), window.FramebufferHeight(), largestWidth, largestHeight);
        return 2;
    }
    // The null device is wrapped as the base type so that both arms of the conditional can agree
    // on one type.
    std::unique_ptr<AudioDevice> audio = opt.mute ? std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>())
                                                  : CreateOpenAlDevice();

    app::GameLoop game;
    app::GameOptions gameOptions;
    gameOptions.dataDir = opt.dataDir;
    // The cast loses nothing, as ParseOptions has already held the level to the game's last one.
    gameOptions.level = int(opt.level);
    // An autoplayed run is a demo: it must not advance or reset the player's own level and wallet.
    gameOptions.scratchData = opt.autoplay;
    gameOptions.seeded = opt.seeded;
    gameOptions.seed = opt.seed;
    gameOptions.quietLog = false;
    gameOptions.scene = int(opt.scene);
    // Set before Start, so that the scene loads with the real size in place.
    game.SetScreenSize(window.FramebufferWidth(), window.FramebufferHeight());
    // Start fails for one reason, a scratch folder that could not be made, which is why the
    // message can be so definite.
    if (!game.Start(gameOptions, &renderer, std::move(audio))) {
        std::fprintf(stderr,
                     "vantorro: cannot make a scratch folder for the autoplayed run; give one with --data-dir\n");
        return 1;
    }

    app::DevOverlay overlay;
    app::Autoplay autoplay;
    autoplay.watchAds = opt.watchAds;
    // Holds a reference to overlay, which therefore has to stay alive for as long as frames are
    // gathered. Added after Start, which registers the game's own UI.
    RenderGather::AddContributor([&overlay](RenderFrame& frame) { overlay.Draw(frame); });

    std::vector<float> frameTimes;
    std::vector<int> drawCalls;
    // Read after the scene has loaded, so the loading time does not end up in the first step.
    double last = window.Time();
    long frame = 0;
    bool focused = true, iconified = false;
    while (!window.ShouldClose()) {
        // A minimised window waits for events instead of polling, so that the loop does not spin
        // with nothing to show.
        if (iconified) window.WaitEvents(0.25);
        else window.PollEvents();
        for (const WindowEvent& e : window.Events()) {
            switch (e.type) {
                case WindowEvent::Type::MouseDown:
                    // Button 0 alone acts as the finger, for the press and the release alike;
                    // otherwise releasing another button would lift it in mid-drag.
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
                        // Press and release share one pointer id and are queued together, so the
                        // tap is complete at once, however long Space is held.
                        InputQueue::PointerDown(7, centre);
                        InputQueue::PointerUp(7, centre);
                    }
                    // Runs after the special cases as well: Space and Escape also reach the game
                    // as keys, while F3 maps to None and goes no further.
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
        // Either key of a direction counts as one push, and opposite directions cancel: Up with W
        // gives 1, Up with S gives 0.
        float v = float(window.IsKeyDown(Key::Up) || window.IsKeyDown(Key::W)) -
                  float(window.IsKeyDown(Key::Down) || window.IsKeyDown(Key::S));
        // Set on each turn, also with zeros, so that the stick is let go when the keys are.
        Joystick::SetKeyAxis({h, v});

        double now = window.Time();
        float dt = float(now - last);  // the whole last frame: update, drawing and the buffer swap
        last = now;
        // The first turn has no whole frame behind it. paused() still tells of the turn before,
        // since SetPaused comes further down, so the time of a paused turn is left out of the
        // statistics.
        if (frame > 0 && !game.paused()) frameTimes.push_back(dt * 1000.0f);
        // Screenshots and frame counts step at a steady 60 a second, so that they show the same moment.
        float step = opt.frames > 0 ? 1.0f / 60.0f : dt;

        // Losing focus or being minimised is enough to pause. A run with a frame limit never
        // pauses, so it reaches its end in the background too.
        bool pause = (!focused || iconified) && opt.frames < 0;
        game.SetPaused(pause);
        if (pause) {
            renderer.Draw(RenderGather::lastFrame());  // keep the window's picture while the game waits
        } else {
            // Comes before Frame, so that what it does is there for this turn's tick.
            if (opt.autoplay) autoplay.Drive();
            game.Frame(step);
            drawCalls.push_back(renderer.Stats().drawCalls);
            // This frame's time is not known until after the swap, so the overlay gets the time of
            // an earlier frame beside the draw calls of this one, and 0 while there is none.
            overlay.RecordFrame(frameTimes.empty() ? 0 : frameTimes.back(), drawCalls.back());
        }
        ++frame;
        if (opt.frames > 0 && frame >= opt.frames) {
            if (!opt.screenshot.empty()) {
                std::vector<uint8_t> rgba;
                int w = window.FramebufferWidth(), hgt = window.FramebufferHeight();
                // Read before SwapBuffers, as the back buffer's contents are undefined once it has
                // been swapped.
                if (!renderer.ReadPixels(0, 0, w, hgt, rgba) || !WritePng(opt.screenshot, w, hgt, rgba)) {
                    std::fprintf(stderr, "vantorro: could not write the screenshot %s\n", opt.screenshot.c_str());
                    // Needed on this way out too, to save the preferences and remove a scratch
                    // folder.
                    game.Shutdown();
                    return 1;
                }
                std::printf("vantorro: wrote %s (%dx%d)\n", opt.screenshot.c_str(), w, hgt);
            }
            // The loop tests this at the top, so the last frame is still swapped to the screen.
            window.SetShouldClose(true);
        }
        window.SwapBuffers();
    }

    // With --frames 1 there are no times at all, hence the test. A time is recorded just after a
    // turn that ran a frame, so when there are times drawCalls has entries too and the average
    // below never divides by zero.
    if (opt.fps && !frameTimes.empty()) {
        float median = Percentile(frameTimes, 0.5f), p99 = Percentile(frameTimes, 0.99f);
        // Averaged over its own count, as the two lists differ in length: --frames 10 gives 9
        // times and 10 draw counts.
        double calls = 0;
        for (int c : drawCalls) calls += c;
        std::printf("vantorro: %zu frames, median %.2f ms, p99 %.2f ms, %.1f draw calls a frame\n", frameTimes.size(),
                    double(median), double(p99), calls / double(drawCalls.size()));
    }
    // Called while the window, renderer and overlay still exist, so the components' destroy steps
    // run before those go.
    game.Shutdown();
    return 0;
}
