/*
 * Fills the gallery's list and progress bar samples with fixed content, the list as it wakes and
 * the bars each time their popup opens.
 */
#include "Scenes/Gallery/GalleryPopupViews.h"

#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Scenes {

void GalleryListPopupView::Awake() {
    PopupView::Awake();
    const std::string text = Shared::Model::Localizations::L10n::GetString("A gift from a friend");
    ScrollingListPopupLayout::AddRows(GetGameObject(), ROWS, [&](Engine::GameObject& row, int index) {
        row.Find("Text")->GetComponent<Engine::TextLabel>()->text = text;
        row.Find("Value")->GetComponent<Engine::TextLabel>()->text = std::to_string(index + 1);
    });
}

void GalleryBarsPopupView::Open() {
    PopupView::Open();
    const struct {
        const char* name;
        int value;
    } bars[] = {{"EmptyBar", 0}, {"PartBar", 7}, {"OverBar", 12}};
    for (const auto& [name, value] : bars) {
        auto* bar = GetGameObject().FindChild(name)->GetComponent<Main::View::Shared::BoosterProgressBarView>();
        bar->progressMax = 10;
        // 7 marks the bar that counts up: it starts from 0 and is animated, while 0 and 12 begin
        // at their final value. Changing it in the table means changing both tests for it.
        bar->progressBefore = value == 7 ? 0 : value;
        bar->progressAfter = value;
        if (value == 7) {
            bar->AnimateProgressBar(1.5f);
        } else {
            bar->InitProgressBar();
        }
    }
}

}  // namespace Tavorin::Tessaro::Scenes
