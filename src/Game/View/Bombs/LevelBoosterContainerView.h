#pragma once
// Holds the level's booster slot, built from the template (its first child at wake-up) when
// a level that supports boosters loads with one.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View::Bombs {

class LevelBoosterView;

class LevelBoosterContainerView final : public Shared::View::SingletonBaseView<LevelBoosterContainerView> {
public:
    // The slot of that booster ("<booster>Booster"), or null.
    LevelBoosterView* GetBoosterView(Model::Boosters::BoosterName boosterName) const;
    std::vector<LevelBoosterView*> boosterViews() const;
    void AddBooster(Model::Levels::Level& level);
    // Throws the aimed bomb as the bottom panel's activate button does.
    void ActivateBomb();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded(Model::Levels::Level& level);

    Engine::Ref<Engine::GameObject> boosterPrefab_;
    Engine::Subscription levelLoaded_;
};

}  // namespace Tavorin::Tessaro::Game::View::Bombs
