/*
 * Works out how long to hold a frame back so that frame starts keep a minimum spacing while
 * answers are awaited.
 */
#include "RealTimePace.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

std::chrono::nanoseconds RealTimePace::HoldBeforeFrame(bool awaitingAnswers, Time now) {
    if (!awaitingAnswers) {
        lastFrameStart_.reset();
        return std::chrono::nanoseconds::zero();
    }
    std::chrono::nanoseconds hold = std::chrono::nanoseconds::zero();
    if (lastFrameStart_ && now < *lastFrameStart_ + frame_) hold = *lastFrameStart_ + frame_ - now;
    // The held start is stored, not `now`: with 16 ms frames, a start at 100 and now at 105 give
    // hold 11 and store 116.
    lastFrameStart_ = now + hold;
    return hold;
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
