#pragma once
// One revealed treasure in the chest popup's row. The chest has already credited it when it
// opened; a view only shows it, and its Collect finds nothing left to do.
#include "Shared/Model/Chests/Treasure.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

class TreasureView : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // The labels sit on these children or below them.
    struct Parts {
        static constexpr const char* TEXT_TITLE = "TextTitle";
        static constexpr const char* TEXT_VALUE = "TextValue";
        static constexpr const char* ICON = "Icon";
    };

    // Fills the view for `treasure`; may throw on a treasure of another class.
    virtual void CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) = 0;
    // Runs once the treasure has landed in its place in the row.
    virtual void OnPlacement() {}
};

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
