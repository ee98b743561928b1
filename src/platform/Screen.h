#pragma once
// The size of the screen (the window's drawable area, or the phone's canvas), in pixels. The program's
// backend sets it every frame; headless it stays at a portrait phone's 1080 × 1920.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetDpi(float d) { dpi_ = d > 0 ? d : 96; }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 160;
};

}  // namespace engine
