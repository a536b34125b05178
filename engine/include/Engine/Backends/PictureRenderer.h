#pragma once
// Pictures of frames without a window: draws a draw list through SDL's software renderer
// (the same drawing code as the window), for picture tests in CI and for developer tools.
// The software renderer gives the same pixels on every run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backends/Backend.h"
#include "Engine/Rendering/Color.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

// The background every frame is cleared to before drawing.
inline constexpr Color kClearColor{24 / 255.0f, 40 / 255.0f, 64 / 255.0f, 1};

// A picture file not drawn for this many frames (two seconds at 60 a second) is freed by the
// window's drawing, unless the game holds it (TextureResidency); it is loaded again when drawn.
// Not longer: the screen behind a popup draws nothing while the popup is open, and with five
// seconds its pictures and those of the popups closed just before (the wheel's discs) stayed
// beside the popup's own, which took the level event's map, opened from its intro after the
// wheel, over 150 MB.
inline constexpr std::uint64_t kUnusedPictureFrames = 120;

// The share of its size a large picture is kept at on a screen of `width` x `height` pixels:
// the art is drawn for 1080 x 1920, so a smaller screen never shows the rest of its pixels.
// In steps of an eighth, rounded up, so a window resized a little keeps its pictures; at most 1.
float PictureScaleForScreen(int width, int height);

// Throws std::runtime_error when SDL cannot make the picture.
CapturedFrame RenderPicture(const DrawList& frame, int width, int height, Color background = kClearColor);

// Frame after frame through the software renderer, with the textures kept from one frame to
// the next as the window keeps them. Throws std::runtime_error when SDL cannot make it.
class PictureSequence {
public:
    PictureSequence(int width, int height);
    ~PictureSequence();
    PictureSequence(const PictureSequence&) = delete;
    PictureSequence& operator=(const PictureSequence&) = delete;

    void Draw(const DrawList& frame, Color background = kClearColor);
    // The last frame drawn.
    CapturedFrame Picture() const;
    // The frame drawn into a texture kept with this sequence's renderer, as the window keeps a
    // popup's backdrop: a picture only this sequence can draw (Texture2D::HasPixels false).
    std::shared_ptr<const Texture2D> KeepDrawn(const DrawList& frame, Color background = kClearColor);
    // A picture held on purpose, as TextureResidency asks the window; false when it cannot be loaded.
    bool Hold(const std::string& resourcePath);
    void Release(const std::string& resourcePath);
    // The same as the window asks for it: read beside the frames, Loading until a later call.
    TextureResidency::State Prepare(const std::string& resourcePath);
    // Keeps large pictures at this share of their size from now on, as the window does.
    void SetPictureScale(float scale);
    // Reads these pictures on worker threads at `scale` of their size, as the window reads its
    // first frames' pictures while it opens; the first frame to draw one waits for it.
    void ReadAhead(const std::vector<std::string>& pictures, float scale);

    std::size_t PicturesHeld() const;
    std::size_t PictureBytes() const;
    std::size_t DroppedPictures() const;
    // The text sizes open, each a font of its own, and the pictures of laid-out labels.
    std::size_t FontSizesOpen() const;
    std::size_t TextsHeld() const;
    // Textures of pictures made at run time and of frames kept drawn.
    std::size_t RuntimePicturesHeld() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// PNG through SDL2_image; throw std::runtime_error on failure.
std::vector<std::uint8_t> EncodePng(const CapturedFrame& frame);
void SavePng(const CapturedFrame& frame, const std::string& path);
// Reads a PNG file as 24-bit RGB (alpha dropped); throws std::runtime_error on failure.
CapturedFrame LoadPng(const std::string& path);

// Makes Texture2D::EncodeToPng and Texture2D::DecodePicture use SDL2_image.
void InstallPngEncoder();

}  // namespace Engine
