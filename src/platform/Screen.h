#pragma once
// The size of the screen (the window's drawable area, or the phone's canvas), in pixels. The program's
// backend sets it every frame; headless it stays at a portrait phone's 1080 × 1920.
// The safe area is the part of the screen that no notch, rounded corner or system bar covers: the program
// sets its insets from the device (default none) and UI that must stay readable fits into it (SafeArea).
namespace engine {

// Pixels cut off each edge of the screen.
struct ScreenInsets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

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

    static const ScreenInsets& safeAreaInsets() { return insets_; }
    // Negative insets count as 0.
    static void SetSafeAreaInsets(const ScreenInsets& insets) {
        insets_ = {Positive(insets.left), Positive(insets.right), Positive(insets.top), Positive(insets.bottom)};
    }

private:
    static float Positive(float v) { return v > 0 ? v : 0; }
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 160;
    static inline ScreenInsets insets_{};
};

}  // namespace engine
