/*
 * Draws frames into memory with SDL's software renderer and hands them back as packed RGB, three
 * bytes a pixel without row padding. RenderPicture sets everything up for a single picture, while
 * PictureSequence keeps its surface, renderer and drawer from frame to frame. The remaining
 * functions turn such pictures into PNG files and back, and lend the same codecs to Texture2D.
 */
#include "Engine/Backends/PictureRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "Engine/Rendering/Texture2D.h"
#include "SdlFrameDrawer.h"
#include "SdlHandles.h"
#include "SdlPng.h"

namespace Engine {

// The share of their size at which pictures are enough for a screen, rounded up to eighths. The
// larger of the two ratios counts, so neither side comes out short: 720x1600 gives 0.667 and
// 0.833, then 0.833 * 8 = 6.67, rounded up to 7, so 0.875. Screens larger than the art stay at 1.
float PictureScaleForScreen(int width, int height) {
    constexpr float kArtWidth = 1080, kArtHeight = 1920, kSteps = 8;
    const float share = std::max(static_cast<float>(width) / kArtWidth, static_cast<float>(height) / kArtHeight);
    return std::clamp(std::ceil(share * kSteps) / kSteps, 1 / kSteps, 1.0f);
}

CapturedFrame RenderPicture(const DrawList& frame, int width, int height, Color background) {
    if (width <= 0 || height <= 0) throw std::runtime_error("RenderPicture: the picture has no size");
    // Declared before the renderer so that it is destroyed after it: the software renderer draws
    // into this surface.
    Sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) throw std::runtime_error(std::string("RenderPicture: ") + SDL_GetError());
    Sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) throw std::runtime_error(std::string("RenderPicture: ") + SDL_GetError());
    {
        // The drawer lives only in this block, so it is gone before the renderer it draws with.
        Sdl::SdlFrameDrawer drawer(renderer.get());
        drawer.Draw(frame, width, height, background);
    }
    CapturedFrame picture;
    picture.width = width;
    picture.height = height;
    // The cast comes first so that the whole product is computed as size_t, not as int.
    picture.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGB24, picture.rgb.data(), width * 3) != 0)
        throw std::runtime_error(std::string("RenderPicture: ") + SDL_GetError());
    return picture;
}

// Member order matters: destruction runs backwards, so the drawer goes before the renderer and the
// renderer before the surface it draws into.
struct PictureSequence::State {
    int width, height;
    Sdl::SurfacePtr surface;
    Sdl::RendererPtr renderer;
    std::unique_ptr<Sdl::SdlFrameDrawer> drawer;
};

// When a step throws, the destructor body does not run; state_ alone then frees whatever was
// already made.
PictureSequence::PictureSequence(int width, int height) : state_(std::make_unique<State>()) {
    if (width <= 0 || height <= 0) throw std::runtime_error("PictureSequence: the picture has no size");
    state_->width = width;
    state_->height = height;
    state_->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!state_->surface) throw std::runtime_error(std::string("PictureSequence: ") + SDL_GetError());
    state_->renderer.reset(SDL_CreateSoftwareRenderer(state_->surface.get()));
    if (!state_->renderer) throw std::runtime_error(std::string("PictureSequence: ") + SDL_GetError());
    state_->drawer = std::make_unique<Sdl::SdlFrameDrawer>(state_->renderer.get());
}

PictureSequence::~PictureSequence() {
    if (!state_) return;
    state_->drawer.reset();  // its textures belong to the renderer
    state_->renderer.reset();
}

void PictureSequence::Draw(const DrawList& frame, Color background) {
    state_->drawer->Draw(frame, state_->width, state_->height, background);
}

std::shared_ptr<const Texture2D> PictureSequence::KeepDrawn(const DrawList& frame, Color background) {
    return state_->drawer->KeepDrawn(frame, state_->width, state_->height, background);
}

// Reads back what the renderer holds at this moment and draws nothing itself, so Draw comes first.
CapturedFrame PictureSequence::Picture() const {
    CapturedFrame picture;
    picture.width = state_->width;
    picture.height = state_->height;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    if (SDL_RenderReadPixels(state_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGB24, picture.rgb.data(), picture.width * 3) != 0)
        throw std::runtime_error(std::string("PictureSequence: ") + SDL_GetError());
    return picture;
}

bool PictureSequence::Hold(const std::string& resourcePath) { return state_->drawer->LoadTexture(resourcePath); }
void PictureSequence::Release(const std::string& resourcePath) { state_->drawer->FreeTexture(resourcePath); }
TextureResidency::State PictureSequence::Prepare(const std::string& resourcePath) {
    switch (state_->drawer->PrepareTexture(resourcePath)) {
        case Sdl::SdlTextureCache::Readiness::Ready: return TextureResidency::State::Ready;
        case Sdl::SdlTextureCache::Readiness::Failed: return TextureResidency::State::Failed;
        // Leaves the switch for the return below, which reports Loading.
        case Sdl::SdlTextureCache::Readiness::Loading: break;
    }
    return TextureResidency::State::Loading;
}
void PictureSequence::SetPictureScale(float scale) { state_->drawer->SetPictureScale(scale); }
// The decoder's workers start reading at once, before the drawer takes it over. `queued` holds
// only the pictures a file was found for, so the drawer is not told to expect the others.
void PictureSequence::ReadAhead(const std::vector<std::string>& pictures, float scale) {
    std::vector<std::string> queued;
    auto decoder = Sdl::ReadPicturesAhead(pictures, scale, queued);
    state_->drawer->AdoptDecoder(std::move(decoder), queued);
}
std::size_t PictureSequence::PicturesHeld() const { return state_->drawer->Memory().pictures; }
std::size_t PictureSequence::PictureBytes() const { return state_->drawer->Memory().pictureBytes; }
std::size_t PictureSequence::DroppedPictures() const { return state_->drawer->DroppedPictures(); }
std::size_t PictureSequence::FontSizesOpen() const { return state_->drawer->FontSizesOpen(); }
std::size_t PictureSequence::TextsHeld() const { return state_->drawer->Memory().texts; }
std::size_t PictureSequence::RuntimePicturesHeld() const { return state_->drawer->Memory().runtime; }

std::vector<std::uint8_t> EncodePng(const CapturedFrame& frame) { return Sdl::EncodePngRgb(frame.width, frame.height, frame.rgb); }

void SavePng(const CapturedFrame& frame, const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodePng(frame);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays failed through the write, so this one check reports that
    // case too.
    if (!out) throw std::runtime_error("cannot write " + path);
}

CapturedFrame LoadPng(const std::string& path) {
    CapturedFrame picture;
    // The decoder fills in width and height through its reference arguments.
    picture.rgb = Sdl::DecodePngRgb(path, picture.width, picture.height);
    return picture;
}

// Has to run before Texture2D is asked to encode or decode; RunLoop calls it before it creates the
// Application. The decoder turns a std::runtime_error into a null texture, so callers must check
// for null, while other exceptions pass through.
void InstallPngEncoder() {
    Texture2D::SetPngEncoder(Sdl::EncodePngRgb);
    Texture2D::SetPictureDecoder([](const std::vector<std::uint8_t>& file) -> std::shared_ptr<const Texture2D> {
        try {
            int width = 0, height = 0;
            auto rgb = Sdl::DecodePictureRgb(file, width, height);
            return std::make_shared<const Texture2D>(width, height, std::move(rgb));
        } catch (const std::runtime_error&) {
            return nullptr;
        }
    });
}

}  // namespace Engine
