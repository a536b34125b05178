#pragma once
// The touches of the current frame and the back key.
//
// Each finger shows Began in the frame it went down, then Moved or Stationary, then Ended
// (or Canceled) for exactly one frame, after which it is gone. A finger never begins and
// ends in one frame: when a backend reports both, the end is kept for the next frame, so a
// quick tap is always seen.
#include <vector>

#include "Engine/Input/InputEvent.h"
#include "Engine/Input/Touch.h"

namespace Engine {

class Input {
public:
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    // The back key (Escape on a desktop) went down this frame.
    static bool BackKeyPressed();

    // Called by the frame loop once a frame with what the backend reported.
    static void BeginFrame(std::vector<InputEvent>& events);
    static void Reset();
};

}  // namespace Engine
