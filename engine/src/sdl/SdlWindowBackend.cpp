#include "SdlWindowBackend.h"

#include <stdexcept>
#include <string>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/UI/TextInput.h"

namespace Engine::Sdl {

SdlWindowBackend::SdlWindowBackend(const std::string& title, int width, int height, bool vsync,
                                   std::unique_ptr<PictureDecoder> decoder, const std::vector<std::string>& queued) {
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
    const ScreenInfo screen = Screen();
    drawer_->SetPictureScale(PictureScaleForScreen(screen.width, screen.height));
    drawer_->AdoptDecoder(std::move(decoder), queued);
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
    screen.deviceOrientation = HeldOrientation(screen.width, screen.height);
    return screen;
}

ScreenOrientation SdlWindowBackend::HeldOrientation(int width, int height) const {
    switch (SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window_.get()))) {
        case SDL_ORIENTATION_PORTRAIT: return ScreenOrientation::Portrait;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenOrientation::PortraitUpsideDown;
        case SDL_ORIENTATION_LANDSCAPE: return ScreenOrientation::LandscapeLeft;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenOrientation::LandscapeRight;
        default: break;
    }
    // Desktop displays report no orientation: the window's shape stands in for it.
    return width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void SdlWindowBackend::ApplyOrientation(const OrientationRules& rules) {
    std::string allowed;
    const auto add = [&](bool on, const char* name) {
        if (!on) return;
        if (!allowed.empty()) allowed.push_back(' ');
        allowed.append(name);
    };
    if (rules.orientation == ScreenOrientation::AutoRotation) {
        add(rules.autorotateToLandscapeLeft, "LandscapeLeft");
        add(rules.autorotateToLandscapeRight, "LandscapeRight");
        add(rules.autorotateToPortrait, "Portrait");
        add(rules.autorotateToPortraitUpsideDown, "PortraitUpsideDown");
    } else {
        allowed = ScreenOrientationName(rules.orientation);
    }
    if (!allowed.empty()) SDL_SetHint(SDL_HINT_ORIENTATIONS, allowed.c_str());
}

bool SdlWindowBackend::TakeInput(const SDL_Event& e) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The mouse arrives here too (SDL_HINT_MOUSE_TOUCH_EVENTS), as the mouse touch
            // device: the game sees one kind of input on the desktop and on a phone. SDL's
            // mouse events themselves, and those it makes up from fingers, are left alone.
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown : e.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove;
            queued_.push_back({kind, FingerOf(e.tfinger), {e.tfinger.x * w, (1 - e.tfinger.y) * h}});
            return true;
        }
        case SDL_TEXTINPUT:
            TextInput::PushText(e.text.text);  // for the selected input field
            return true;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                queued_.push_back({Kind::BackKey, 0, {}});
                return true;
            }
            // Editing keys repeat while held, as in any text field; they only go to a field
            // that is being typed into.
            if (SDL_IsTextInputActive() != SDL_TRUE) return false;
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE: TextInput::PushKey(EditKey::Backspace); return true;
                case SDLK_DELETE: TextInput::PushKey(EditKey::Delete); return true;
                case SDLK_LEFT: TextInput::PushKey(EditKey::Left); return true;
                case SDLK_RIGHT: TextInput::PushKey(EditKey::Right); return true;
                case SDLK_HOME: TextInput::PushKey(EditKey::Home); return true;
                case SDLK_END: TextInput::PushKey(EditKey::End); return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: TextInput::PushKey(EditKey::Submit); return true;
                default: return false;
            }
        default:
            return false;
    }
}

int SdlWindowBackend::FingerOf(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return 0;  // finger 0 is the mouse
    // Finger ids are large numbers on some devices; touches are told apart by them only
    // within one gesture, so their low bits are enough.
    return 1 + static_cast<int>(finger.fingerId & 0x3FFFFFFF);
}

void SdlWindowBackend::PollInput(std::vector<InputEvent>& events) {
    // Text input (the on-screen keyboard on a phone) is on while an input field is focused.
    const bool typing = SDL_IsTextInputActive() == SDL_TRUE;
    if (TextInput::Wanted() && !typing) SDL_StartTextInput();
    if (!TextInput::Wanted() && typing) SDL_StopTextInput();
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

TextureResidency::State SdlWindowBackend::LoadTexture(const std::string& resourcePath) {
    // The map brings in several large sections at once: they are read beside the frames.
    switch (drawer_->PrepareTexture(resourcePath)) {
        case SdlTextureCache::Readiness::Ready: return TextureResidency::State::Ready;
        case SdlTextureCache::Readiness::Failed: return TextureResidency::State::Failed;
        case SdlTextureCache::Readiness::Loading: break;
    }
    return TextureResidency::State::Loading;
}

void SdlWindowBackend::FreeTexture(const std::string& resourcePath) {
    drawer_->FreeTexture(resourcePath);
    memory_.Changed();
}

void SdlWindowBackend::Present(const DrawList& frame) {
    const ScreenInfo screen = Screen();
    drawer_->SetPictureScale(PictureScaleForScreen(screen.width, screen.height));
    drawer_->Draw(frame, screen.width, screen.height, kClearColor);
    SDL_RenderPresent(renderer_.get());
    lastFrame_ = frame;
    if (drawer_->DroppedPictures() != droppedPictures_) {
        droppedPictures_ = drawer_->DroppedPictures();
        memory_.Changed();
    }
    memory_.AfterFrame(*drawer_);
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

std::shared_ptr<const Texture2D> SdlWindowBackend::CaptureTexture() {
    const ScreenInfo screen = Screen();
    if (screen.width <= 0 || screen.height <= 0) return nullptr;
    return drawer_->KeepDrawn(lastFrame_, screen.width, screen.height, kClearColor);
}

}  // namespace Engine::Sdl
