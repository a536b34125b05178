#include "Main/View/UnlockBoosterBoxPopup/UnlockBoosterBoxPopupView.h"

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/Common/AnimationWaits.h"
#include "Main/View/MainAssetsManager.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/Utils/GameObjectUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::UnlockBoosterBoxPopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<UnlockBoosterBoxPopupView>();
}
using ::Tavorin::Tessaro::Shared::View::RequirePart;
using ::Tavorin::Tessaro::Shared::View::Utils::GameObjectUtil;
// How long the dimming behind the popup takes to come up while the clip plays.
constexpr float COVER_FADE_SECONDS = 0.25f;
}  // namespace

UnlockBoosterBoxPopupView::UnlockBoosterBoxPopupView() {
    // The character stands where the currencies panel would be.
    SetVisibleCurrencyViewTypes(nullptr);
}

void UnlockBoosterBoxPopupView::Awake() {
    PopupView::Awake();
    titleBadgeTextText_ = RequirePart<Engine::TextLabel>(*this, {Parts::TITLE_BADGE, Parts::TEXT});
    boosterChild_ = RequirePart(*this, Parts::BOOSTER);
    buttonButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::BUTTON});
    if (auto* button = buttonButton_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ClosePressed(); });
}

void UnlockBoosterBoxPopupView::Open() {
    PopupView::Open();
    auto* box = boosterBoxView.Get();
    booster_ = box ? box->booster() : nullptr;
    if (!booster_) {
        log().Warning("Opened without a booster box - nothing to show");
        return;
    }
    // Marked new even when it was: the booster popups show the badge until it is looked at.
    booster_->SetIsNew(true);
    booster_->Save();
    if (auto* label = titleBadgeTextText_.Get())
        label->text = ::Tavorin::Tessaro::Shared::Model::Localizations::L10n::GetString("You discovered {0}",
                                                                                        booster_->friendlyName());
    if (auto* stand = boosterChild_.Get()) {
        DeleteAllChildren(stand);
        if (auto* assets = MainAssetsManager::instance())
            assets->InstantiateCharacter(::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(booster_->name()), stand);
    }
}

Engine::Routine UnlockBoosterBoxPopupView::AnimateOpenCo() {
    Engine::Ref<UnlockBoosterBoxPopupView> self(this);
    PlayManagerSound(true);
    GetGameObject().GetTransform().SetLocalPosition({});
    // The last close faded the content out; the clip brings it in.
    GameObjectUtil::SetAlpha(GetGameObject(), 1);
    StartCoverFade(0, 1, COVER_FADE_SECONDS);
    Engine::Ref<Engine::Animator> animator(GetGameObject().GetComponent<Engine::Animator>());
    // Stopped by a clip given up in an earlier opening.
    if (auto* running = animator.Get()) running->SetEnabled(true);
    bool timedOut = false;
    co_await Common::AnimationWaits::PlayToStateCo(animator, OPEN_CLIP, END_STATE, &timedOut);
    if (!self || !timedOut) co_return;
    // A clip given up halfway is stopped where it is and the popup shown whole, so it opens
    // and takes touches all the same.
    log().Warning(std::string(OPEN_CLIP) + " never reached " + END_STATE + " - opened without it");
    DisableAnimator();
    GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
    GameObjectUtil::SetAlpha(GetGameObject(), 1);
}

}  // namespace Tavorin::Tessaro::Main::View::UnlockBoosterBoxPopup
