/*
 * After each frame's updates, compares every row's place with the band of content in view and
 * switches the row on or off.
 */
#include "Shared/View/UI/ScrollRowCulling.h"

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Shared::View::UI {

void ScrollRowCulling::Awake() { scrollRect_ = GetGameObject().GetComponent<Engine::ScrollRect>(); }

void ScrollRowCulling::Refresh() {
    if (!scrollRect_ || !scrollRect_->content) return;
    // How far the content has moved up, and so the band of it the viewport shows.
    const float top = scrollRect_->ContentPosition().y;
    const float bottom = top + scrollRect_->ViewportSize().y;
    for (Engine::GameObject* row : scrollRect_->content->Children()) {
        const auto* rect = row->GetComponent<Engine::RectTransform>();
        if (!rect || row->IsDestroyRequested()) continue;
        // Rows hang downwards with negative y, so the sign is turned to measure down from the
        // content's top.
        const float rowTop = -rect->anchoredPosition.y;
        const float height = rect->sizeDelta.y;
        // With top 200, bottom 800 and height 100, rows at 100 to 800 show, while those at 0 and
        // 900 hide.
        const bool shown = rowTop + height > top - height && rowTop < bottom + height;
        if (row->ActiveSelf() != shown) row->SetActive(shown);
    }
}

}  // namespace Tavorin::Tessaro::Shared::View::UI
