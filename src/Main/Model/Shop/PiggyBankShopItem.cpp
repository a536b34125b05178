/*
 * Replaces the configured amount with the diamonds the bank holds at each call.
 */
#include "Main/Model/Shop/PiggyBankShopItem.h"

#include "Shared/Model/PiggyBank.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

int PiggyBankShopItem::amount() const { return Shared::Model::PiggyBank::instance().diamondsAmount(); }

}  // namespace Tavorin::Tessaro::Main::Model::Shop
