/*
 * Turns a group and a name into a template path, then hands the lookup or cloning to the base
 * manager. The group's part of the path comes from its EnumNames entry.
 */
#include "Main/View/MainAssetsManager.h"

#include "Game/View/Hud/CharacterView.h"

namespace Tavorin::Tessaro::Main::View {

std::string MainAssetsManager::GetSprite(Group group, const std::string& spriteName) {
    return GetSprite(Shared::Model::EnumUtil::Name(group) + "/" + spriteName);
}

std::string MainAssetsManager::CharacterPath(const std::string& boosterName) {
    // "Moves" gives "AnimatedCharacters/MovesCharacter".
    return Shared::Model::EnumUtil::Name(Group::AnimatedCharacters) + "/" + boosterName + "Character";
}

Game::View::Hud::CharacterView* MainAssetsManager::InstantiateCharacter(const std::string& boosterName, Engine::GameObject* parent) {
    Engine::GameObject* clone = InstantiateGameObject(CharacterPath(boosterName), parent);
    return clone ? clone->GetComponent<Game::View::Hud::CharacterView>() : nullptr;
}

}  // namespace Tavorin::Tessaro::Main::View
