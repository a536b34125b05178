// How the scripted player keeps real time while the next day's loopback answers are awaited:
// each such frame holds back until the previous one has had its real share of a second, and
// the frames run free again as soon as nothing is awaited.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "RealTimePace.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

using std::chrono::milliseconds;

TEST(PlaythroughRealTimePaceTest, holdsAFrameBackOnlyWhileAnswersAreAwaitedAcrossIt) {
    constexpr milliseconds FRAME{16};
    struct Frame {
        int startsAtMs;  // when the frame would start, from an arbitrary origin
        bool awaiting;
        int heldMs;      // how long the pace holds it back
    };
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } cases[] = {
        {"freeFramesAreNeverHeld", {{0, false, 0}, {1, false, 0}, {2, false, 0}}},
        {"theFirstAwaitingFrameStartsAtOnce", {{0, false, 0}, {1, true, 0}}},
        {"fastFramesWhileAwaitingTakeTheirShare", {{0, true, 0}, {2, true, 14}, {17, true, 15}}},
        // A held frame counts from when it really started, so the pace does not drift.
        {"aHeldFrameCountsFromItsHeldStart", {{0, true, 0}, {1, true, 15}, {20, true, 12}}},
        {"aSlowFrameIsNotHeldAfter", {{0, true, 0}, {40, true, 0}, {41, true, 15}}},
        // Once the answers are in, the next wait starts afresh instead of from an old frame.
        {"theAnswerEndsTheHold", {{0, true, 0}, {1, false, 0}, {2, true, 0}, {3, true, 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RealTimePace pace(FRAME);
        const RealTimePace::Time origin{};
        for (const Frame& frame : c.frames)
            EXPECT_EQ(pace.HoldBeforeFrame(frame.awaiting, origin + milliseconds(frame.startsAtMs)), milliseconds(frame.heldMs))
                << "the frame at " << frame.startsAtMs << " ms";
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
