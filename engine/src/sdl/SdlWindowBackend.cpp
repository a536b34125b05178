#include "SdlWindowBackend.h"

#include <stdexcept>

#include "Engine/Backends/PictureRenderer.h"

namespace Engine::Sdl {

SdlWindowBackend::SdlWindowBackend(const std::string& title, int width, int height, bool vsync) {
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw std::runtime_error(SDL_GetError());
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw std::runtime_error(SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    rendererName_ = info.name ? info.name : "unknown";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    drawer_ = std::make_unique<SdlFrameDrawer>(renderer_.get());
}

SdlWindowBackend::~SdlWindowBackend() {
    drawer_.reset();  // its textures belong to the renderer
    renderer_.reset();
    window_.reset();
}

ScreenInfo SdlWindowBackend::Screen() const {
    ScreenInfo screen;
    SDL_GetRendererOutputSize(renderer_.get(), &screen.width, &screen.height);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.get()), &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = 96;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    screen.dpi = windowWidth > 0 ? dpi * screen.width / windowWidth : dpi;
    return screen;
}

Vector2 SdlWindowBackend::ToScreen(float windowX, float windowY) const {
    int windowWidth = 1, windowHeight = 1, w = 1, h = 1;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const float sx = windowWidth > 0 ? static_cast<float>(w) / windowWidth : 1;
    const float sy = windowHeight > 0 ? static_cast<float>(h) / windowHeight : 1;
    // Engine screen positions have their origin at the bottom left.
    return {windowX * sx, static_cast<float>(h) - windowY * sy};
}

bool SdlWindowBackend::TakeInput(const SDL_Event& e) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            queued_.push_back({mouseDown_ ? Kind::TouchDown : Kind::TouchUp, 0,
                               ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            queued_.push_back({Kind::TouchMove, 0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown : e.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove;
            // Finger ids are large numbers on some devices; touches are told apart by them
            // only within one gesture, so their low bits are enough. Finger 0 is the mouse.
            const int finger = 1 + static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
            queued_.push_back({kind, finger, {e.tfinger.x * w, (1 - e.tfinger.y) * h}});
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                queued_.push_back({Kind::BackKey, 0, {}});
                return true;
            }
            return false;
        default:
            return false;
    }
}

void SdlWindowBackend::PollInput(std::vector<InputEvent>& events) {
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void SdlWindowBackend::Present(const DrawList& frame) {
    const ScreenInfo screen = Screen();
    drawer_->Draw(frame, screen.width, screen.height, kClearColor);
    SDL_RenderPresent(renderer_.get());
    lastFrame_ = frame;
}

void SdlWindowBackend::Redraw() {
    const ScreenInfo screen = Screen();
    drawer_->Draw(lastFrame_, screen.width, screen.height, kClearColor);
    SDL_RenderPresent(renderer_.get());
}

std::optional<CapturedFrame> SdlWindowBackend::Capture() {
    // The presented picture may already be gone from the back buffer, so the last frame is
    // drawn once more into a texture and read from there.
    const ScreenInfo screen = Screen();
    if (screen.width <= 0 || screen.height <= 0) return std::nullopt;
    TexturePtr target(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screen.width,
                                        screen.height));
    if (!target || SDL_SetRenderTarget(renderer_.get(), target.get()) != 0) return std::nullopt;
    drawer_->Draw(lastFrame_, screen.width, screen.height, kClearColor);
    CapturedFrame frame;
    frame.width = screen.width;
    frame.height = screen.height;
    frame.rgb.resize(static_cast<std::size_t>(screen.width) * screen.height * 3);
    const bool read =
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, frame.rgb.data(), screen.width * 3) == 0;
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    if (!read) return std::nullopt;
    return frame;
}

}  // namespace Engine::Sdl
