/*
 * Switches the chest pictures below one holder object by comparing each child's name with the
 * wanted one, so the scene's child names must match the names passed in.
 */
#include "Main/View/Shared/PopupChestsView.h"

#include "Shared/Model/EnumUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Shared {

void PopupChestsView::Awake() { chestsChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::CHESTS); }

void PopupChestsView::UpdateByName(const std::string& name) {
    if (!chestsChild_) return;
    // A name that matches no child hides them all, and shownName then returns an empty string.
    for (auto* child : chestsChild_->Children()) child->SetActive(child->Name() == name);
}

void PopupChestsView::UpdateByMaterial(::Tavorin::Tessaro::Shared::Model::Chests::ChestMaterial material) {
    UpdateByName(::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(material));
}

std::string PopupChestsView::shownName() const {
    if (!chestsChild_) return {};
    for (auto* child : chestsChild_->Children())
        if (child->ActiveSelf()) return child->Name();
    return {};
}

}  // namespace Tavorin::Tessaro::Main::View::Shared
