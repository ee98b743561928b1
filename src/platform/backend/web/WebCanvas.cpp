#include "platform/backend/web/WebCanvas.h"

#include <emscripten/emscripten.h>

#include "platform/backend/web/CanvasSize.h"

namespace engine {
namespace {

// out: left, top, width, height (CSS pixels) and the device pixel ratio.
EM_JS(void, vantorro_canvas_measure, (double* out), {
    var canvas = Module.canvas || document.getElementById("canvas");
    var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 1, height: 1};
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
    HEAPF64[(out >> 3) + 4] = window.devicePixelRatio || 1;
});

EM_JS(void, vantorro_canvas_resize, (int width, int height), {
    var canvas = Module.canvas || document.getElementById("canvas");
    if (!canvas) return;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
});

// out: the viewport's safe-area insets in CSS pixels (left, right, top, bottom) and the viewport's size,
// read from a hidden probe padded by the page's safe-area environment values (all 0 without a notch).
EM_JS(void, vantorro_safe_area_measure, (double* out), {
    var probe = document.getElementById("vantorro-safe-area");
    if (!probe) {
        probe = document.createElement("div");
        probe.id = "vantorro-safe-area";
        probe.style.cssText = "position: fixed; left: 0; top: 0; width: 0; height: 0; visibility: hidden; " +
            "pointer-events: none; padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px) " +
            "env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)";
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    HEAPF64[(out >> 3) + 0] = parseFloat(style.paddingLeft) || 0;
    HEAPF64[(out >> 3) + 1] = parseFloat(style.paddingRight) || 0;
    HEAPF64[(out >> 3) + 2] = parseFloat(style.paddingTop) || 0;
    HEAPF64[(out >> 3) + 3] = parseFloat(style.paddingBottom) || 0;
    HEAPF64[(out >> 3) + 4] = window.innerWidth || 0;
    HEAPF64[(out >> 3) + 5] = window.innerHeight || 0;
});

// Seconds of frames between two readings of the safe area when nothing was resized.
constexpr int kSafeAreaEveryFrames = 60;

}  // namespace

bool WebCanvas::Refresh() {
    double m[5] = {0, 0, 1, 1, 1};
    vantorro_canvas_measure(m);
    // Called once a game frame: the time since the last call is the frame's.
    const double now = emscripten_get_now();
    const bool pageChanged = !measured_ || m[2] != cssWidth_ || m[3] != cssHeight_ || m[4] != ratio_;
    scale_.SetDevicePixelRatio(m[4]);
    if (pageChanged) scale_.Settle();
    else scale_.OnFrame((now - lastRefreshMs_) / 1000.0);
    lastRefreshMs_ = now;
    cssWidth_ = m[2];
    cssHeight_ = m[3];
    const BackingSize size = ComputeBackingSize(m[2], m[3], m[4] * (keepFull_ ? 1.0 : scale_.scale()));
    const bool changed =
        !measured_ || size.width != placement_.pixelWidth || size.height != placement_.pixelHeight;
    placement_.cssOrigin = {float(m[0]), float(m[1])};
    placement_.cssSize = {float(m[2] > 0 ? m[2] : 1), float(m[3] > 0 ? m[3] : 1)};
    placement_.pixelWidth = size.width;
    placement_.pixelHeight = size.height;
    ratio_ = m[4];
    measured_ = true;
    if (changed) vantorro_canvas_resize(size.width, size.height);
    if (changed || ++framesSinceSafeArea_ >= kSafeAreaEveryFrames) {
        framesSinceSafeArea_ = 0;
        double inset[6] = {0, 0, 0, 0, 0, 0};
        vantorro_safe_area_measure(inset);
        safeArea_ = SafeAreaOnCanvas(placement_, inset[0], inset[1], inset[2], inset[3], inset[4], inset[5]);
    }
    return changed;
}

}  // namespace engine
