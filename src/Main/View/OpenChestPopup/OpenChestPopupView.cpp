/*
 * Opens a chest and plays the reveal of its treasures. Initialize hands over the chest, Open
 * credits and stores its treasures, and OpenFinished starts CollectNextCo, which flies one view
 * after another from the chest into the row and ends in FinishReveal. nextTreasureIndex_ is the
 * shared cursor that lets CollectNext restart the routine without repeating a treasure. Initialize
 * has to precede each Open, because Open uses up the chest pointer and does not reset the cursor.
 */
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Rendering/AlphaTarget.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Tweens/Tween.h"
#include "Main/View/Common/AnimationWaits.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/MainView.h"
#include "Main/View/OpenChestPopup/TreasureView.h"
#include "Map/View/MapBottomPanelView.h"
#include "Map/View/MapView.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/Utils/GameObjectUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() { return ::Tavorin::Tessaro::Shared::Model::Log::Of<OpenChestPopupView>(); }

Engine::Vector2 AnchoredPosition(const Engine::GameObject& object) {
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    return rect ? rect->anchoredPosition : Engine::Vector2{};
}
// Writes both the RectTransform and the transform so the two agree; an object without a
// RectTransform still moves.
void SetAnchoredPosition(Engine::GameObject& object, Engine::Vector2 position) {
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) rect->anchoredPosition = position;
    object.GetTransform().SetLocalPosition({position.x, position.y, 0});
}
}  // namespace

void OpenChestPopupView::Awake() {
    PopupView::Awake();
    auto& self = GetGameObject();
    using ::Tavorin::Tessaro::Shared::View::RequireChildComponent;
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    treasuresChild_ = RequirePart(*this, Parts::TREASURES);
    if (auto* counter = RequirePart(*this, Parts::AMOUNT_COUNTER))
        amountCounterText_ = RequireChildComponent<Engine::TextLabel>(*this, *counter);
    backgroundChild_ = RequirePart(*this, Parts::BACKGROUND);
    popupChestsOpenChild_ = RequirePart(*this, Parts::POPUP_CHESTS_OPEN);
    buttonChild_ = RequirePart(*this, Parts::BUTTON);
    if (auto* button = buttonChild_ ? buttonChild_->GetComponent<Engine::Button>() : nullptr)
        buttonClick_ = button->OnClick().Subscribe([this] { OpenPressed(); });
    // The row's children are the templates, one per treasure class; they wait hidden beside it.
    if (auto* row = treasuresChild_.Get()) {
        // The templates have to leave the row because Open deletes the row's children; inactive
        // under the popup itself, they remain for cloning.
        for (auto* treasureTemplate : ::Tavorin::Tessaro::Shared::View::Utils::GameObjectUtil::GetChildren(*row)) {
            const std::string& name = treasureTemplate->Name();
            // The name is the lookup key in MakeTreasureView, so a second template of the same
            // name could never be found.
            if (treasurePrefabsByTypeName_.contains(name))
                throw std::logic_error("Two treasure templates named " + name + " in " + ToString());
            treasureTemplate->SetActive(false);
            treasurePrefabsByTypeName_.emplace(name, treasureTemplate);
            log().Debug("Registered treasure template " + name);
            treasureTemplate->SetParent(&self, false);
        }
    }
}

// Keeps only a pointer, so the chest has to stay alive until Open. Resetting the cursor and the
// finished flag here readies the popup for another reveal.
void OpenChestPopupView::Initialize(Chest& chest, bool transparentMode) {
    chest_ = &chest;
    transparentMode_ = transparentMode;
    material_ = chest.material();
    treasures_.clear();
    animationFinished_ = false;
    nextTreasureIndex_ = 0;
    paused = false;
}

void OpenChestPopupView::Open() {
    PopupView::Open();
    // This popup is topmost and shows no counters: hide them before the chest credits its
    // treasures, so their rise waits until the reveal is over.
    if (auto* mainView = MainView::instance())
        if (auto* panel = mainView->currenciesPanelView()) panel->UpdateState();
    treasures_.clear();
    if (!chest_) {
        log().Error("The chest popup opened without a chest");
    } else {
        // A chest that fails to open leaves the list empty; OpenFinished then ends the reveal at
        // once, so a popup waiting for animationFinished() is not stuck.
        try {
            treasures_ = chest_->Open();
        } catch (const std::exception& e) {
            log().Error(std::string("Opening the chest failed: ") + e.what());
        }
    }
    // Forgotten after one use, so another Open without Initialize logs an error instead of opening
    // the same chest again.
    chest_ = nullptr;
    log().Debug("Got " + std::to_string(treasures_.size()) + " treasures");

    ::Tavorin::Tessaro::Shared::View::Utils::GameObjectUtil::SetAlpha(GetGameObject(), 1);
    if (auto* cover = dynamic_cast<Engine::AlphaTarget*>(coverImage())) cover->SetAlpha(transparentMode_ ? 0 : 1);
    if (auto* background = backgroundChild_.Get()) background->SetActive(!transparentMode_);
    if (auto* button = buttonChild_.Get()) button->SetActive(false);
    ShowRemaining(static_cast<int>(treasures_.size()));
    if (auto* row = treasuresChild_.Get()) DeleteAllChildren(row);
    if (auto* chests = popupChestsOpenChild_.Get()) {
        // Chest pictures are matched by name: the child named after the material is shown and its
        // siblings are hidden.
        const std::string materialName = ::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(material_);
        for (auto* child : chests->Children()) child->SetActive(child->Name() == materialName);
    }
}

Engine::Routine OpenChestPopupView::AnimateOpenCo() {
    if (transparentMode_) co_return;
    co_await Common::AnimationWaits::PlayToStateCo(GetGameObject().GetComponent<Engine::Animator>(), OPEN_STAND_ALONE_STATE,
                                                   END_STATE);
}

Engine::Routine OpenChestPopupView::AnimateCloseCo() { co_return; }

void OpenChestPopupView::OpenFinished() {
    PopupView::OpenFinished();
    if (treasures_.empty()) {
        log().Warning("The chest held no treasures");
        FinishReveal();
        return;
    }
    revealRoutine_ = StartRoutine(CollectNextCo());
}

void OpenChestPopupView::CollectNext() {
    if (nextTreasureIndex_ >= static_cast<int>(treasures_.size()))
        throw std::logic_error("Cannot collect more than we have: " + std::to_string(treasures_.size()));
    // The old routine is stopped first so that two of them do not advance the cursor together. The
    // cursor already points past the treasure being shown, so the new run starts with the one
    // after it and cuts short a pause between treasures.
    revealRoutine_.Stop();
    revealRoutine_ = StartRoutine(CollectNextCo());
}

// The last treasure has no pause after it: 3 treasures give 2 * (0.8 + 2) + 0.8 = 6.4 seconds, and
// an empty list gives 0. The one-frame wait for the layout is not counted.
float OpenChestPopupView::RevealSeconds() const {
    const auto count = static_cast<float>(treasures_.size());
    return count > 0 ? (count - 1) * (FLY_OUT_SECONDS + NEXT_TREASURE_SECONDS) + FLY_OUT_SECONDS : 0;
}

void OpenChestPopupView::ShowRemaining(int remaining) {
    if (auto* label = amountCounterText_.Get()) label->text = std::to_string(remaining);
}

void OpenChestPopupView::LayOutTreasureRow() {
    auto* row = treasuresChild_.Get();
    if (!row) return;
    std::vector<Engine::GameObject*> placed;
    // Views marked for destruction can still be among the children, and must not take up a slot.
    for (auto* child : row->Children())
        if (child->ActiveSelf() && !child->IsDestroyRequested()) placed.push_back(child);
    // Centres the row on 0: with 3 views the middle is 1 and x runs -230, 0, 230; with 2 it is 0.5
    // and x is -115 and 115.
    const float middle = (static_cast<float>(placed.size()) - 1) / 2;
    for (std::size_t i = 0; i < placed.size(); ++i)
        SetAnchoredPosition(*placed[i], {(static_cast<float>(i) - middle) * TREASURE_SPACING, 0});
}

Engine::GameObject* OpenChestPopupView::MakeTreasureView(Treasure& treasure) {
    // typeid on the reference gives the treasure's actual class, whose short name has to equal a
    // template's name.
    const std::string typeName = Engine::ShortTypeName(typeid(treasure));
    const auto found = treasurePrefabsByTypeName_.find(typeName);
    if (found == treasurePrefabsByTypeName_.end() || !found->second) {
        log().Error("No template for the treasure " + typeName + " - it is skipped");
        return nullptr;
    }
    Engine::GameObject& clone = Engine::Instantiate(*found->second, treasuresChild_.Get(), false);
    clone.SetName(typeName);
    clone.SetActive(true);
    // The view may refuse the treasure by throwing; the clone is then destroyed, and the null
    // result lets CollectNextCo go on with the next one.
    try {
        auto* view = clone.GetComponent<TreasureView>();
        if (!view) throw std::logic_error("the template has no treasure view");
        view->CollectTreasure(treasure);
    } catch (const std::exception& e) {
        log().Error("Showing the treasure " + typeName + " failed: " + e.what() + " - it is skipped");
        Engine::Destroy(&clone);
        return nullptr;
    }
    return &clone;
}

Engine::Routine OpenChestPopupView::CollectNextCo() {
    const int count = static_cast<int>(treasures_.size());
    while (nextTreasureIndex_ < count) {
        while (paused) co_await Engine::NextFrame{};
        Treasure& treasure = *treasures_[static_cast<std::size_t>(nextTreasureIndex_)];
        // Advanced before the treasure is shown, so one that fails is not tried again.
        ++nextTreasureIndex_;
        const int remaining = count - nextTreasureIndex_;
        // Held in a Ref and tested again after the waits, because the view may be destroyed while
        // the routine is suspended.
        Engine::Ref<Engine::GameObject> shown = MakeTreasureView(treasure);
        if (shown) {
            // Laid out while invisible, so the row makes room before the treasure shows.
            LayOutTreasureRow();
            std::vector<Engine::Ref<Engine::GameObject>> hidden;
            // The children are switched off rather than the view itself, because LayOutTreasureRow
            // gives slots only to active views. Just the active ones are remembered, so icons that
            // CollectTreasure hid stay hidden.
            for (auto* child : shown->Children())
                if (child->ActiveSelf()) {
                    child->SetActive(false);
                    hidden.emplace_back(child);
                }
            co_await Engine::NextFrame{};
            for (auto& child : hidden)
                if (child) child->SetActive(true);
        }
        ShowRemaining(remaining);
        if (shown && treasuresChild_ && popupChestsOpenChild_) {
            auto& self = GetGameObject();
            const Engine::Vector2 rowAt = AnchoredPosition(*treasuresChild_);
            const Engine::Vector2 slot = AnchoredPosition(*shown);
            // The slot is relative to the row, but the flight runs in the popup's space: a row at
            // (0, -100) and a slot at (115, 0) give the target (115, -100).
            const Engine::Vector2 target{rowAt.x + slot.x, rowAt.y + slot.y};
            const Engine::Vector2 chestAt = AnchoredPosition(*popupChestsOpenChild_);
            shown->SetParent(&self, false);
            SetAnchoredPosition(*shown, chestAt);
            shown->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
            // Growing for 0.6 s and settling for 0.2 s together fill the 0.8 s of FLY_OUT_SECONDS;
            // change these times together.
            Engine::Tween::Scale(*shown, {1.1f, 1.1f, 1}, 0.6f).SetEase(Engine::Ease::OutCubic);
            Engine::Tween::Scale(*shown, {1, 1, 1}, 0.2f).SetDelay(0.6f).SetEase(Engine::Ease::InCubic);
            Engine::GameObject* flying = shown.Get();
            Engine::Tween::Value(*flying, 0, 1, FLY_OUT_SECONDS,
                                 [flying, chestAt, target](float t) {
                                     SetAnchoredPosition(*flying, {chestAt.x + (target.x - chestAt.x) * t,
                                                                   chestAt.y + (target.y - chestAt.y) * t});
                                 })
                .SetEase(Engine::Ease::InCubic);
            log().Debug("PlayAnimation OpenChestAnimation");
            try {
                if (auto* effect = PlayAnimation(OPEN_CHEST_ANIMATION, OPEN_CHEST_ANIMATION_SECONDS,
                                                 ::Tavorin::Tessaro::Shared::View::SortingLayers::POPUPS))
                    effect->SetParent(popupChestsOpenChild_.Get(), true);
            } catch (const std::exception& e) {
                log().Warning(std::string("No chest opening effect: ") + e.what());
            }
            log().Debug("before wait");
            co_await Engine::WaitForSeconds{FLY_OUT_SECONDS};
            log().Debug("after wait");
            if (shown && treasuresChild_) {
                // The tweens last as long as the wait, so one may still have a step to run; left
                // alive, it could write a popup-space position over the slot in the row.
                Engine::Tween::CancelAll(*shown);
                shown->GetTransform().SetLocalScale({1, 1, 1});
                shown->SetParent(treasuresChild_.Get(), false);
                // The view comes back with its popup-space position, so a new layout has to give
                // it its slot.
                LayOutTreasureRow();
                try {
                    if (auto* view = shown->GetComponent<TreasureView>()) view->OnPlacement();
                } catch (const std::exception& e) {
                    log().Error(std::string("Placing a treasure failed: ") + e.what());
                }
            }
        }
        // Leaves before the pause, so the last treasure does not hold back the end by 2 s.
        if (remaining == 0) break;
        log().Debug("remainingTreasuresCount == " + std::to_string(remaining) + " collect next");
        // A treasure that could not be shown leaves no gap in the rhythm of the others.
        if (shown) co_await Engine::WaitForSeconds{NEXT_TREASURE_SECONDS};
    }
    FinishReveal();
}

void OpenChestPopupView::FinishReveal() {
    log().Debug("remainingTreasuresCount == 0 - animationFinished");
    // In transparent mode the button stays hidden, since the popup underneath shows its own.
    if (auto* button = buttonChild_.Get()) button->SetActive(!transparentMode_);
    animationFinished_ = true;
}

// A second press on its way (another finger, the same frame) finds the popup closing.
void OpenChestPopupView::OpenPressed() {
    if (ActOnce()) Close();
}

void OpenChestPopupView::Close() {
    // Stopped before the base class closes, so no further treasure is revealed; after an early
    // close animationFinished() stays false.
    revealRoutine_.Stop();
    PopupView::Close();
    // A booster's cards from the chest may have made an upgrade available.
    if (auto* map = Map::View::MapView::instance())
        if (auto* panel = map->mapBottomPanelView()) panel->UpdateUpgradeAvailable();
}

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
