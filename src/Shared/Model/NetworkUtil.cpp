/*
 * Asks the platform service afresh on each call and keeps no answer.
 */
#include "Shared/Model/NetworkUtil.h"

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model {

bool NetworkUtil::online() { return Engine::Services::App().IsInternetReachable(); }

}  // namespace Tavorin::Tessaro::Shared::Model
