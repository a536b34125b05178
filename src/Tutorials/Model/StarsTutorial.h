#pragma once
// The stars tutorial: kept for its stored record, it never starts.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class StarsTutorial final : public EnterLevelTutorialBase {
public:
    explicit StarsTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::DISABLED) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
