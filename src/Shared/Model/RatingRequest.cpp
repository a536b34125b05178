/*
 * Keeps the current state beside the one last loaded or saved, and compares them on saving.
 */
#include "Shared/Model/RatingRequest.h"

#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model {

void RatingRequest::Load() {
    state_ = GetPrefEnum(STATE_PREF, State::OPEN);
    oldState_ = state_;
}

// From OPEN, sending RATE twice stores it twice but tracks it once.
void RatingRequest::Send(State state) {
    state_ = state;
    Save();
}

void RatingRequest::Save() {
    SetPrefEnum(STATE_PREF, state_);
    ModelBase::Save();
    if (state_ == oldState_) return;
    oldState_ = state_;
    Trackings::Tracking::instance().TrackRatingRequest(EnumUtil::Name(state_));
}

}  // namespace Tavorin::Tessaro::Shared::Model
