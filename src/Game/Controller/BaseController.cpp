/*
 * Takes a controller out of the ControllerSingletons registry when it is destroyed.
 */
#include "Game/Controller/BaseController.h"

#include "Game/Controller/ControllerSingletons.h"

namespace Tavorin::Tessaro::Game::Controller {

void BaseController::OnDestroy() { ControllerSingletons::Remove(*this); }

}  // namespace Tavorin::Tessaro::Game::Controller
