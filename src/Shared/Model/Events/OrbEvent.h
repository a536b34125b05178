#pragma once
// The orb event: a competition in groups; the orbs collected in map levels are the score,
// ranked by the server.
#include <string>

#include "Shared/Model/Events/EventBase.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

class OrbEvent final : public EventBase {
public:
    explicit OrbEvent(std::string id) : EventBase(std::move(id)) {}
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
