// The two treasures for a level the player keeps losing show only a line of text.
#include <stdexcept>

#include "Main/View/OpenChestPopup/ExtraMoveTreasureView.h"
#include "Main/View/OpenChestPopup/ExtraTimeTreasureView.h"
#include "Shared/Model/Chests/ExtraMoveTreasure.h"
#include "Shared/Model/Chests/ExtraTimeTreasure.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;

namespace {
Engine::TextLabel* ValueLabel(const Engine::GameObject& view) {
    auto* child = view.FindChild("TextValue");
    return child ? child->GetComponentInChildren<Engine::TextLabel>(true) : nullptr;
}
}  // namespace

void ExtraMoveTreasureView::Awake() { textValue_ = ValueLabel(GetGameObject()); }

void ExtraMoveTreasureView::CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) {
    auto* extraMove = dynamic_cast<::Tavorin::Tessaro::Shared::Model::Chests::ExtraMoveTreasure*>(&treasure);
    if (!extraMove) throw std::invalid_argument("ExtraMoveTreasureView cannot show this treasure");
    if (auto* label = textValue_.Get()) label->text = L10n::GetString("for level {0}", extraMove->levelNumber());
    treasure.Collect();
}

void ExtraTimeTreasureView::Awake() { textValue_ = ValueLabel(GetGameObject()); }

void ExtraTimeTreasureView::CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) {
    auto* extraTime = dynamic_cast<::Tavorin::Tessaro::Shared::Model::Chests::ExtraTimeTreasure*>(&treasure);
    if (!extraTime) throw std::invalid_argument("ExtraTimeTreasureView cannot show this treasure");
    if (auto* label = textValue_.Get())
        label->text = L10n::GetString("+{0} seconds for level {1}", extraTime->extraSeconds(), extraTime->levelNumber());
    treasure.Collect();
}

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
