/*
 * Switches one chest slot between its two looks. Awake reads the slot's position from the object
 * name, and UpdateState recounts the ready chests on each call, so nothing changes until the owner
 * calls it again.
 */
#include "Map/View/FreeChestView.h"

#include <cctype>

#include "Engine/Scene/GameObject.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

void FreeChestView::Awake() {
    const std::string& name = GetGameObject().Name();
    // Only the last character counts: a name ending in "12" gives 2. Without a final digit the id
    // is 0, which freeChest never matches because its count starts at 1.
    id_ = !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) ? name.back() - '0' : 0;
    readyChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::READY);
    activatedChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::ACTIVATED);
}

Shared::Model::Chests::FreeChest* FreeChestView::freeChest() const {
    int ready = 0;
    for (auto* chest : Shared::Model::Chests::FreeChest::FindAll())
        if (chest->isReady() && ++ready == id_) return chest;
    return nullptr;
}

void FreeChestView::UpdateState() {
    const bool ready = freeChest() != nullptr;
    if (auto* child = readyChild_.Get()) child->SetActive(ready);
    if (auto* child = activatedChild_.Get()) child->SetActive(!ready);
}

}  // namespace Tavorin::Tessaro::Map::View
