// The web build: the game on a page's canvas, played by touch (or mouse and keys on a desktop browser).
// The page shell (web/index.html) loads this program behind a loading bar. The program starts up in short
// browser tasks (graphics, the font, the icons and the scene a slice at a time), so that the page stays
// responsive and the bar moves; then the game runs and takes input at once. The game starts on a silent
// sound device; the player's first touch, click or key opens the real output (browsers allow sound only
// inside a gesture, and opening it is a long moment better spent there than at start-up) and reaches the
// game, so one tap on a button presses it. A hidden page pauses and mutes the game; a lost graphics context
// reloads the page (progress lives in localStorage, so nothing is lost).
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include "app/common/GameLoop.h"
#include "game/LevelManager.h"
#if VANTORRO_WEB_AUTOPLAY
#include "app/common/Autoplay.h"
#include "gang/PlayerController.h"
#endif
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/SceneLoaded.h"
#include "platform/audio/Audio.h"
#include "platform/audio/HandoverAudioDevice.h"
#include "platform/backend/gles/GlesProgram.h"
#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/openal/OpenAlDevice.h"
#include "platform/backend/web/BrowserStorage.h"
#include "platform/backend/web/LocalStorageBackend.h"
#include "platform/backend/web/WebCanvas.h"
#include "platform/backend/web/WebInput.h"
#include "platform/backend/web/WebPage.h"
#include "platform/backend/web/WebServices.h"
#include "platform/input/Input.h"
#include "platform/input/InputQueue.h"
#include "platform/graphics/SharedMeshes.h"
#include "platform/graphics/font/Font.h"
#include "platform/graphics/icons/IconAtlas.h"
#include "platform/rendering/RenderGather.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDispatcher.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShineEffect.h"
#include "scene/GameScene.h"
#include "ui/UI_Manager.h"
#include "scene/art/SoundArt.h"

namespace {

using namespace engine;

constexpr const char* kPreferencesKey = "vantorro.preferences";
constexpr const char* kSaveKitKey = "vantorro.savekit";
constexpr int kSpaceTapPointer = 7;         // Space taps the middle of the screen, as on desktop

// What the browser test reads through Module.vantorroStats().
struct Stats {
    long frames = 0;           // game frames run
    long loopCalls = 0;        // times the browser called the main loop, whether or not a game frame ran
    int lastTouchCount = 0;    // touches in the last frame that had any
    Vec2 lastTouch{0, 0};      // pixels, bottom-left origin: the first touch of that frame
    bool lastTouchOnUi = false;  // the last finger to land came down on a UI element that takes touches
    // The first frame to run after the page's first pointer went down, and the first frame that saw a
    // touch (0 until then): the same number when the game answers a tap in the next frame.
    long firstPointerFrame = 0;
    long firstTouchFrame = 0;
    long sceneLoads = 0;  // counted with the test hooks on (a test waits for the scene it asked for)
};

// Counts the scene loads for the browser test.
struct SceneLoadCounter : EventListener<SceneLoaded> {
    long* count = nullptr;
    void OnEvent(const SceneLoaded&) override { ++*count; }
};

// How a button was last drawn, and since which frame it has looked that way: the browser test measures a
// button's pixels only once a frame with the look it expects is on the screen.
struct ButtonLook {
    Ref<Button> button;
    bool pressed = false;
    Color tint{0, 0, 0, 0};
    Vec2 centre{0, 0}, size{0, 0};
    float rotation = 0;
    float shine = -1;  // where a shine sweeping across it is, -1 between sweeps
    long since = 0;

    bool SameLook(const ButtonLook& o) const {
        return pressed == o.pressed && tint == o.tint && centre == o.centre && size == o.size &&
               rotation == o.rotation && shine == o.shine;
    }
};

// The start-up, a step per browser task; the page's bar shows how many are done. The shaders start
// compiling first, and the graphics are built after the font and the icons, so that the browser compiles
// while those are made. The icons and the scene come a slice at a time, and the last three steps work behind
// the loading screen (the scene drawn as built, its first frame run, no time long, and what that frame
// shows drawn), so that the first frame the player sees finds every mesh uploaded, every program used and
// every start step run. The game's sounds come after the first frame, a slice a display frame (nothing is
// heard before the player's first touch).
enum class Boot { Context, Canvas, Shaders, Font, Icons, Graphics, Systems, Scene, Models, Warm, Start, Menu, Running };
constexpr int kBootSteps = int(Boot::Running);
constexpr const char* kBootNames[] = {"context", "canvas", "shaders", "font",  "icons", "graphics", "systems",
                                      "scene",   "models", "warm",    "start", "menu"};
constexpr long kMeasuredFrames = 3;  // the first game frames measured on the page's time line
// How long one browser task of a sliced step runs before it yields: on a phone four times slower than a
// desktop, each task still ends well before the 50 ms after which a page counts as not answering.
constexpr double kSliceMs = 4;
// A display frame passes without a game frame while the browser's graphics process is still drawing the
// frame before the last one (so that the page never waits on a queue of frames, yet the graphics process
// always has the last one to draw: a device that draws slower than the display still shows every frame it
// can), but never more than this many in a row, and never when a touch, click or key came since the last
// game frame (the game answers it in the next display frame).
constexpr int kMaxFramesWaitedOnDrawing = 3;
// How long the start-up waits at most for the graphics process to take in the shaders, should their fence
// never answer, and how often it asks meanwhile (a display frame would be later than need be).
constexpr double kMaxShaderFenceWaitMs = 2000;
constexpr int kShaderFenceAskEveryMs = 2;

// Calls `step` until it says it is done or `sliceMs` of this task have gone (at least once); true once done.
template <typename Step>
bool RunSlice(Step step, double sliceMs = kSliceMs) {
    const double start = emscripten_get_now();
    do {
        if (step()) return true;
    } while (emscripten_get_now() - start < sliceMs);
    return false;
}

// A start-up step made of a list of pieces, run in order a slice of a task at a time.
struct SlicedSteps {
    std::vector<std::function<void()>> pieces;
    size_t run = 0;  // pieces run so far

    // Runs pieces for this task's slice (0: one piece); true once every piece has run (the list is then let go).
    bool Continue(double sliceMs = kSliceMs) {
        const bool done = RunSlice([this] {
            if (run < pieces.size()) pieces[run++]();
            return run >= pieces.size();
        }, sliceMs);
        if (done) pieces.clear();
        return done;
    }
};

struct WebGame {
    Boot boot = Boot::Context;
    GlesRenderer renderer;
    app::GameLoop game;
    WebCanvas canvas;
    WebInput input;
    Stats stats;
    std::vector<ButtonLook> buttonLooks;  // kept only with the test hooks on
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    double lastFrameMs = 0;
    GLsync drawn = nullptr;        // signalled once the graphics process has drawn the last game frame
    GLsync drawnBefore = nullptr;  // and the one before it
    int framesWaited = 0;    // display frames in a row that passed while it was still drawing
    GLsync compiled = nullptr;  // at start-up: signalled once the graphics process has taken in the shaders
    double compiledAskedMs = 0;  // when it was set
    long inputSeen = 0;      // the page's input events seen by the last game frame
    SlicedSteps sounds;          // the sounds' rendering steps, after the first frame
    bool soundsQueued = false;   // a task of them is asked for
    bool sceneBegun = false;     // the scene's load is under way (Boot::Scene)
    // The level's templates built once each under a switched-off holder (Boot::Models), so that their
    // models are made and cached before the first layout places them.
    SlicedSteps models;
    Ref<SceneObject> modelsHolder;
    bool soundUnlocked = false;  // the player's first gesture came
    bool hidden = false;
    bool contextLost = false;
    bool stopped = false;  // the start-up failed and the page says why
    bool testHooks = false;  // the page was opened for the browser test (see TestHooksAsked)
#if VANTORRO_WEB_AUTOPLAY
    // The benchmark's build (tools/web-ride-bench.sh) plays itself when opened with ?test=1&autoplay=1.
    app::Autoplay autoplay;
    bool autoplaying = false;
#endif
};

WebGame* gGame = nullptr;  // lives as long as the page

// The browser test opens the page with ?test=1 (web/module-post.js reads it): only then do the hooks that
// change saves or switch scenes answer, and the buttons' looks are tracked. Checked once, at start-up.
EM_JS(int, TestHooksAsked, (), { return Module['vantorroTestHooks'] ? 1 : 0; });
#if VANTORRO_WEB_AUTOPLAY
EM_JS(int, AutoplayAsked, (), { return /[?&]autoplay=1(&|$)/.test(location.search) ? 1 : 0; });
#endif

ButtonLook LookOf(Button& b, const RectTransform& rect) {
    ButtonLook look;
    look.button = Ref<Button>(b);
    look.pressed = b.pressed();
    if (const Graphic* graphic = b.targetGraphic.get()) look.tint = graphic->drawColor(1);
    rect.ScreenPlacement(look.centre, look.size, look.rotation);
    if (const ShineEffect* shine = b.GetComponent<ShineEffect>(); shine && shine->isActiveAndEnabled() && shine->play)
        look.shine = shine->phase();
    return look;
}

bool TakesTaps(const Button& b) { return b.isActiveAndEnabled() && b.interactable() && b.GetComponent<RectTransform>(); }

// While a frame is drawn: each button that takes taps, with the first frame that drew its present look.
void TrackButtonLooks(WebGame& g) {
    const long drawing = g.stats.frames + 1;  // counted once the frame is over
    std::vector<ButtonLook> looks;
    for (Button* b : FindObjectsOfType<Button>()) {
        if (!TakesTaps(*b)) continue;
        ButtonLook look = LookOf(*b, *b->GetComponent<RectTransform>());
        look.since = drawing;
        for (const ButtonLook& old : g.buttonLooks)
            if (old.button.get() == b && old.SameLook(look)) look.since = old.since;
        looks.push_back(look);
    }
    g.buttonLooks = std::move(looks);
}

const ButtonLook* TrackedLook(const WebGame& g, const Button* b) {
    for (const ButtonLook& look : g.buttonLooks)
        if (look.button.get() == b) return &look;
    return nullptr;
}

void ApplyCanvas(WebGame& g) {
    const CanvasPlacement& p = g.canvas.placement();
    g.input.router().SetCanvas(p);
    g.game.SetScreenSize(p.pixelWidth, p.pixelHeight);
}

void RecordTouches(Stats& stats) {
    const int count = Input::touchCount();
    if (count == 0) return;
    if (stats.firstTouchFrame == 0) stats.firstTouchFrame = stats.frames + 1;
    stats.lastTouchCount = count;
    stats.lastTouch = Input::GetTouch(0).position;
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) stats.lastTouchOnUi = InputDispatcher::Raycast(t.position) != nullptr;
    }
}

void RunFrame(WebGame& g, float seconds) {
    if (g.stats.firstPointerFrame == 0 && g.input.router().pointerDowns() > 0)
        g.stats.firstPointerFrame = g.stats.frames + 1;
    const double started = emscripten_get_now();
    g.game.Frame(seconds);
    RecordTouches(g.stats);
    if (++g.stats.frames <= kMeasuredFrames) {
        const std::string what = "frame " + std::to_string(g.stats.frames);
        webpage::Measure(what.c_str(), started);
    }
    if (g.stats.frames == 1) webpage::FirstFrameDrawn();
}

void SetHidden(WebGame& g, bool hidden) {
    if (hidden == g.hidden) return;
    g.hidden = hidden;
    if (hidden) {
        // A phone may end a hidden page without another word, so progress is written now.
        g.input.ReleaseAll();
        Preferences::Save();
        g.game.SetPaused(true);
        Audio::device().SetMuted(true);
        webpage::SuspendAudio();
    } else {
        g.game.SetPaused(false);
        Audio::device().SetMuted(false);
        if (g.soundUnlocked) webpage::ResumeAudio();
        g.lastFrameMs = emscripten_get_now();  // the time away is not game time
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (gGame->boot == Boot::Running) SetHidden(*gGame, e->hidden);
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    WebGame& g = *gGame;
    g.contextLost = true;
    Log::Warning("web: the graphics context was lost; reloading the page");
    if (g.boot == Boot::Running) Preferences::Save();
    emscripten_cancel_main_loop();
    webpage::ContextLost();
    return EM_TRUE;
}

const char* OnBeforeUnload(int, const void*, void*) {
    if (gGame->boot == Boot::Running) Preferences::Save();
    return nullptr;  // no "leave this page?" question
}

bool CreateContext(WebGame& g) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;  // as on desktop; a phone's pixels are small enough
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_FALSE;  // asking for each costs time: only the one wanted below
    g.context = emscripten_webgl_create_context("#canvas", &attributes);
    if (g.context <= 0) return false;
    if (emscripten_webgl_make_context_current(g.context) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    GlesRenderer::UseParallelShaderCompile(emscripten_webgl_enable_extension(g.context, "KHR_parallel_shader_compile"));
    return true;
}

void Stop(const char* message) {
    gGame->stopped = true;
    webpage::Fatal(message);
    emscripten_cancel_main_loop();
}

// The game's systems and storage, with the input that taps and keys reach it through (the scene comes in
// the next step).
void StartSystems(WebGame& g) {
    std::shared_ptr<WebStorage> storage = BrowserLocalStorage();
    Preferences::UseBackend(std::make_unique<LocalStorageBackend>(storage, kPreferencesKey));
    SaveKit::UseBackend(std::make_unique<LocalStorageBackend>(storage, kSaveKitKey));
    InstallWebServices(storage);

    g.canvas.Refresh();
    g.input.onKeyDown = [](KeyCode key) {
        if (key != KeyCode::Space) return;
        const CanvasPlacement& p = gGame->canvas.placement();
        const Vec2 centre(float(p.pixelWidth) * 0.5f, float(p.pixelHeight) * 0.5f);
        InputQueue::PointerDown(kSpaceTapPointer, centre);
        InputQueue::PointerUp(kSpaceTapPointer, centre);
    };
    ApplyCanvas(g);

    app::GameOptions options;
    g.game.StartSystems(options, &g.renderer, std::make_unique<HandoverAudioDevice>());
    if (g.testHooks) {
        RenderGather::AddContributor([](RenderFrame&) { TrackButtonLooks(*gGame); });
        static SceneLoadCounter counter;
        counter.count = &g.stats.sceneLoads;
        EventBus<SceneLoaded>::Register(&counter);
    }
    // Touches that land from now on are the game's: the loading screen covers the canvas until the first
    // frame is drawn, so none arrives before the scene can take it.
    g.input.Install();
}

// Whether the graphics process has taken in the shader compiles and links asked for (their fence, asked
// without waiting). Before then, even asking whether a compile is done makes the page wait for it: on a
// software renderer the links themselves are that process's work.
bool ShadersTakenIn(WebGame& g) {
    if (!g.compiled) return true;
    if (glClientWaitSync(g.compiled, 0, 0) == GL_TIMEOUT_EXPIRED &&
        emscripten_get_now() - g.compiledAskedMs < kMaxShaderFenceWaitMs)
        return false;
    glDeleteSync(g.compiled);
    g.compiled = nullptr;
    return true;
}

// The start-up's steps run as soon as the browser has had its turn (a painted bar, input), not a display
// frame apart; while the graphics process takes in the shaders the loop asks every few milliseconds; while
// the browser compiles them in the background, and once the game runs, it keeps to the display's frames.
void PaceLoop(WebGame& g) {
    const Boot boot = g.boot;
    if (boot == Boot::Graphics && !ShadersTakenIn(g))
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kShaderFenceAskEveryMs);
    else if ((boot == Boot::Graphics && !GlesProgram::PreparedDone()) || boot == Boot::Running)
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    else
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

// One piece of the start-up, each in a browser task of its own.
void BootStep(WebGame& g) {
    switch (g.boot) {
        // The context at the canvas's first size, then the drawing buffer at the canvas's real size: each a
        // wait on the browser's graphics process, shorter apart than together.
        case Boot::Context:
            if (!CreateContext(g)) return Stop("This browser cannot show the game: WebGL 2 is not available.");
            emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
            break;
        case Boot::Canvas: g.canvas.Refresh(); break;
        case Boot::Shaders:  // starts every compile, waits for none
            g.renderer.InitStep(SharedMeshes());
            g.compiled = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            g.compiledAskedMs = emscripten_get_now();
            break;
        case Boot::Graphics:  // the shared meshes and one pass of the renderer a frame, once its shaders compiled
            if (!ShadersTakenIn(g) || !g.renderer.InitStep(SharedMeshes())) return;
            if (!g.renderer.Ready()) return Stop("The game's graphics could not start on this device.");
            break;
        case Boot::Font: {  // decoded now, uploaded with the game's systems
            const std::vector<unsigned char> file = webpage::TakeFontFile();
            if (!Font::LoadDefaultFromMemory(file.data(), file.size()))
                Log::Warning("web: no game font; text is not drawn");
            break;
        }
        case Boot::Icons:
            if (!RunSlice(IconAtlas::DrawStep)) return;
            break;
        case Boot::Systems: StartSystems(g); break;
        case Boot::Scene:  // a few of its building steps a task
            if (!g.sceneBegun) {
                scene::art::SoundsLater(true);
                g.sounds.pieces = scene::art::LaterSoundSteps();
                g.game.BeginStartScene();
                g.sceneBegun = true;
            }
            if (!RunSlice([] { return Engine::Get().ContinueSceneLoad(); })) return;
            break;
        case Boot::Models:  // one template a call, a slice a task; the holder goes at the end of the next frame
            if (!g.modelsHolder) {
                SceneObject& holder = CreateObject("Model warm-up");
                holder.SetActive(false);
                g.modelsHolder = Ref<SceneObject>(holder);
                if (LevelManager* level = LevelManager::instance.get())
                    for (Prefab& prefab : level->LayoutTemplates())
                        g.models.pieces.push_back([&g, prefab = std::move(prefab)] {
                            if (SceneObject* holder = g.modelsHolder.get()) Instantiate(prefab, &holder->transform());
                        });
            }
            if (!g.models.Continue()) return;
            if (SceneObject* holder = g.modelsHolder.get()) Destroy(*holder);
            break;
        // Drawn under the loading screen, which covers the canvas until the first frame, into one pixel: the
        // device sends and sets up all a frame needs, and the graphics process is not still filling a
        // screen nobody sees when the first frame comes.
        case Boot::Warm: {
            RenderFrame frame;
            RenderGather::Gather(frame);
            g.renderer.Prepare(frame);
            break;
        }
        // A game frame no time long, still under the loading screen: the scene's start steps run here, and
        // what they show (the menu over the base, the level laid out) is prepared in the next task as above,
        // so that the first frame the player sees is an ordinary one.
        case Boot::Start:
            Engine::Get().SetRenderHook(nullptr);
            g.game.Frame(0);
            RenderGather::Install(&g.renderer);
            break;
        case Boot::Menu: {
            RenderFrame frame;
            RenderGather::Gather(frame);
            g.renderer.Prepare(frame);
            break;
        }
        case Boot::Running: return;
    }
    g.boot = Boot(int(g.boot) + 1);
    webpage::StartupProgress(float(int(g.boot)) / float(kBootSteps));
    g.lastFrameMs = emscripten_get_now();
}

// A piece of the sounds' rendering, in a task of its own between display frames (one piece: the game is
// running, and a task that adds to a frame's is felt); the last hands them out.
void SoundSlice(void*) {
    WebGame& g = *gGame;
    g.soundsQueued = false;
    if (g.contextLost || g.sounds.pieces.empty()) return;
    if (g.sounds.Continue(0)) scene::HandOutLaterSounds();
}

// Whether this display frame passes without a game frame: the graphics process is still drawing the frame
// before the last one (asked without waiting: the answer only changes between the page's tasks) and no
// input came since.
bool WaitForDrawing(WebGame& g) {
    const bool inputCame = g.input.events() != g.inputSeen;
    if (!g.drawnBefore || inputCame || g.framesWaited >= kMaxFramesWaitedOnDrawing ||
        glClientWaitSync(g.drawnBefore, 0, 0) != GL_TIMEOUT_EXPIRED) {
        g.framesWaited = 0;
        g.inputSeen = g.input.events();
        return false;
    }
    ++g.framesWaited;
    return true;
}

void Frame() {
    WebGame& g = *gGame;
    ++g.stats.loopCalls;
    if (g.contextLost) return;
    if (g.boot != Boot::Running) {
        const double started = emscripten_get_now();
        const char* step = kBootNames[int(g.boot)];
        BootStep(g);
        if (!g.stopped) PaceLoop(g);
        return webpage::Measure(step, started);
    }
    if (WaitForDrawing(g)) return;
    const double now = emscripten_get_now();
    const float seconds = float((now - g.lastFrameMs) / 1000.0);
    g.lastFrameMs = now;

    const bool resized = g.canvas.Refresh();
    if (resized) ApplyCanvas(g);
    if (!(Screen::safeAreaInsets() == g.canvas.safeAreaPixels())) Screen::SetSafeAreaInsets(g.canvas.safeAreaPixels());
    else g.input.router().SetCanvas(g.canvas.placement());  // the canvas may move without changing size
    if (g.hidden) return;

    // The keys push the on-screen stick as a finger would.
    const WebInput& in = g.input;
    const float h = float(in.IsKeyDown(KeyCode::RightArrow) || in.IsKeyDown(KeyCode::D)) -
                    float(in.IsKeyDown(KeyCode::LeftArrow) || in.IsKeyDown(KeyCode::A));
    const float v = float(in.IsKeyDown(KeyCode::UpArrow) || in.IsKeyDown(KeyCode::W)) -
                    float(in.IsKeyDown(KeyCode::DownArrow) || in.IsKeyDown(KeyCode::S));
    Joystick::SetKeyAxis({h, v});
#if VANTORRO_WEB_AUTOPLAY
    if (g.autoplaying) g.autoplay.Drive();
#endif
    RunFrame(g, seconds);
    if (!g.sounds.pieces.empty() && !g.soundsQueued) {
        g.soundsQueued = true;
        emscripten_async_call(SoundSlice, nullptr, 0);
    }
    if (g.drawnBefore) glDeleteSync(g.drawnBefore);
    g.drawnBefore = g.drawn;
    g.drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace

int main() {
    webpage::InstallConsoleLog();
    gGame = new WebGame();
    gGame->testHooks = TestHooksAsked() != 0;
#if VANTORRO_WEB_AUTOPLAY
    gGame->autoplaying = gGame->testHooks && AutoplayAsked() != 0;
    const bool ridesItself = gGame->autoplaying;
#else
    const bool ridesItself = false;
#endif
    // The browser test measures the canvas in device pixels; the benchmark that plays itself rides as a
    // player's device would, its drawing size following the frame rate.
    gGame->canvas.KeepFullResolution(gGame->testHooks && !ridesItself);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
    // The start-up runs in the loop's first frames (see BootStep), so that main returns at once.
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    PaceLoop(*gGame);
    return 0;
}

// The page's calls into the program (web/module-post.js wraps them as Module.vantorro*).
extern "C" {

// The player's gestures (the page calls this inside each touch, click or key anywhere): the first opens the
// sound output, and each resumes sound a phone may have suspended. The gesture itself goes on to the game.
EMSCRIPTEN_KEEPALIVE void vantorro_unlock_sound() {
    if (!gGame || gGame->boot != Boot::Running) return;
    if (!gGame->soundUnlocked) {
        gGame->soundUnlocked = true;
        if (auto* sound = dynamic_cast<HandoverAudioDevice*>(&Audio::device())) sound->Handover(CreateOpenAlDevice());
    }
    if (!gGame->hidden) webpage::ResumeAudio();
}

// One number of the page's state, by index: see web/module-post.js for the names.
EMSCRIPTEN_KEEPALIVE double vantorro_stat(int which) {
    if (!gGame) return 0;
    const WebGame& g = *gGame;
    const CanvasPlacement& p = g.canvas.placement();
    switch (which) {
        case 0: return double(g.stats.frames);
        case 1: return g.input.router().pointerDowns();
        case 2: return g.stats.lastTouchCount;
        case 3: return g.stats.lastTouch.x;
        case 4: return g.stats.lastTouch.y;
        case 5: return p.pixelWidth;
        case 6: return p.pixelHeight;
        case 7: return g.game.paused() ? 1 : 0;
        case 8: return Audio::device().IsMuted() ? 1 : 0;
        case 9: return webpage::AudioRunning() ? 1 : 0;
        case 10: return g.stats.lastTouchOnUi ? 1 : 0;
        case 11: return g.soundUnlocked ? 1 : 0;
        case 12: return g.input.router().fingersDown();
        case 13: return g.boot == Boot::Running ? Engine::Get().activeSceneIndex() : -1;
        case 14: return double(g.stats.loopCalls);
        case 15: return double(g.stats.firstPointerFrame);
        case 16: return double(g.stats.firstTouchFrame);
#if VANTORRO_WEB_AUTOPLAY
        case 17: {  // the gang rides (the benchmark times these frames)
            const PlayerController* gang = g.boot == Boot::Running ? FindObjectOfType<PlayerController>() : nullptr;
            return gang && gang->isPlaying ? 1 : 0;
        }
#endif
        case 18: return double(g.stats.sceneLoads);
        case 19: {  // the white fade over a scene's opening or closing
            const UI_Manager* ui = g.boot == Boot::Running ? FindObjectOfType<UI_Manager>() : nullptr;
            const Image* fade = ui ? ui->fadeImage.get() : nullptr;
            return fade && fade->isActiveAndEnabled() ? 1 : 0;
        }
        default: return 0;
    }
}

// The active buttons that take taps, as JSON: [{"name", "x", "y", "width", "height", "pressed"}],
// places in CSS pixels from the canvas's top-left corner, so that the browser test can press one. With the
// test hooks these are the button as last drawn, with "shining" (a shine sweeps across it) and "since": the
// first frame drawn with that look (pressed, tint, place, shine). The text is the caller's to free.
EMSCRIPTEN_KEEPALIVE char* vantorro_buttons() {
    nlohmann::json list = nlohmann::json::array();
    if (gGame) {
        const CanvasPlacement& p = gGame->canvas.placement();
        const float sx = p.cssSize.x / float(p.pixelWidth), sy = p.cssSize.y / float(p.pixelHeight);
        for (Button* b : FindObjectsOfType<Button>()) {
            if (!TakesTaps(*b)) continue;
            const ButtonLook* tracked = TrackedLook(*gGame, b);
            const ButtonLook look = tracked ? *tracked : LookOf(*b, *b->GetComponent<RectTransform>());
            list.push_back({{"name", b->name()},
                            {"x", look.centre.x * sx},
                            {"y", (float(p.pixelHeight) - look.centre.y) * sy},
                            {"width", look.size.x * sx},
                            {"height", look.size.y * sy},
                            {"pressed", look.pressed}});
            if (tracked) {
                list.back()["shining"] = look.shine >= 0;
                list.back()["since"] = look.since;
            }
        }
    }
    const std::string text = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Debug hooks of the browser test: a preference written and read through the game's own store, and a
// scene switch. Without the test hooks they do nothing and answer 0 (the fallback for get_int).
EMSCRIPTEN_KEEPALIVE int vantorro_debug_set_int(const char* key, int value) {
    if (!gGame || !gGame->testHooks) return 0;
    Preferences::SetInt(key, value);
    return Preferences::Save() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vantorro_debug_get_int(const char* key, int fallback) {
    if (!gGame || !gGame->testHooks) return fallback;
    return Preferences::GetInt(key, fallback);
}

// Loads another registered scene at the end of the frame (the test presses the showcase's button); 0 when
// there is no scene with that index.
EMSCRIPTEN_KEEPALIVE int vantorro_debug_load_scene(int index) {
    if (!gGame || !gGame->testHooks) return 0;
    if (!Engine::Get().HasScene(index)) return 0;
    Engine::Get().LoadScene(index);
    return 1;
}

}  // extern "C"
