#pragma once
// Screenshots: RGBA8 pixels to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes width × height RGBA8 pixels given with rows bottom first (as Renderer::ReadPixels returns them),
// so the file shows the picture upright. False, with a warning, when the sizes do not match or the file
// cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// The same for rows given top first (an atlas or a generated image).
bool WritePngTopDown(const std::string& path, int width, int height, int channels, const uint8_t* pixels);

}  // namespace engine
