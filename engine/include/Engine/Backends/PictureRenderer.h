#pragma once
// Pictures of frames without a window: draws a draw list through SDL's software renderer
// (the same drawing code as the window), for picture tests in CI and for developer tools.
// The software renderer gives the same pixels on every run.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Backends/Backend.h"
#include "Engine/Rendering/Color.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

// The background every frame is cleared to before drawing.
inline constexpr Color kClearColor{24 / 255.0f, 40 / 255.0f, 64 / 255.0f, 1};

// Throws std::runtime_error when SDL cannot make the picture.
CapturedFrame RenderPicture(const DrawList& frame, int width, int height, Color background = kClearColor);

// PNG through SDL2_image; throw std::runtime_error on failure.
std::vector<std::uint8_t> EncodePng(const CapturedFrame& frame);
void SavePng(const CapturedFrame& frame, const std::string& path);
// Reads a PNG file as 24-bit RGB (alpha dropped); throws std::runtime_error on failure.
CapturedFrame LoadPng(const std::string& path);

// Makes Texture2D::EncodeToPng and Texture2D::DecodePicture use SDL2_image.
void InstallPngEncoder();

}  // namespace Engine
