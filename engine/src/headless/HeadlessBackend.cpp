#include "Engine/Headless/HeadlessBackend.h"

namespace Engine::Headless {

void HeadlessBackend::TouchDown(Vector2 p, int finger) { queued_.push_back({InputEvent::Kind::TouchDown, finger, p}); }
void HeadlessBackend::TouchMove(Vector2 p, int finger) { queued_.push_back({InputEvent::Kind::TouchMove, finger, p}); }
void HeadlessBackend::TouchUp(Vector2 p, int finger) { queued_.push_back({InputEvent::Kind::TouchUp, finger, p}); }
void HeadlessBackend::TouchCancel(Vector2 p, int finger) { queued_.push_back({InputEvent::Kind::TouchCancel, finger, p}); }
void HeadlessBackend::PressBack() { queued_.push_back({InputEvent::Kind::BackKey, 0, {}}); }

void HeadlessBackend::PollInput(std::vector<InputEvent>& events) {
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void HeadlessBackend::Present(const DrawList& frame) {
    lastFrame_ = frame;
    ++presentedFrames_;
}

std::optional<CapturedFrame> HeadlessBackend::Capture() {
    CapturedFrame frame;
    frame.width = screen_.width;
    frame.height = screen_.height;
    frame.rgb.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 3, 0);
    return frame;
}

}  // namespace Engine::Headless
