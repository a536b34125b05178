#pragma once
// One product of the platform's purchase store, as the store reported it.
#include <string>

namespace Tavorin::Tessaro::Shared::Model::Store {

struct IapProduct {
    std::string id;
    std::string shopItemName;
    std::string title;
    std::string formattedPrice;
    double price = 0.0;
    std::string currencyCode;

    // The text form used in log lines; prices and names only, nothing of a receipt.
    std::string ToString() const {
        return "IapProduct: id=" + id + ", shopItemName=" + shopItemName + ", price=" + formattedPrice;
    }
};

}  // namespace Tavorin::Tessaro::Shared::Model::Store
