/*
 * Builds a popup with a vertical list and refills that list with copies of a row template. Fill
 * has to run first, as it makes the scroll view and the template that AddRows later finds by name.
 * List and rows are anchored and pivoted at their top middle, so rows are placed by negative
 * offsets from the list's top, and the list's height decides how far it scrolls.
 */
#include "Scenes/Popups/Layouts/ScrollingListPopupLayout.h"

#include <stdexcept>
#include <string>

#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Main/View/PopupParts.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Shared/View/UI/ScrollRowCulling.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Parts = Main::View::PopupParts;

namespace {

constexpr float kHeight = 1400;
constexpr Engine::Vector2 kViewSize{800, 1160};

}  // namespace

void ScrollingListPopupLayout::Fill(GameObject& popupContent, const Content& content) {
    PopupLayouts::AddPanel(popupContent, {880, kHeight});
    PopupLayouts::AddTitle(popupContent, content.titleKey, kHeight);

    AddScrollView(popupContent, Parts::SCROLL_VIEW, Parts::LIST_CONTENT, {0, -50}, kViewSize);

    // The template hangs under the popup content and not in the list, so clearing the old rows in
    // AddRows leaves it alone.
    GameObject& row = SceneBuilding::AddUi(popupContent, Parts::ROW_TEMPLATE, {0, 0}, content.rowSize);
    auto& rowRect = *row.GetComponent<Engine::RectTransform>();
    rowRect.anchorMin = rowRect.anchorMax = {0.5f, 1};
    rowRect.pivot = {0.5f, 1};
    if (content.buildRow) content.buildRow(row);
    row.SetActive(false);
    if (content.closeButton) SceneBuilding::AddCloseButton(popupContent, {400, kHeight / 2 - 40});
}

GameObject& ScrollingListPopupLayout::AddScrollView(GameObject& parent, const std::string& viewName,
                                                    const std::string& listName, Engine::Vector2 position,
                                                    Engine::Vector2 size) {
    GameObject& view = SceneBuilding::AddUi(parent, viewName, position, size);
    // The sunken area the rows scroll in; it also takes the drags between the rows.
    SceneBuilding::AddImage(view, "UI/ListBack", Engine::Image::Type::Sliced);
    view.AddComponent<Engine::RectMask>();
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    // Rows out of sight are switched off: a list of a hundred draws the few that show.
    view.AddComponent<Shared::View::UI::ScrollRowCulling>();
    // As wide as the view but with no height until AddRows sets it.
    GameObject& list = SceneBuilding::AddUi(view, listName, {0, 0}, {size.x, 0});
    auto& listRect = *list.GetComponent<Engine::RectTransform>();
    listRect.anchorMin = listRect.anchorMax = {0.5f, 1};
    listRect.pivot = {0.5f, 1};
    scroll.content = &list;
    return list;
}

// Looks only for Parts::SCROLL_VIEW, so a list made by AddScrollView under another name is out of
// reach here and for AddRows.
Engine::ScrollRect& ScrollingListPopupLayout::ScrollView(GameObject& popupContent) {
    GameObject* view = popupContent.FindChild(Parts::SCROLL_VIEW);
    auto* scroll = view ? view->GetComponent<Engine::ScrollRect>() : nullptr;
    if (!scroll) throw std::logic_error("No ScrollView in " + popupContent.Path());
    return *scroll;
}

void ScrollingListPopupLayout::AddRows(GameObject& popupContent, int count,
                                       const std::function<void(GameObject& row, int index)>& fillRow) {
    Engine::ScrollRect& scroll = ScrollView(popupContent);
    GameObject& list = *scroll.content;
    const GameObject* rowTemplate = popupContent.FindChild(Parts::ROW_TEMPLATE);
    if (!rowTemplate) throw std::logic_error("No RowTemplate in " + popupContent.Path());
    auto& listRect = *list.GetComponent<Engine::RectTransform>();
    // The old rows go at the end of the frame; detached now, they no longer count as rows.
    for (GameObject* old : list.Children()) Engine::Destroy(old);
    list.DetachChildren();
    // With the default row height of 150 the step is 164: row 0 starts at -14, row 1 at -178.
    const float step = rowTemplate->GetComponent<Engine::RectTransform>()->sizeDelta.y + ROW_SPACING;
    for (int i = 0; i < count; ++i) {
        GameObject& row = Engine::Instantiate(*rowTemplate, &list);
        row.SetName("Row" + std::to_string(i));
        row.GetComponent<Engine::RectTransform>()->anchoredPosition = {0, -ROW_SPACING - step * i};
        // Filled before it is switched on, so a row first shows with its contents in place.
        if (fillRow) fillRow(row, i);
        row.SetActive(true);
    }
    // One spacing above the first row and one below the last: three rows of 150 give 14 + 3 * 164
    // = 506, and no rows give 14.
    listRect.sizeDelta.y = ROW_SPACING + step * count;
    // A fling still running would carry the fresh list away from its top.
    scroll.StopMovement();
    scroll.SetContentPosition({0, 0});
}

}  // namespace Tavorin::Tessaro::Scenes
