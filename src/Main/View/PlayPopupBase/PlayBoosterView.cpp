/*
 * Binds one booster's block in the level-start popup to its booster and keeps it in step with the
 * level on offer. Awake must come first: it finds the parts, derives the booster from the object's
 * name and brings in a character if the layout has none. Refresh then redraws from the level,
 * which is read through the parent popup and not stored here. In a debug build a press on a level
 * button goes through LevelSelected, which changes and saves the booster, then comes back through
 * Refresh.
 */
#include "Main/View/PlayPopupBase/PlayBoosterView.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/CharacterView.h"
#include "Main/View/MainAssetsManager.h"
#include "Main/View/PlayPopupBase/PlayPopupViewBase.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<PlayBoosterView>(); }
}  // namespace

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;

void PlayBoosterView::Awake() {
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    if (Engine::GameObject* container = RequirePart(*this, Parts::CONTAINER)) {
        boosterChild_ = RequirePart(*this, *container, Parts::BOOSTER);
        bomb_ = RequirePart(*this, *container, Parts::BOMB);
    }
    if (Engine::GameObject* info = RequirePart(*this, Parts::INFO)) {
        newBadge_ = RequirePart(*this, *info, Parts::NEW_BADGE);
        levelText_ = RequirePart<Engine::TextLabel>(*this, *info, Parts::LEVEL);
        levelSelector_ = RequirePart(*this, *info, Parts::LEVEL_SELECTOR);
        if (auto* button = RequirePart<Engine::Button>(*this, *info, Parts::SELECT_BUTTON))
            clicks_.push_back(button->OnClick().Subscribe([this] { SelectPressed(); }));
    }
    // "JokerBooster" has 12 characters and the suffix 7, so the comparison starts at 5 and "Joker"
    // is what gets parsed.
    const std::string& name = GetGameObject().Name();
    const std::string suffix = NAME_SUFFIX;
    // The length test has to come first: size_t is unsigned, so a name shorter than the suffix
    // would wrap the subtraction to a huge offset.
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        throw std::invalid_argument("Invalid name: " + name);
    boosterName_ = Shared::Model::EnumUtil::Parse<BoosterName>(name.substr(0, name.size() - suffix.size()));
    // booster_ can stay null, for the None name among others, so every use of it below tests it
    // first.
    booster_ = boosterName_ == BoosterName::None ? nullptr : Booster::FindByName(boosterName_);
    if (auto* selector = levelSelector_.Get()) {
        if (Engine::Services::App().IsDebugBuild())
            OfferConfiguredLevels(*selector);
        else {
            // Resetting the reference makes SelectPressed do nothing in these builds, though the
            // select button stays subscribed.
            Engine::Destroy(selector);
            levelSelector_.Reset();
        }
    }
    // The layout leaves the hero to the main assets' character of the booster.
    if (auto* holder = boosterChild_.Get()) {
        // A character already placed under the holder wins. One is created only when that search
        // fails and there is a booster to name it after.
        characterView_ = holder->GetComponentInChildren<Game::View::Hud::CharacterView>(true);
        if (!characterView_ && booster_)
            if (auto* assets = MainAssetsManager::instance())
                characterView_ = assets->InstantiateCharacter(Shared::Model::EnumUtil::Name(boosterName_), holder);
    }
}

// The developer's level row: a button for each level the booster has in its table, by the
// number on it; the others stay hidden, so no press can ask for a level it lacks.
void PlayBoosterView::OfferConfiguredLevels(Engine::GameObject& selector) {
    const int configured = booster_ ? booster_->configuredLevelsCount() : 0;
    for (auto* child : selector.Children()) {
        auto* button = child->GetComponent<Engine::Button>();
        auto* label = child->GetComponentInChildren<Engine::TextLabel>(true);
        if (!button || !label) continue;
        int levelNumber = 0;
        // The label has to be a number from its first to its last character: "3" passes, while
        // "3x" stops before the x and "" fails to parse. With 5 configured levels "0" and "6"
        // parse but fall outside 1 to 5.
        const char* end = label->text.data() + label->text.size();
        const auto [at, error] = std::from_chars(label->text.data(), end, levelNumber);
        const bool offered = error == std::errc{} && at == end && levelNumber >= 1 && levelNumber <= configured;
        child->SetActive(offered);
        // The number is captured by value because the handler runs long after this loop. The
        // subscription joins the select button's in clicks_, which keeps both for the life of the
        // view.
        if (offered) clicks_.push_back(button->OnClick().Subscribe([this, levelNumber] { LevelSelected(levelNumber); }));
    }
}

Game::View::Hud::CharacterView* PlayBoosterView::characterView() const { return characterView_.Get(); }

Game::Model::Levels::Level* PlayBoosterView::level() const {
    // Null when no popup encloses this object or the popup holds no level; callers handle both
    // alike.
    auto* popup = GetGameObject().GetComponentInParent<PlayPopupViewBase>();
    return popup ? popup->level() : nullptr;
}

void PlayBoosterView::Refresh() {
    UpdateContent();
    const auto* current = level();
    if (current && current->forcedBoosterNames.contains(boosterName_)) {
        log().Debug("Level forces " + Shared::Model::EnumUtil::Name(boosterName_) + " booster - selecting it");
        SelectPressed();
    }
}

void PlayBoosterView::UpdateContent() {
    log().Debug("booster: " + Shared::Model::EnumUtil::Name(boosterName_) + "  name:" + GetGameObject().Name());
    // The bomb and the badge depend on the booster alone, so they are set even when there is no
    // level. The label and the character then keep what they last showed.
    if (auto* bomb = bomb_.Get()) bomb->SetActive(booster_ != nullptr);
    if (auto* badge = newBadge_.Get()) badge->SetActive(booster_ && booster_->isNew());
    const auto* current = level();
    if (!current) return;
    const bool mapLevel = current->levelGroupType() == Game::Model::Levels::LevelGroupType::Map;
    // A user booster level of 3 reads "3/5" on a map level and "3" on other levels.
    if (auto* label = levelText_.Get()) label->text = std::to_string(current->userBoosterLevel()) + (mapLevel ? "/5" : "");
    if (auto* character = characterView_.Get()) {
        character->GetGameObject().SetActive(mapLevel);
        if (mapLevel) character->UpdateLevel();
    }
}

void PlayBoosterView::SelectPressed() {
    log().Debug("SelectPressed");
    // This is a toggle, so two calls in a row leave the row as it was.
    if (auto* selector = levelSelector_.Get()) selector->SetActive(!selector->ActiveSelf());
}

void PlayBoosterView::LevelSelected(int levelNumber) {
    if (booster_) {
        // The new level is set and saved before Refresh, so the redraw comes after the change.
        booster_->FakeLevel(levelNumber);
        booster_->Save();
    }
    Refresh();
    SelectPressed();
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
