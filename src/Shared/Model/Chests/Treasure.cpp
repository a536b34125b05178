/*
 * Lets Collect credit a treasure once; a throwing CollectOnce leaves it uncollected.
 */
#include "Shared/Model/Chests/Treasure.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

void Treasure::Collect() {
    if (collected_) return;
    CollectOnce();
    collected_ = true;
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
