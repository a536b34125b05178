#pragma once
// One booster's hero block in the level-start popup, on an object named after the booster
// ("JokerBooster"): the booster's character, its bomb, a new badge and its level. The level
// fixes the booster, so selecting changes nothing; in a debug build the select button opens a
// row of booster levels to try the hero at.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}
namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Game::View::Hud {
class CharacterView;
}

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayBoosterView final : public Shared::View::BaseView {
public:
    static constexpr const char* NAME_SUFFIX = "Booster";
    // CONTAINER holds the character's place BOOSTER and its BOMB; INFO the NEW_BADGE, the LEVEL
    // label, the debug LEVEL_SELECTOR and the SELECT_BUTTON.
    struct Parts {
        static constexpr const char* CONTAINER = "BoosterContainer";
        static constexpr const char* BOOSTER = "Booster";
        static constexpr const char* BOMB = "Bomb";
        static constexpr const char* INFO = "BoosterInfo";
        static constexpr const char* NEW_BADGE = "NewBadge";
        static constexpr const char* LEVEL = "Level";
        static constexpr const char* LEVEL_SELECTOR = "LevelSelector";
        static constexpr const char* SELECT_BUTTON = "SelectButton";
    };

    PlayBoosterView() = default;
    // A clone finds its own parts when it wakes.
    PlayBoosterView(const PlayBoosterView& other) : BaseView(other) {}

    Game::Model::Boosters::BoosterName boosterName() const { return boosterName_; }
    Game::Model::Boosters::Booster* booster() const { return booster_; }
    // The enclosing popup's level, read anew each time: the popup may have let it go.
    Game::Model::Levels::Level* level() const;

    void Refresh();
    void UpdateContent();
    void SelectPressed();
    // Debug builds: shows the hero at that booster level.
    void LevelSelected(int levelNumber);

    Game::View::Hud::CharacterView* characterView() const;
    Engine::GameObject* levelSelector() const { return levelSelector_.Get(); }

protected:
    // Throws "Invalid name: <name>" for a name without the suffix; a prefix that is no
    // booster fails its parse.
    void Awake() override;

private:
    void OfferConfiguredLevels(Engine::GameObject& selector);
    Game::Model::Boosters::BoosterName boosterName_ = Game::Model::Boosters::BoosterName::None;
    Game::Model::Boosters::Booster* booster_ = nullptr;
    Engine::Ref<Engine::GameObject> boosterChild_;
    Engine::Ref<Engine::GameObject> bomb_;
    Engine::Ref<Engine::GameObject> newBadge_;
    Engine::Ref<Engine::TextLabel> levelText_;
    Engine::Ref<Engine::GameObject> levelSelector_;
    Engine::Ref<Game::View::Hud::CharacterView> characterView_;
    std::vector<Engine::Subscription> clicks_;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
