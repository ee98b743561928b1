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

}  // namespace

bool WebCanvas::Refresh() {
    double m[5] = {0, 0, 1, 1, 1};
    vantorro_canvas_measure(m);
    const BackingSize size = ComputeBackingSize(m[2], m[3], m[4]);
    const bool changed =
        !measured_ || size.width != placement_.pixelWidth || size.height != placement_.pixelHeight;
    placement_.cssOrigin = {float(m[0]), float(m[1])};
    placement_.cssSize = {float(m[2] > 0 ? m[2] : 1), float(m[3] > 0 ? m[3] : 1)};
    placement_.pixelWidth = size.width;
    placement_.pixelHeight = size.height;
    ratio_ = m[4];
    measured_ = true;
    if (changed) vantorro_canvas_resize(size.width, size.height);
    return changed;
}

}  // namespace engine
