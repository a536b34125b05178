/*
 * Turns the digit in a scene object's name into a level number and switches the button's child
 * objects to match the event's progress. Awake has to come first, since it sets the number and
 * finds the children; the map popup hands itself over through SetMapPopup and passes the current
 * level to UpdateState. A click goes back to that popup's Play. The children are held as refs and
 * checked before use, so a missing one leaves out just its own piece of the display.
 */
#include "Main/View/LevelEventMapPopup/LevelEventMapButtonView.h"

#include <string>

#include "Game/Model/Levels/LevelEventMap.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup {

int LevelEventMapButtonView::LevelNumberOf(const std::string& name) {
    const std::string prefix = Parts::NAME_PREFIX;
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const int number = name.back() - '0';
    // A last character that is no digit lands outside the range too: 'A' - '0' is 17, so "LevelA"
    // gives 0.
    return number >= 1 && number <= Game::Model::Levels::LevelEventMap::LEVEL_COUNT ? number : 0;
}

void LevelEventMapButtonView::Awake() {
    BaseView::Awake();
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    levelNumber_ = LevelNumberOf(GetGameObject().Name());
    // Broken scene data: the button stays without a level and never plays.
    if (levelNumber_ == 0)
        ::Tavorin::Tessaro::Shared::Model::Log::Of<LevelEventMapButtonView>().Error("Wrong name: " + GetGameObject().Name());
    if (auto* holder = RequirePart(*this, Parts::LEVEL_BUTTON)) {
        locked_ = RequirePart(*this, *holder, Parts::LOCKED);
        solved_ = RequirePart(*this, *holder, Parts::SOLVED);
        current_ = RequirePart(*this, *holder, Parts::CURRENT);
        if (current_) button_ = RequirePart<Engine::Button>(*this, *current_, {});
    }
    levelNumberChild_ = RequirePart(*this, Parts::LEVEL_NUMBER);
    if (auto* label = levelNumberChild_ ? levelNumberChild_->GetComponentInChildren<Engine::TextLabel>(true) : nullptr)
        label->text = std::to_string(levelNumber_);
    if (auto* button = button_.Get())
        click_ = button->OnClick().Subscribe([this] {
            // Both members are read at the click, so SetMapPopup may be called before or after
            // Awake.
            if (mapPopup_ && levelNumber_ > 0) mapPopup_->Play(levelNumber_);
        });
}

// With current level 3, button 5 is locked and shows its number, button 3 is current and shows it,
// and button 2 is solved with the number hidden. At 9 all valid buttons are solved. A button with
// level 0 shows none of the three states.
void LevelEventMapButtonView::UpdateState(int currentLevel) {
    const int n = levelNumber_;
    if (auto* locked = locked_.Get()) locked->SetActive(n > 0 && currentLevel < n);
    if (auto* current = current_.Get()) current->SetActive(n > 0 && currentLevel == n);
    if (auto* solved = solved_.Get()) solved->SetActive(n > 0 && n < currentLevel);
    if (auto* number = levelNumberChild_.Get()) number->SetActive(n >= currentLevel);
}

std::string LevelEventMapButtonView::shownState() const {
    if (locked_ && locked_->ActiveSelf()) return Parts::LOCKED;
    if (current_ && current_->ActiveSelf()) return Parts::CURRENT;
    if (solved_ && solved_->ActiveSelf()) return Parts::SOLVED;
    return "";
}

bool LevelEventMapButtonView::numberShown() const { return levelNumberChild_ && levelNumberChild_->ActiveSelf(); }

}  // namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup
