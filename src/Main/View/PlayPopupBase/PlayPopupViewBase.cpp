/*
 * Fills the level-start popup from the level it owns and passes that level on when Play is
 * pressed. The opener calls SetLevel before Open, which picks the mode picture, the hero block and
 * the texts and updates the power-up strip. PlayPressed closes the popup and moves the level and
 * the strip's start routine to the main view. CloseFinished frees a level that was not handed
 * over.
 */
#include "Main/View/PlayPopupBase/PlayPopupViewBase.h"

#include <optional>
#include <utility>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/MainView.h"
#include "Main/View/PlayPopupBase/PlayBoosterView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<PlayPopupViewBase>(); }

using ::Tavorin::Tessaro::Shared::View::RequireChildComponent;
using ::Tavorin::Tessaro::Shared::View::RequirePart;
}  // namespace

// The constructors and the destructor are defined here because the header only forward-declares
// Level, and unique_ptr needs the complete type to delete it.
PlayPopupViewBase::PlayPopupViewBase() = default;
// A clone offers no level of its own.
PlayPopupViewBase::PlayPopupViewBase(const PlayPopupViewBase& other) : PopupView(other) {}
PlayPopupViewBase::~PlayPopupViewBase() = default;

PlayPowerUpsView* PlayPopupViewBase::powerUpsView() const { return powerUpsView_.Get(); }

// Frees any level still held, so pointers obtained from level() before this call become invalid.
void PlayPopupViewBase::SetLevel(std::unique_ptr<Level> level) { level_ = std::move(level); }

void PlayPopupViewBase::Awake() {
    PopupView::Awake();
    background_ = RequirePart(*this, Parts::BACKGROUND);
    backgroundHard_ = RequirePart(*this, Parts::BACKGROUND_HARD);
    mode_ = RequirePart(*this, Parts::MODE);
    noBooster_ = RequirePart(*this, Parts::NO_BOOSTER);
    boosterContainer_ = RequirePart(*this, Parts::BOOSTER_CONTAINER);
    // Emptied before refilling, so waking again cannot list a view twice.
    boosterViews_.clear();
    if (auto* container = boosterContainer_.Get()) {
        boosterContainerTitle_ = RequirePart<Engine::TextLabel>(*this, *container, Parts::TITLE);
        if (auto* boosters = RequirePart(*this, *container, Parts::BOOSTERS))
            for (auto* view : boosters->GetComponentsInChildren<PlayBoosterView>(true)) boosterViews_.emplace_back(view);
    }
    if (auto* holder = RequirePart(*this, Parts::CONTENT_HOLDER)) {
        // The close button sits in the content holder, not on the popup's top.
        SetCloseButtonChild(RequirePart(*this, *holder, Parts::CLOSE_BUTTON));
        titleText_ = RequirePart<Engine::TextLabel>(*this, *holder, Parts::TITLE);
        levelNameText_ = RequirePart<Engine::TextLabel>(*this, *holder, Parts::LEVEL_NAME);
        powerUpsView_ = RequireChildComponent<PlayPowerUpsView>(*this, *holder);
        if (auto* play = RequirePart(*this, *holder, Parts::PLAY)) {
            playButton_ = RequirePart<Engine::Button>(*this, *play, {});
            playText_ = RequirePart<Engine::TextLabel>(*this, *play, Parts::TEXT);
        }
    }
    if (auto* button = playButton_.Get()) playClick_ = button->OnClick().Subscribe([this] { PlayPressed(); });
}

void PlayPopupViewBase::Open() {
    PopupView::Open();
    log().Debug("PlayPopupView Initialize");
    // The base has already opened the popup at this point, so it stays open with its contents not
    // updated. Play does nothing then, since PlayPressed also needs a level.
    if (!level_) {
        log().Error("PlayPopupView opened without a level");
        return;
    }
    const std::string modeName = Shared::Model::EnumUtil::Name(level_->mode()) + Parts::MODE_SUFFIX;
    // Exactly the children whose name equals the mode's name plus the suffix are shown; if none
    // matches, no mode picture is visible.
    if (auto* mode = mode_.Get())
        for (auto* child : mode->Children()) child->SetActive(child->Name() == modeName);

    const bool hasBooster = level_->boosterName != Game::Model::Boosters::BoosterName::None;
    if (auto* none = noBooster_.Get()) none->SetActive(!hasBooster);
    if (auto* container = boosterContainer_.Get()) container->SetActive(hasBooster);
    if (hasBooster) {
        const std::string boosterName = Shared::Model::EnumUtil::Name(level_->boosterName);
        // The lookup may find no booster; the title then falls back to the enum name instead of
        // the friendly one.
        const auto* booster = Game::Model::Boosters::Booster::FindByName(level_->boosterName);
        if (auto* title = boosterContainerTitle_.Get())
            title->text = Shared::Model::Localizations::L10n::GetString("Your hero in this level: {0}",
                                                                        booster ? booster->friendlyName() : boosterName);
        for (const auto& view : boosterViews_) {
            if (!view) continue;
            // For the booster Joker only the object "JokerBooster" is shown. The name must follow
            // the same pattern that PlayBoosterView parses when it wakes.
            const bool shown = view->GetGameObject().Name() == boosterName + "Booster";
            view->GetGameObject().SetActive(shown);
            // Hidden views are not refreshed and may hold the contents of an earlier level; they
            // are refreshed when they are next shown.
            if (shown) view->Refresh();
        }
    }
    if (auto* label = levelNameText_.Get()) label->text = level_->friendlyName();
    if (auto* strip = powerUpsView_.Get()) strip->UpdatePowerUps(*level_);
    Shared::Model::PowerUps::PowerUpSelector::instance().Check();
}

void PlayPopupViewBase::PlayPressed() {
    // The level is tested first, so a press without one does not use up the single action ActOnce
    // allows.
    if (!level_ || !ActOnce()) return;
    std::optional<Engine::Routine> routine;
    // Stays empty when there is no strip; the level then starts without a power-up routine.
    if (auto* strip = powerUpsView_.Get()) routine = strip->GetCoroutineOnLevelStart();
    Close();
    // Moving the level out leaves level_ null, so CloseFinished has nothing to free. Without a
    // main view the level stays here and goes when the closing finishes.
    if (auto* mainView = MainView::instance()) mainView->StartLevel(std::move(level_), std::move(routine));
}

void PlayPopupViewBase::CloseFinished() {
    // The base runs first, so isOpen is read only after its closing work is done.
    PopupView::CloseFinished();
    // Closed without Play the level on offer goes, unless an opener has meanwhile opened the
    // popup again with a level of its own.
    if (!isOpen()) level_.reset();
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
