#pragma once
// PNG encoding of 24-bit RGB pictures through SDL2_image, into memory or a file.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Sdl {

// `rgb` holds width * height * 3 bytes, rows from the top. Throws std::runtime_error on failure.
std::vector<std::uint8_t> EncodePngRgb(int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace Engine::Sdl
