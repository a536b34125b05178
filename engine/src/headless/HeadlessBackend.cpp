/*
 * Runs the engine without a display: callers queue touches and the back key for PollInput, and the
 * last frame, the orientation rules and the pictures asked for ahead are kept for inspection.
 * Turning the screen swaps its width and height, which Capture then uses for its picture size.
 */
#include "Engine/Headless/HeadlessBackend.h"

#include <utility>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/Texture2D.h"

namespace Engine::Headless {

void HeadlessBackend::TouchDown(Vector2 p, int finger) { queued_.push_back({InputEvent::Kind::TouchDown, finger, p}); }
void HeadlessBackend::TouchMove(Vector2 p, int finger) { queued_.push_back({InputEvent::Kind::TouchMove, finger, p}); }
void HeadlessBackend::TouchUp(Vector2 p, int finger) { queued_.push_back({InputEvent::Kind::TouchUp, finger, p}); }
void HeadlessBackend::TouchCancel(Vector2 p, int finger) { queued_.push_back({InputEvent::Kind::TouchCancel, finger, p}); }
void HeadlessBackend::PressBack() { queued_.push_back({InputEvent::Kind::BackKey, 0, {}}); }

void HeadlessBackend::PollInput(std::vector<InputEvent>& events) {
    // Appended after events already in the list, in the order queued; clearing the queue delivers
    // each once.
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

TextureResidency::State HeadlessBackend::LoadTexture(const std::string& resourcePath) {
    // While held, a load is not passed on at all and simply reports Loading.
    if (holdTextureLoads_) return TextureResidency::State::Loading;
    return IBackend::LoadTexture(resourcePath);
}

void HeadlessBackend::ReadPicturesAhead(const std::vector<std::string>& resourcePaths) {
    picturesAskedAhead_.insert(picturesAskedAhead_.end(), resourcePaths.begin(), resourcePaths.end());
}

void HeadlessBackend::Present(const DrawList& frame) {
    lastFrame_ = frame;
    ++presentedFrames_;
}

namespace {
bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
}  // namespace

void HeadlessBackend::TurnScreen(ScreenOrientation to) {
    const bool wide = screen_.width > screen_.height;
    // Swaps only when the shape differs: 1080 by 1920 becomes 1920 by 1080 for LandscapeLeft, and
    // LandscapeRight then changes nothing.
    if (IsLandscape(to) != wide) std::swap(screen_.width, screen_.height);
}

void HeadlessBackend::RotateDevice(ScreenOrientation held) {
    // Stored even when the rules forbid turning, so ApplyOrientation can turn to it once they
    // allow it.
    screen_.deviceOrientation = held;
    if (rules_.Allows(held)) TurnScreen(held);
}

void HeadlessBackend::ApplyOrientation(const OrientationRules& rules) {
    rules_ = rules;
    appliedOrientations_.push_back(rules);
    if (rules.orientation == ScreenOrientation::AutoRotation) {
        if (rules.Allows(screen_.deviceOrientation)) TurnScreen(screen_.deviceOrientation);
    } else if (rules.orientation != ScreenOrientation::Unknown) {
        TurnScreen(rules.orientation);
    }
}

std::optional<CapturedFrame> HeadlessBackend::Capture() {
    if (drawnCaptures_) return RenderPicture(lastFrame_, screen_.width, screen_.height);
    CapturedFrame frame;
    frame.width = screen_.width;
    frame.height = screen_.height;
    // Black, three bytes a pixel; widened before multiplying so a large size does not overflow
    // int.
    frame.rgb.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 3, 0);
    return frame;
}

std::shared_ptr<const Texture2D> HeadlessBackend::CaptureTexture() {
    if (drawnCaptures_) return IBackend::CaptureTexture();
    // The blank texture is shared between calls and made anew only when the screen size changes.
    if (!blankCapture_ || blankCapture_->Width() != screen_.width || blankCapture_->Height() != screen_.height)
        blankCapture_ = IBackend::CaptureTexture();
    return blankCapture_;
}

}  // namespace Engine::Headless
