#pragma once
// The level event's own map: 8 level buttons on a winding path with two gift boxes, and the
// fox, carrying a balloon for each one left, standing on the level to play. Each opening
// walks the fox on from where it stood after a won level (the first opening of an event plays
// the intro and walks to level 1), hands out the gift on the way, and then shows what comes
// next: the won popup once every level is won, the over popup for an ended event, or, without
// balloons, the map starting over and the buy-energy popup. A gift claimed on an earlier
// opening and not yet delivered is delivered at the next.
//
// The popup takes no touches while the fox walks; the guard that turns them off gives them
// back however the walk ends, and each wait for a walk lasts at most the clip and a second.
#include <memory>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Shared::Model::Events {
class LevelEvent;
}
namespace Tavorin::Tessaro::Main::Model::Shop {
class CurrencyShopItemBase;
}
namespace Tavorin::Tessaro::Game::View::Hud {
class CharacterView;
}

namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup {

class LevelEventMapButtonView;

class LevelEventMapPopupView final : public PopupView {
public:
    // INFO; under MAP_LEVELS the level buttons, CHARACTER/FOX (with FOX_RIG and its animator),
    // INTRO_EFFECTS, GIFT1 and GIFT2. The walks move CHARACTER, a plain object the layout
    // leaves alone; the fox's UI parts follow it.
    struct Parts : PopupView::Parts {
        static constexpr const char* INFO = "Info";
        static constexpr const char* MAP_LEVELS = "MapLevels";
        static constexpr const char* CHARACTER = "Character";
        static constexpr const char* FOX = "FoxCharacter";
        static constexpr const char* FOX_RIG = "FoxRig";
        static constexpr const char* INTRO_EFFECTS = "IntroEffects";
        static constexpr const char* GIFT1 = "Gift1";
        static constexpr const char* GIFT2 = "Gift2";
    };

    // The map level when the last after-open sequence ended, -1 before; kept for the run, it
    // tells a level won since the last opening.
    int previousLevelNumber = -1;

    LevelEventMapPopupView();

    void Open() override;
    void OpenFinished() override;
    void ClosePressed() override;
    // Offers level `levelNumber` of the event (its start popup, or the buy-energy popup).
    void Play(int levelNumber);

    bool levelUp() const { return levelUp_; }
    bool showIntroAnimation() const { return showIntroAnimation_; }
    // The after-open sequence runs (the popup takes no touches meanwhile).
    bool animating() const { return animating_; }
    // How many after-open sequences have ended, however each ended.
    int sequencesEnded() const { return sequencesEnded_; }
    const std::vector<Engine::Ref<LevelEventMapButtonView>>& levelEventMapButtonViews() const { return buttons_; }
    Engine::Animator* mapAnimator() const { return mapAnimator_.Get(); }
    Game::View::Hud::CharacterView* fox() const;
    Engine::GameObject* giftChild(int index) const;
    Engine::Button* infoButton() const { return infoButton_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The fox stands where the walk has moved CHARACTER to.
    void LateUpdate() override;

private:
    class SequenceRunning;

    void UpdateButtons();
    void UpdateGifts();
    void UpdateFox();
    void SetAnimatorsRunning(bool running);
    // Stands the fox at level n, as at the end of the walk there.
    void SetFoxPosition(int n);
    void FoxJump();
    Engine::Routine AnimateAfterOpenCo();
    Engine::Routine AnimateLevelUpCo(int n, int giftIndex);
    Engine::Routine PlayStateCo(std::string state);
    // Opens the gift popup for the gift of that index and waits until it has closed; a gift
    // the popup delivered is marked delivered, else it stays pending for the next opening.
    Engine::Routine GiveGiftCo(int giftIndex);
    void InfoPressed();

    std::shared_ptr<::Tavorin::Tessaro::Shared::Model::Events::LevelEvent> levelEvent_;
    bool levelUp_ = false;
    bool showIntroAnimation_ = false;
    bool animating_ = false;
    int sequencesEnded_ = 0;
    int sequenceId_ = 0;
    std::vector<Engine::Ref<LevelEventMapButtonView>> buttons_;
    Engine::Ref<Engine::Animator> mapAnimator_;
    Engine::Ref<Engine::Animator> foxAnimator_;
    Engine::Ref<Engine::GameObject> character_;
    Engine::Ref<Game::View::Hud::CharacterView> fox_;
    Engine::Ref<Engine::GameObject> introEffects_;
    Engine::Ref<Engine::GameObject> gift1_;
    Engine::Ref<Engine::GameObject> gift2_;
    Engine::Ref<Engine::Button> infoButton_;
    Engine::Subscription infoClick_;
    Engine::Subscription energyChanged_;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup
