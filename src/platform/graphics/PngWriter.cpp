#include "platform/graphics/PngWriter.h"

#include <cstring>

#include "platform/Log.h"

// Static functions only, so that other programs of ours that bring their own copy (the font tool) still
// link against the engine library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool WritePngTopDown(const std::string& path, int width, int height, int channels, const uint8_t* pixels) {
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4 || !pixels) {
        Log::Warning("png not written (bad size): " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, channels, pixels, width * channels)) {
        Log::Warning("png not written: " + path);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Warning("png not written (pixel count does not match the size): " + path);
        return false;
    }
    // The GPU hands rows bottom first; PNG wants the top row first.
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> flipped(rgba.size());
    for (int row = 0; row < height; ++row)
        std::memcpy(flipped.data() + size_t(row) * stride, rgba.data() + size_t(height - 1 - row) * stride, stride);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(stride))) {
        Log::Warning("png not written: " + path);
        return false;
    }
    return true;
}

}  // namespace engine
