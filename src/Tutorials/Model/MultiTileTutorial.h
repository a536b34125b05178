#pragma once
// The multi tile tutorial: kept for its stored record, it never starts.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class MultiTileTutorial final : public EnterLevelTutorialBase {
public:
    explicit MultiTileTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::DISABLED) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
