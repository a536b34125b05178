#pragma once
#include "Engine/Core/DateTime.h"

namespace Engine {

// Wall clocks. Game and real frame time live with the frame loop, not here.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;
    // The local wall-clock reading, expressed as if it were UTC (fields as the player sees them).
    virtual DateTime LocalNow() const = 0;
};

class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override;
    DateTime LocalNow() const override;
};

// A clock that tests set and move by hand.
class FakeClock final : public IClock {
public:
    explicit FakeClock(DateTime utc = DateTimeFromUnixMilliseconds(1'700'000'000'000LL),
                       std::chrono::minutes localOffset = std::chrono::minutes(60))
        : utc_(utc), localOffset_(localOffset) {}
    DateTime UtcNow() const override { return utc_; }
    DateTime LocalNow() const override { return utc_ + localOffset_; }
    void SetUtc(DateTime utc) { utc_ = utc; }
    void SetLocal(DateTime local) { utc_ = local - localOffset_; }
    void SetLocalOffset(std::chrono::minutes offset) { localOffset_ = offset; }
    template <typename Rep, typename Period>
    void Advance(std::chrono::duration<Rep, Period> d) { utc_ += std::chrono::duration_cast<std::chrono::milliseconds>(d); }

private:
    DateTime utc_;
    std::chrono::minutes localOffset_;
};

}  // namespace Engine
