#pragma once
// A backend without a window, for tests and CI: the screen is whatever the test sets, input
// is scripted, and each presented frame's draw list is kept so a test can assert on what
// would be seen. It does not rasterise unless asked: a capture is a black frame of the
// screen's size, or, for picture tests, the last presented frame drawn by the software
// renderer.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backends/Backend.h"

namespace Engine::Headless {

class HeadlessBackend final : public IBackend {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    void SetScreen(ScreenInfo screen) { screen_ = screen; }
    // The player turns the device: the screen turns with it when the game's rules allow it.
    void RotateDevice(ScreenOrientation held);
    // Every set of rotation rules the game handed over, oldest first.
    const std::vector<OrientationRules>& AppliedOrientations() const { return appliedOrientations_; }

    // Scripted input, delivered in the next frame.
    void TouchDown(Vector2 screenPosition, int fingerId = 0);
    void TouchMove(Vector2 screenPosition, int fingerId = 0);
    void TouchUp(Vector2 screenPosition, int fingerId = 0);
    void TouchCancel(Vector2 screenPosition, int fingerId = 0);
    void PressBack();

    // Captures (the popups' frozen backdrop) draw the last presented frame instead of black.
    void SetDrawnCaptures(bool drawn) { drawnCaptures_ = drawn; }

    // Pictures asked for through TextureResidency stay loading while held, as on a slow
    // device (tests of the waits on them).
    void HoldTextureLoads(bool hold) { holdTextureLoads_ = hold; }
    TextureResidency::State LoadTexture(const std::string& resourcePath) override;
    // Reads nothing (its frames are drawn only when captured, from the files then); keeps
    // what it was asked for, oldest first, for tests of who asks.
    void ReadPicturesAhead(const std::vector<std::string>& resourcePaths) override;
    const std::vector<std::string>& PicturesAskedAhead() const { return picturesAskedAhead_; }

    const DrawList& LastFrame() const { return lastFrame_; }
    int PresentedFrames() const { return presentedFrames_; }

    ScreenInfo Screen() const override { return screen_; }
    void PollInput(std::vector<InputEvent>& events) override;
    void Present(const DrawList& frame) override;
    std::optional<CapturedFrame> Capture() override;
    // Without drawn captures every capture is the same black picture, so one texture of the
    // screen's size is made and handed out again while that size holds: filling 6 MB of black
    // for each popup's backdrop was a third of an opening's work.
    std::shared_ptr<const Texture2D> CaptureTexture() override;
    // A fixed orientation turns the screen to it at once, as a phone does; automatic rotation
    // turns it to how the device is held when the rules allow that.
    void ApplyOrientation(const OrientationRules& rules) override;

private:
    void TurnScreen(ScreenOrientation to);

    ScreenInfo screen_;
    OrientationRules rules_;
    std::vector<OrientationRules> appliedOrientations_;
    std::vector<InputEvent> queued_;
    std::vector<std::string> picturesAskedAhead_;
    DrawList lastFrame_;
    std::shared_ptr<const Texture2D> blankCapture_;
    int presentedFrames_ = 0;
    bool drawnCaptures_ = false;
    bool holdTextureLoads_ = false;
};

}  // namespace Engine::Headless
