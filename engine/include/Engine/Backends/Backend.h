#pragma once
// What the frame loop needs of a platform backend (the SDL window, the headless test backend).
// No platform type appears here: input comes in as InputEvents, drawing goes out as a
// DrawList, pictures come back as plain RGB bytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Input/InputEvent.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/TextureResidency.h"

namespace Engine {

class Texture2D;

// 24-bit RGB, rows from the top of the screen down, no padding.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class IBackend {
public:
    virtual ~IBackend() = default;

    // The screen as it is now (size may change with rotation or a resized window).
    virtual ScreenInfo Screen() const = 0;
    // Appends the input that arrived since the last call, oldest first.
    virtual void PollInput(std::vector<InputEvent>& events) = 0;
    // Draws the frame's sorted list and presents it.
    virtual void Present(const DrawList& frame) = 0;
    // A frame after which a scene loads or unloads, in the next frame's scene phase. Such
    // frames run behind the loading cover and the scene's own frame follows, so a window may
    // leave the screen as it is rather than wait for the display to show them: each scene of
    // the start loads in a frame of its own. By default the frame is presented like any other.
    virtual void PresentBeforeSceneChange(const DrawList& frame) { Present(frame); }
    // What the last Present showed; nullopt when the backend cannot read it back.
    virtual std::optional<CapturedFrame> Capture() = 0;
    // The same as a picture a later frame can draw (a popup's frozen backdrop); null when the
    // backend cannot read it back. By default a new texture of the capture's pixels; a backend
    // that draws on a GPU may keep the pixels there (Texture2D::HasPixels is then false).
    virtual std::shared_ptr<const Texture2D> CaptureTexture();
    // The game's rotation rules changed (the frame loop calls this before reading Screen()).
    virtual void ApplyOrientation(const OrientationRules& rules) = 0;

    // A picture asked for through TextureResidency, before the frame that may draw it. A
    // backend without textures of its own (headless) only checks that the file is there.
    virtual TextureResidency::State LoadTexture(const std::string& resourcePath);
    // Pictures (resource paths) a screen about to be built will draw, named while the one
    // before still shows: a backend that reads picture files may begin reading them now, so
    // the frame that first draws them does not wait for it. What is drawn does not change, and
    // a picture read ahead that no frame draws goes like any other. By default nothing is read.
    virtual void ReadPicturesAhead(const std::vector<std::string>& /*resourcePaths*/) {}
    // A picture TextureResidency let go of; its texture can be freed.
    virtual void FreeTexture(const std::string& /*resourcePath*/) {}
    // Scenes were loaded or unloaded in the frame just presented: what a left screen freed can
    // go back to the system once the new one has settled.
    virtual void ScenesChanged() {}
};

}  // namespace Engine
