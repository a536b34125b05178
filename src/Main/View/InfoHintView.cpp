/*
 * Shows hints by cloning a sleeping template. The first hint to wake registers itself in a static
 * slot and goes inactive. Show runs on that template and keeps a reference to the current clone,
 * while PlaceAtHeightOf and FadeText run on the clone itself.
 */
#include "Main/View/InfoHintView.h"

#include <algorithm>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View {

Engine::Ref<InfoHintView>& InfoHintView::registered() {
    static Engine::Ref<InfoHintView> slot;
    return slot;
}

void InfoHintView::Awake() {
    infoHintTextChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::TEXT);
    if (infoHintTextChild_) {
        infoHintTextChild_->SetActive(false);
        label_ = infoHintTextChild_->GetComponentInChildren<Engine::TextLabel>(true);
    }
    // A clone wakes while the template is registered, so it skips this block and stays active.
    if (!instance()) {
        registered() = Engine::Ref<InfoHintView>(this);
        GetGameObject().SetActive(false);
    }
}

void InfoHintView::Show(Engine::GameObject& container, const std::string& text) {
    if (clone_) Engine::Destroy(&clone_->GetGameObject());
    Engine::GameObject& copy = Engine::Instantiate(GetGameObject(), GetGameObject().Parent(), false);
    // Waking comes before placing and filling, because both use the text child that Awake finds.
    copy.SetActive(true);
    clone_ = copy.GetComponent<InfoHintView>();
    if (!clone_) return;
    clone_->PlaceAtHeightOf(container);
    clone_->FadeText(text);
}

void InfoHintView::PlaceAtHeightOf(const Engine::GameObject& container) {
    const Engine::Vector3 target = container.GetTransform().Position();
    auto* area = GetGameObject().GetComponent<Engine::RectTransform>();
    Engine::GameObject* bubbleObject = infoHintTextChild_.Get();
    auto* bubble = bubbleObject ? bubbleObject->GetComponent<Engine::RectTransform>() : nullptr;
    if (!area || !bubble) {
        // Off a canvas nothing lays the hint out again: its object goes to the height itself.
        const Engine::Vector3 own = GetTransform().Position();
        GetTransform().SetPosition({own.x, target.y, own.z});
        return;
    }
    // On a canvas the layout places the bubble from its anchors every frame, so the height goes
    // into its anchored position, kept whole inside the hint's area (the safe area).
    const Engine::RectF bounds = area->Rect();
    // With an area from 0 to 600 and a bubble 100 high, half is 50 and middle is 300. A target at
    // 580 is held at 550, and the anchored height becomes 250.
    const float half = bubble->Rect().height / 2;
    const float middle = bounds.y + bounds.height / 2;
    float y = GetTransform().InverseTransformPoint(target).y;
    // In an area no taller than the bubble the limits would meet or cross, and std::clamp must not
    // get a lower limit above the upper one, so the height is left unclamped.
    if (bounds.height > 2 * half) y = std::clamp(y, bounds.y + half, bounds.y + bounds.height - half);
    bubble->anchoredPosition.y = y - middle;
    // The local position is set too, so the bubble is at its height before the layout runs again.
    const Engine::Vector3 local = bubbleObject->GetTransform().LocalPosition();
    bubbleObject->GetTransform().SetLocalPosition({local.x, y, local.z});
}

void InfoHintView::FadeText(const std::string& text) {
    text_ = text;
    if (label_) label_->text = text;
    if (infoHintTextChild_) infoHintTextChild_->SetActive(true);
    // Called on the clone, so the timer removes that copy and the template stays for the next
    // hint.
    Engine::Destroy(&GetGameObject(), SHOW_SECONDS);
}

}  // namespace Tavorin::Tessaro::Main::View
