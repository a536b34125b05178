// The two treasures for a level the player keeps losing show only a line of text.
#include <stdexcept>

#include "Main/View/OpenChestPopup/ExtraMoveTreasureView.h"
#include "Main/View/OpenChestPopup/ExtraTimeTreasureView.h"
#include "Shared/Model/Chests/ExtraMoveTreasure.h"
#include "Shared/Model/Chests/ExtraTimeTreasure.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;

namespace {
// The treasure's one line of text, on its value child.
Engine::TextLabel* ValueLabel(const TreasureView& view) {
    using ::Tavorin::Tessaro::Shared::View::RequireChildComponent;
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    auto* child = RequirePart(view, TreasureView::Parts::TEXT_VALUE);
    // Null when the child was not found; both CollectTreasure methods then skip the text and still
    // collect.
    return child ? RequireChildComponent<Engine::TextLabel>(view, *child) : nullptr;
}
}  // namespace

void ExtraMoveTreasureView::Awake() { textValue_ = ValueLabel(*this); }

// The check for the class comes before the label is touched. MakeTreasureView in the popup catches
// the throw, logs it and destroys the clone, so a template with the wrong view costs one
// treasure's display and not the whole reveal.
void ExtraMoveTreasureView::CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) {
    auto* extraMove = dynamic_cast<::Tavorin::Tessaro::Shared::Model::Chests::ExtraMoveTreasure*>(&treasure);
    if (!extraMove) throw std::invalid_argument("ExtraMoveTreasureView cannot show this treasure");
    // Level 12 reads "for level 12" before translation.
    if (auto* label = textValue_.Get()) label->text = L10n::GetString("for level {0}", extraMove->levelNumber());
    treasure.Collect();
}

void ExtraTimeTreasureView::Awake() { textValue_ = ValueLabel(*this); }

// Works like the extra move view, but with two numbers: {0} takes the seconds and {1} the level,
// so 15 seconds for level 12 reads "+15 seconds for level 12". The argument order has to match
// those placeholders.
void ExtraTimeTreasureView::CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) {
    auto* extraTime = dynamic_cast<::Tavorin::Tessaro::Shared::Model::Chests::ExtraTimeTreasure*>(&treasure);
    if (!extraTime) throw std::invalid_argument("ExtraTimeTreasureView cannot show this treasure");
    if (auto* label = textValue_.Get())
        label->text = L10n::GetString("+{0} seconds for level {1}", extraTime->extraSeconds(), extraTime->levelNumber());
    treasure.Collect();
}

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
