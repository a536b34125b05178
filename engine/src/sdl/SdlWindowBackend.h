#pragma once
// The backend of a real window: an SDL window with a GPU renderer (vsync when it can),
// mouse and touch input as touches, Escape or the Android back button as the back key, typed
// text and editing keys for the focused input field.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Backends/Backend.h"
#include "SdlFrameDrawer.h"
#include "SdlHandles.h"
#include "SdlMemoryUpkeep.h"

namespace Engine::Sdl {

class SdlWindowBackend final : public IBackend {
public:
    // Throws std::runtime_error with SDL's reason when the window or renderer cannot be made.
    // `decoder`, when given, holds the `queued` pictures the first frames draw, read while the
    // window opens.
    SdlWindowBackend(const std::string& title, int width, int height, bool vsync,
                     std::unique_ptr<PictureDecoder> decoder = nullptr, const std::vector<std::string>& queued = {});
    ~SdlWindowBackend() override;

    // Turns one SDL input event into engine input; false when it is not input.
    bool TakeInput(const SDL_Event& event);
    // Shows the last frame again (after the window was uncovered).
    void Redraw();
    const char* RendererName() const { return rendererName_.c_str(); }
    bool HasVsync() const { return vsync_; }

    ScreenInfo Screen() const override;
    void PollInput(std::vector<InputEvent>& events) override;
    void Present(const DrawList& frame) override;
    // Keeps the frame for a capture or a redraw without drawing it: the screen goes on showing
    // the cover until the scene's frame.
    void PresentBeforeSceneChange(const DrawList& frame) override { lastFrame_ = frame; }
    TextureResidency::State LoadTexture(const std::string& resourcePath) override;
    void FreeTexture(const std::string& resourcePath) override;
    // Read on the drawer's picture workers (SdlTextureCache::ReadAhead).
    void ReadPicturesAhead(const std::vector<std::string>& resourcePaths) override { drawer_->ReadAhead(resourcePaths); }
    void ScenesChanged() override { memory_.Changed(); }
    std::optional<CapturedFrame> Capture() override;
    // The last frame drawn again into a texture that stays on the GPU (SdlFrameDrawer::KeepDrawn).
    std::shared_ptr<const Texture2D> CaptureTexture() override;
    // Hands the allowed orientations to SDL (the mobile ports read the hint); a desktop
    // window keeps its shape.
    void ApplyOrientation(const OrientationRules& rules) override;

    // The engine's finger number of an SDL finger: 0 for the mouse, 1 and up for fingers.
    static int FingerOf(const SDL_TouchFingerEvent& finger);

private:
    ScreenOrientation HeldOrientation(int width, int height) const;

    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlFrameDrawer> drawer_;
    SdlMemoryUpkeep memory_;
    std::size_t droppedPictures_ = 0;  // the drawer's count when last seen
    std::vector<InputEvent> queued_;
    DrawList lastFrame_;
    bool vsync_ = false;
    std::string rendererName_;
};

}  // namespace Engine::Sdl
