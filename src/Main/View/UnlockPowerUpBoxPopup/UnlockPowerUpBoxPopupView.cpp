/*
 * Fills the popup from the box that opened it and hands over the gift in the same Open. Awake
 * collects the labels and one picture per power-up; Open takes the box and remembers its power-up
 * in powerUp_, and that remembered value is what a later opening without a box shows.
 */
#include "Main/View/UnlockPowerUpBoxPopup/UnlockPowerUpBoxPopupView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::UnlockPowerUpBoxPopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<UnlockPowerUpBoxPopupView>();
}
using ::Tavorin::Tessaro::Shared::View::RequirePart;
}  // namespace

std::string UnlockPowerUpBoxPopupView::PictureName(PowerUp::Type type) {
    return type == PowerUp::Type::Joker ? "Rocket" : ::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(type);
}

void UnlockPowerUpBoxPopupView::Awake() {
    PopupView::Awake();
    titleText_ = RequirePart<Engine::TextLabel>(*this, Parts::TITLE);
    descriptionText_ = RequirePart<Engine::TextLabel>(*this, Parts::DESCRIPTION);
    contentValueText_ = RequirePart<Engine::TextLabel>(*this, {Parts::CONTENT, Parts::VALUE});
    contentPowerUpsChild_ = RequirePart(*this, {Parts::CONTENT, Parts::POWER_UPS});
    pictures_.clear();
    // The pictures are keyed by power-up type, so Open can pick one by comparing types; the
    // Joker's entry holds the part named "Rocket".
    if (auto* pictures = contentPowerUpsChild_.Get())
        for (PowerUp* each : PowerUp::FindAll())
            pictures_[each->type()] = RequirePart(*this, *pictures, PictureName(each->type()));
    buttonButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::BUTTON});
    if (auto* button = buttonButton_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ClosePressed(); });
}

// Null both for a type with no entry and for an entry whose reference is empty.
Engine::GameObject* UnlockPowerUpBoxPopupView::powerUpPicture(PowerUp::Type type) const {
    const auto found = pictures_.find(type);
    return found == pictures_.end() ? nullptr : found->second.Get();
}

void UnlockPowerUpBoxPopupView::Open() {
    PopupView::Open();
    // The box is taken: its gift is given with this opening and never again.
    auto* box = powerUpBoxView.Get();
    powerUpBoxView.Reset();
    // With no box, powerUp_ keeps its last value: an opening with a box shows the gift and gives
    // 3, the next one without a box shows the same power-up and returns before Increase.
    if (box) powerUp_ = box->powerUp();
    if (!powerUp_) {
        log().Warning("Opened without a power-up box - nothing to show");
        return;
    }
    using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
    if (auto* label = titleText_.Get()) label->text = L10n::GetString("New: {0}", powerUp_->localizedTitle());
    if (auto* label = descriptionText_.Get()) label->text = powerUp_->localizedDescription();
    if (auto* label = contentValueText_.Get()) label->text = "x" + std::to_string(AMOUNT);
    // Each picture is set, not just the matching one, because the picture of an earlier opening
    // may still be active.
    for (auto& [type, picture] : pictures_)
        if (auto* object = picture.Get()) object->SetActive(type == powerUp_->type());
    if (!box) {
        log().Warning("Opened again without its box - " +
                      ::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(powerUp_->type()) + " was given already");
        return;
    }
    powerUp_->Increase(AMOUNT);
    log().Debug("Gave " + std::to_string(AMOUNT) + " " +
                ::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(powerUp_->type()));
}

}  // namespace Tavorin::Tessaro::Main::View::UnlockPowerUpBoxPopup
