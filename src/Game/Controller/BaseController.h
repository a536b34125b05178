#pragma once
// Base of every controller: a component on one of the level scene's two controller objects
// that plays on the board what the model decides. Nothing keeps a pointer to a controller;
// everyone asks ControllerSingletons, which forgets a controller when it is destroyed.
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Controller {

class BaseController : public Shared::View::BaseView {
protected:
    // Only leaves the registry: a controller has no animator of its own to switch off.
    void OnDestroy() override;
};

}  // namespace Tavorin::Tessaro::Game::Controller
