#pragma once
// A backend without a window, for tests and CI: the screen is whatever the test sets, input
// is scripted, and each presented frame's draw list is kept so a test can assert on what
// would be seen. It does not rasterise: a capture is a frame of the screen's size filled
// with the clear colour.
#include <vector>

#include "Engine/Backends/Backend.h"

namespace Engine::Headless {

class HeadlessBackend final : public IBackend {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    void SetScreen(ScreenInfo screen) { screen_ = screen; }

    // Scripted input, delivered in the next frame.
    void TouchDown(Vector2 screenPosition, int fingerId = 0);
    void TouchMove(Vector2 screenPosition, int fingerId = 0);
    void TouchUp(Vector2 screenPosition, int fingerId = 0);
    void TouchCancel(Vector2 screenPosition, int fingerId = 0);
    void PressBack();

    const DrawList& LastFrame() const { return lastFrame_; }
    int PresentedFrames() const { return presentedFrames_; }

    ScreenInfo Screen() const override { return screen_; }
    void PollInput(std::vector<InputEvent>& events) override;
    void Present(const DrawList& frame) override;
    std::optional<CapturedFrame> Capture() override;

private:
    ScreenInfo screen_;
    std::vector<InputEvent> queued_;
    DrawList lastFrame_;
    int presentedFrames_ = 0;
};

}  // namespace Engine::Headless
