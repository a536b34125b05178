/*
 * Builds a set of map boxes out of sight and finds them again for the popups that need one. Build
 * puts level buttons and boxes under a root of its own through MapScene's helpers, and Start
 * switches that root off. PowerUpBoxAfter and FirstBoosterBox then look a box up by its path, so
 * the names they use must be the ones Build gave.
 */
#include "Scenes/Gallery/GalleryMapBoxes.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Model/Boosters/Booster.h"
#include "Scenes/Map/MapScene.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Scenes {

namespace {
constexpr const char* kButtons = "Buttons";
constexpr const char* kBoxes = "Boxes";

using Game::Model::Boosters::Booster;

// The cage the first booster a player frees sits in.
const Booster* FirstCagedBooster() {
    // The strict comparison keeps the earlier name when two unlock levels are equal. Null comes
    // back when none of the names has a booster.
    const Booster* first = nullptr;
    for (const auto name : MapScene::CAGED_BOOSTERS) {
        const Booster* booster = Booster::FindByName(name);
        if (booster && (!first || booster->unlockLevel() < first->unlockLevel())) first = booster;
    }
    return first;
}

std::string CageName(const Booster& booster) { return Shared::Model::EnumUtil::Name(booster.name()) + "Booster"; }

template <typename T>
T* BoxNamed(const std::string& name) {
    // Start switches the root off, so the search has to reach inactive objects too.
    auto* box = Engine::SceneManager::FindObject(std::string(GalleryMapBoxes::ROOT) + "/" + kBoxes + "/" + name, true);
    return box ? box->GetComponent<T>() : nullptr;
}

void AddBox(Engine::GameObject& root, int level, const std::string& name) {
    Engine::GameObject& buttons = *root.FindChild(kButtons);
    // Boxes at the same level share one button, which must exist before a box is placed beside it.
    if (!buttons.FindChild(MapScene::LevelButtonName(level)))
        MapScene::AddLevelButton(buttons, MapScene::LevelButtonName(level), level);
    MapScene::AddBoxBeside(*root.FindChild(kBoxes), buttons, level, name);
}
}  // namespace

void GalleryMapBoxes::Build(Engine::Scene& scene) {
    Engine::GameObject& root = Engine::GameObject::Create(ROOT, scene);
    Engine::GameObject::Create(kButtons, &root);
    Engine::GameObject::Create(kBoxes, &root);
    for (const auto& box : MapScene::POWER_UP_BOXES) AddBox(root, box.level, box.name);
    if (const Booster* booster = FirstCagedBooster()) AddBox(root, booster->unlockLevel(), CageName(*booster));
    root.AddComponent<GalleryMapBoxes>();
}

void GalleryMapBoxes::Start() { GetGameObject().SetActive(false); }

Map::View::PowerUpBoxView* GalleryMapBoxes::PowerUpBoxAfter(const Shared::Model::PowerUps::PowerUp* shown) {
    const auto& boxes = MapScene::POWER_UP_BOXES;
    std::size_t next = 0;
    // With two boxes, a match at 0 gives 1, and a match at 1 gives (1 + 1) % 2 = 0. Null or an
    // unmatched power-up leaves 0.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto* box = BoxNamed<Map::View::PowerUpBoxView>(boxes[i].name);
        if (shown && box && box->powerUp() == shown) next = (i + 1) % boxes.size();
    }
    return BoxNamed<Map::View::PowerUpBoxView>(boxes[next].name);
}

Map::View::BoosterBoxView* GalleryMapBoxes::FirstBoosterBox() {
    const Booster* booster = FirstCagedBooster();
    return booster ? BoxNamed<Map::View::BoosterBoxView>(CageName(*booster)) : nullptr;
}

}  // namespace Tavorin::Tessaro::Scenes
