#pragma once
#include "Shared/Model/Events/EventGroupScore.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

// A group member's place: equal scores share a rank, counted from 1.
struct RankedEventGroupScore {
    int rank = 0;
    const EventGroupScore* eventGroupScore = nullptr;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
