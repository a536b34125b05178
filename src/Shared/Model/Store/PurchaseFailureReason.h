/*
 * Defines why a purchase or the store's start can fail, and pairs each enum with a table of its
 * names in the same order.
 */
#pragma once
// Why a store purchase failed, in the platform frameworks' order (UserCancelled is 4).
#include <array>
#include <string_view>

#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Shared::Model::Store {

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

}  // namespace Tavorin::Tessaro::Shared::Model::Store

namespace Tavorin::Tessaro::Shared::Model {

template <>
struct EnumNames<Store::PurchaseFailureReason> {
    // The position is the enumerator's value: names[4] is "UserCancelled". A new enumerator needs
    // its name at the same place and a larger array size; a size raised without a name leaves an
    // empty text at the end.
    static constexpr std::array<std::string_view, 8> names = {
        "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable", "SignatureInvalid",
        "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown",
    };
};

template <>
struct EnumNames<Store::InitializationFailureReason> {
    static constexpr std::array<std::string_view, 3> names = {"PurchasingUnavailable", "NoProductsAvailable",
                                                              "AppNotKnown"};
};

}  // namespace Tavorin::Tessaro::Shared::Model
