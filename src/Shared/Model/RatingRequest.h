#pragma once
// The state of the request to rate the app. Only real changes of the state are tracked.
#include <array>
#include <string_view>

#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model {

class RatingRequest final : public ModelBase {
public:
    enum class State { OPEN, RATE, NO_RATE, FEEDBACK, NO_FEEDBACK, PAUSED };

    static constexpr const char* STATE_PREF = "State";

    static RatingRequest& instance() { return RecordInstance<RatingRequest>::Get(); }

    State state() const { return state_; }
    // The state at the last load or save.
    State oldState() const { return oldState_; }

    // Sets the state and saves.
    void Send(State state);

    void Load() override;
    // Stores the state's name and flushes; a changed state is reported to tracking.
    void Save() override;

private:
    friend class RecordInstance<RatingRequest>;
    RatingRequest() : ModelBase(std::nullopt) {}

    State state_ = State::OPEN;
    State oldState_ = State::OPEN;
};

template <>
struct EnumNames<RatingRequest::State> {
    static constexpr std::array<std::string_view, 6> names = {"OPEN",     "RATE",        "NO_RATE",
                                                              "FEEDBACK", "NO_FEEDBACK", "PAUSED"};
};

}  // namespace Tavorin::Tessaro::Shared::Model
