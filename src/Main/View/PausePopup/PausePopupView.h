#pragma once
// The pause of a running level: Continue (and the close button, and the back key) goes on,
// Give up leaves to the map, after one warning when leaving would cost energy, a balloon or
// the orbs collected.
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/View/LevelHandle.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::Common {
class GiveUpInfoView;
class LevelGroupTypeCharacterView;
}  // namespace Tavorin::Tessaro::Main::View::Common

namespace Tavorin::Tessaro::Main::View::PausePopup {

class PausePopupView final : public PopupView {
public:
    struct Parts : PopupView::Parts {
        static constexpr const char* LEVEL_NAME = "LevelName";
        // In BUTTONS.
        static constexpr const char* CONTINUE = "Continue";
        static constexpr const char* GIVE_UP = "GiveUp";
    };

    using Level = Game::Model::Levels::Level;

    PausePopupView();
    PausePopupView(const PausePopupView& other);

    // The level paused; null once the level view has let it go or the popup has closed.
    Level* level() const { return level_.Get(); }
    // Set by the opener: the level view's level.
    void SetLevel(Level* level) { level_ = Game::View::LevelHandle::Of(level); }

    void Open() override;
    void Close() override;
    void Continue();
    void GiveUp();

    Common::GiveUpInfoView* giveUpInfoView() const;
    Common::LevelGroupTypeCharacterView* characterView() const;

protected:
    void Awake() override;

private:
    Game::View::LevelHandle level_;
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> levelNameText_;
    Engine::Ref<Common::GiveUpInfoView> giveUpInfoView_;
    Engine::Ref<Common::LevelGroupTypeCharacterView> characterView_;
    Engine::Subscription continueClick_;
    Engine::Subscription giveUpClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::PausePopup
