#pragma once
// The shared tutorial types the rules of this folder are written in. The rules live here, above
// the shared model, because they read the game's boosters, power-ups, levels and map.
#include "Shared/Model/Tutorials/Tutorial.h"

namespace Tavorin::Tessaro::Tutorials::Model {

using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Shared::Model::Tutorials::TutorialTrigger;

}  // namespace Tavorin::Tessaro::Tutorials::Model
