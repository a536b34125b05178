/*
 * Shows the child whose name equals the enum name of the running level's group type and hides its
 * siblings, so child names must match the enum exactly. Without a level, named children are all
 * hidden.
 */
#include "Main/View/Common/LevelGroupTypeCharacterView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Main::View::Common {

void LevelGroupTypeCharacterView::UpdateState() {
    auto* levelView = Game::View::LevelView::instance();
    const auto* level = levelView ? levelView->level() : nullptr;
    const std::string type = level ? Shared::Model::EnumUtil::Name(level->levelGroupType()) : std::string();
    for (auto* child : GetGameObject().Children()) child->SetActive(child->Name() == type);
}

}  // namespace Tavorin::Tessaro::Main::View::Common
