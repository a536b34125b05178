#pragma once
// PNG encoding and decoding of 24-bit RGB pictures through SDL2_image.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Sdl {

// `rgb` holds width * height * 3 bytes, rows from the top. Throws std::runtime_error on failure.
std::vector<std::uint8_t> EncodePngRgb(int width, int height, const std::vector<std::uint8_t>& rgb);

// Reads a PNG file into width * height * 3 bytes of RGB, rows from the top; any alpha is
// dropped. Throws std::runtime_error when the file cannot be read as a picture.
std::vector<std::uint8_t> DecodePngRgb(const std::string& path, int& width, int& height);

// Reads a PNG or JPEG file held in memory the same way.
std::vector<std::uint8_t> DecodePictureRgb(const std::vector<std::uint8_t>& file, int& width, int& height);

}  // namespace Engine::Sdl
