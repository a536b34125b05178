/*
 * Stores a goal's remaining count and tells listeners when it changes.
 */
#include "Game/Model/Goals/Goal.h"

#include "Engine/Core/TypeName.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Goals {

void Goal::SetRemainingCount(int value) {
    // The count starts at -1, so the first count is published even when it is 0, and reached() is
    // false until then.
    if (value == remainingCount_) return;
    remainingCount_ = value;
    OnRemainingCountChanged.Invoke(*this);
}

bool Goal::reached() const {
    if (remainingCount_ != 0) return false;
    Shared::Model::Log::Of<Goal>().Debug("Goal " + Engine::ShortTypeName(typeid(*this)) + " reached");
    return true;
}

std::string Goal::name() const { return Engine::ShortTypeName(typeid(*this)); }

}  // namespace Tavorin::Tessaro::Game::Model::Goals
