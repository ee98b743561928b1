/*
 * Carries calls from the program to its page and to the browser's audio and console. Each public
 * function wraps a small JavaScript function, which checks that an optional hook exists before
 * calling it. Text crosses as a pointer into the program's memory and is decoded during the call,
 * so it need not outlive it.
 */
#include "platform/backend/web/WebPage.h"

#include <string>

#include <emscripten/emscripten.h>

#include "platform/Log.h"

namespace engine::webpage {
namespace {

EM_JS(void, vantorro_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, vantorro_page_startup_progress, (float done), {
    if (Module.onStartupProgress) Module.onStartupProgress(done);
});

// The options carry no end, so the browser ends the span at the moment of the call.
EM_JS(void, vantorro_page_measure, (const char* what, double startMs), {
    if (performance.measure) performance.measure("vantorro " + UTF8ToString(what), {start: startMs});
});

// Asked first so that TakeFontFile can allocate the buffer; 0 means there is no font to take.
EM_JS(int, vantorro_page_font_bytes, (), {
    var file = Module.vantorroFont;
    return file ? file.byteLength : 0;
});

// The buffer must have room for the whole font, as the copy has no length of its own.
EM_JS(void, vantorro_page_take_font, (unsigned char* into), {
    HEAPU8.set(new Uint8Array(Module.vantorroFont), into);
    delete Module.vantorroFont;  // the program keeps its own copy
});

EM_JS(void, vantorro_page_context_lost, (), {
    if (Module.onContextLost) Module.onContextLost();
});

// The byte count comes along because a string_view need not end in a zero.
EM_JS(void, vantorro_page_fatal, (const char* text, int bytes), {
    var message = UTF8ToString(text, bytes);
    if (Module.onFatal) Module.onFatal(message);
});

// The sound contexts are the OpenAL library's; `AL` only exists when the program links it.
EM_JS(int, vantorro_page_audio, (int action), {
    if (typeof AL === "undefined" || !AL.contexts) return 0;
    var running = 0;
    for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (!ctx || !ctx.audioCtx) continue;
        var audio = ctx.audioCtx;
        // Older browsers return no promise from resume and suspend.
        var pending = null;
        // Action 1 resumes, 2 suspends, and 0 changes nothing and only reports the state.
        if (action === 1 && audio.state === "suspended") pending = audio.resume();
        if (action === 2 && audio.state === "running") pending = audio.suspend();
        // The browser may refuse a resume before the first gesture; the empty handler keeps that
        // from surfacing as an unhandled rejection.
        if (pending && pending.catch) pending.catch(function() {});
        // Resuming and suspending finish later, so the state read here can still be the old one.
        // AudioRunning asks again with action 0.
        if (audio.state === "running") running = 1;
    }
    return running;
});

EM_JS(void, vantorro_page_console, (int level, const char* text, int bytes), {
    var line = UTF8ToString(text, bytes);
    if (level === 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.log(line);
});

}  // namespace

void FirstFrameDrawn() { vantorro_page_first_frame(); }
void StartupProgress(float done) { vantorro_page_startup_progress(done); }
void Measure(const char* what, double startMs) { vantorro_page_measure(what, startMs); }
void ContextLost() { vantorro_page_context_lost(); }
void Fatal(std::string_view message) { vantorro_page_fatal(message.data(), int(message.size())); }
void ResumeAudio() { vantorro_page_audio(1); }
void SuspendAudio() { vantorro_page_audio(2); }
bool AudioRunning() { return vantorro_page_audio(0) != 0; }

std::vector<unsigned char> TakeFontFile() {
    std::vector<unsigned char> bytes(static_cast<size_t>(vantorro_page_font_bytes()));
    // Taking the font deletes the page's reference, so a second call finds 0 bytes, skips this and
    // returns an empty vector.
    if (!bytes.empty()) vantorro_page_take_font(bytes.data());
    return bytes;
}

void InstallConsoleLog() {
    Log::SetSink([](std::string_view level, std::string_view text) {
        // Any level other than "error" and "warning" goes to console.log.
        const int code = level == "error" ? 2 : level == "warning" ? 1 : 0;
        std::string line = "[" + std::string(level) + "] " + std::string(text);
        vantorro_page_console(code, line.data(), int(line.size()));
    });
}

}  // namespace engine::webpage
