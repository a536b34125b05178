#pragma once
// The scrolling list popup: a ribbon title over a vertical scroll view whose rows are copies of
// a row template (shop, inbox, ranking). The template is built inactive by the caller's
// function; AddRows fills the list when the popup knows its rows. Only the rows in sight are
// active.
#include <functional>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/ScrollRect.h"
#include "Scenes/SceneBuilding.h"

namespace Tavorin::Tessaro::Scenes {

class ScrollingListPopupLayout {
public:
    static constexpr float ROW_SPACING = 14;

    struct Content {
        std::string titleKey{};
        Engine::Vector2 rowSize{760, 150};
        // Builds the parts of one row on the template ("RowTemplate").
        std::function<void(Engine::GameObject& row)> buildRow{};
        bool closeButton = true;
    };

    // The popup `popupName` with class T under the popup manager; its content holds "Panel",
    // "Title", "ScrollView" (a vertical scroll view) with "Content", and the inactive
    // "RowTemplate".
    template <typename T>
    static T& Add(Engine::GameObject& popupManager, const std::string& popupName, const Content& content) {
        return SceneBuilding::AddPopup<T>(popupManager, popupName,
                                          [&](Engine::GameObject& popup) { Fill(popup, content); });
    }

    static void Fill(Engine::GameObject& popupContent, const Content& content);

    // The list's part alone, for a popup that names or places it its own way: a vertical scroll
    // view `viewName` under `parent` whose rows go into `listName`, hanging from its top. Returns
    // the list.
    static Engine::GameObject& AddScrollView(Engine::GameObject& parent, const std::string& viewName,
                                             const std::string& listName, Engine::Vector2 position,
                                             Engine::Vector2 size);

    // Replaces the rows of the popup's list with `count` active copies of its template, top
    // down, each named "Row<index>" and handed to `fillRow`; the content grows to hold them
    // and the list goes back to its top.
    static void AddRows(Engine::GameObject& popupContent, int count,
                        const std::function<void(Engine::GameObject& row, int index)>& fillRow);

    static Engine::ScrollRect& ScrollView(Engine::GameObject& popupContent);
};

}  // namespace Tavorin::Tessaro::Scenes
