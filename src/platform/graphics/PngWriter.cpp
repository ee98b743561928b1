#include "platform/graphics/PngWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"
#include "platform/storage/FileBackend.h"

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
namespace {
// Encodes in memory, then writes the file through the engine's opener: a link or a pipe in its place is
// refused, never written through.
bool WritePngFile(const std::string& path, const uint8_t* pixels, int width, int height, int channels, int stride) {
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels, stride, width, height, channels, &length);
    if (!png) return false;
    std::string error;
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, error);
    bool written = fd >= 0;
    for (int done = 0; written && done < length;) {
        const ssize_t n = ::write(fd, png + done, size_t(length - done));
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        done += written ? int(n) : 0;
    }
    if (fd >= 0 && ::close(fd) != 0) written = false;
    STBIW_FREE(png);
    return written;
}
}  // namespace

bool WritePngTopDown(const std::string& path, int width, int height, int channels, const uint8_t* pixels) {
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4 || !pixels) {
        Log::Warning("png not written (bad size): " + path);
        return false;
    }
    if (!WritePngFile(path, pixels, width, height, channels, width * channels)) {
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
    if (!WritePngFile(path, flipped.data(), width, height, 4, int(stride))) {
        Log::Warning("png not written: " + path);
        return false;
    }
    return true;
}

}  // namespace engine
