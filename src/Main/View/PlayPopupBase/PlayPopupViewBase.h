#pragma once
// The level-start popup's base: the level's mode, the booster hero the level fixes, its name,
// the power-up strip and Play. The popup owns the level it offers until Play hands it to the
// level start; closed without Play it lets the level go.
#include <memory>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayBoosterView;
class PlayPowerUpsView;

class PlayPopupViewBase : public PopupView {
public:
    using Level = Game::Model::Levels::Level;
    // MODE holds one picture per level mode ("<mode>Mode"); BOOSTER_CONTAINER a TITLE and
    // BOOSTERS, one PlayBoosterView per booster; CONTENT_HOLDER the TITLE, the LEVEL_NAME, the
    // power-up strip, the PLAY button with its TEXT and the close button.
    struct Parts : PopupView::Parts {
        static constexpr const char* BACKGROUND = "Background";
        static constexpr const char* BACKGROUND_HARD = "BackgroundHard";
        static constexpr const char* MODE = "Mode";
        static constexpr const char* MODE_SUFFIX = "Mode";
        static constexpr const char* NO_BOOSTER = "NoBooster";
        static constexpr const char* BOOSTER_CONTAINER = "BoosterContainer";
        static constexpr const char* BOOSTERS = "Boosters";
        static constexpr const char* CONTENT_HOLDER = "ContentHolder";
        static constexpr const char* LEVEL_NAME = "LevelName";
        static constexpr const char* PLAY = "Play";
    };

    PlayPopupViewBase();
    PlayPopupViewBase(const PlayPopupViewBase& other);
    ~PlayPopupViewBase() override;

    // The level on offer; null once Play has handed it on or the popup has closed without it.
    Level* level() const { return level_.get(); }
    // Set by the opener before the popup opens.
    void SetLevel(std::unique_ptr<Level> level);

    void Open() override;
    void CloseFinished() override;
    // Closes the popup and starts the level with the chosen power-up's start routine; acts
    // once per opening.
    virtual void PlayPressed();

    PlayPowerUpsView* powerUpsView() const;
    const std::vector<Engine::Ref<PlayBoosterView>>& boosterViews() const { return boosterViews_; }
    Engine::Button* playButton() const { return playButton_.Get(); }
    Engine::TextLabel* playText() const { return playText_.Get(); }
    // The ribbon's title.
    Engine::TextLabel* titleText() const { return titleText_.Get(); }

protected:
    void Awake() override;
    Engine::GameObject* background() const { return background_.Get(); }
    Engine::GameObject* backgroundHard() const { return backgroundHard_.Get(); }

private:
    std::unique_ptr<Level> level_;
    Engine::Ref<Engine::GameObject> background_;
    Engine::Ref<Engine::GameObject> backgroundHard_;
    Engine::Ref<Engine::GameObject> mode_;
    Engine::Ref<Engine::GameObject> noBooster_;
    Engine::Ref<Engine::GameObject> boosterContainer_;
    Engine::Ref<Engine::TextLabel> boosterContainerTitle_;
    std::vector<Engine::Ref<PlayBoosterView>> boosterViews_;
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> levelNameText_;
    Engine::Ref<PlayPowerUpsView> powerUpsView_;
    Engine::Ref<Engine::Button> playButton_;
    Engine::Ref<Engine::TextLabel> playText_;
    Engine::Subscription playClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
