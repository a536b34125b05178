#pragma once
// The platform's in-app purchase framework, as the store uses it: products are registered
// through a configuration builder, initialization reports to a listener, the controller lists
// the products with their metadata and receipts and starts purchases, and the Apple-store
// extension handles deferred purchases and restores. A framework may call the listener from
// any thread and at any time (also from inside InitiatePurchase); the store moves every call
// to the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Shared/Model/Store/PurchaseFailureReason.h"

namespace Tavorin::Tessaro::Shared::Model::Store {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    // Store name ("GooglePlay", "MacAppStore") to the id in that store.
    std::map<std::string, std::string> storeIds;
};

// The standard purchasing module's configuration: the products to register.
class ConfigurationBuilder {
public:
    ConfigurationBuilder& AddProduct(std::string id, ProductType type, std::map<std::string, std::string> storeIds) {
        products_.push_back({std::move(id), type, std::move(storeIds)});
        return *this;
    }
    const std::vector<ProductDefinition>& products() const { return products_; }

private:
    std::vector<ProductDefinition> products_;
};

struct ProductMetadata {
    std::string localizedPriceString;
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
    std::string localizedTitle;
};

struct StoreProduct {
    std::string definitionId;
    ProductMetadata metadata;
    // The framework's receipt JSON of the last purchase; empty without one.
    std::string receipt;
    std::string transactionId;
};

enum class PurchaseProcessingResult { Complete, Pending };

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual std::vector<StoreProduct> products() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes a transaction that ProcessPurchase left pending.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    virtual void RegisterPurchaseDeferredListener(std::function<void(const StoreProduct&)> listener) = 0;
    virtual void RestoreTransactions(std::function<void(bool)> resultCallback) = 0;
};

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    virtual IAppleExtensions& GetAppleExtensions() = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchasedProduct) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    // The controller and the extensions stay valid for the framework's lifetime.
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
};

class IPurchaseFramework {
public:
    virtual ~IPurchaseFramework() = default;
    // A short name for the log.
    virtual std::string Name() const = 0;
    // The listener outlives the framework's use of it (the store keeps both for the process).
    virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) = 0;
};

// Without a platform store: initialization fails with PurchasingUnavailable.
class UnavailablePurchaseFramework final : public IPurchaseFramework {
public:
    std::string Name() const override { return "UnavailablePurchaseFramework"; }
    void Initialize(IStoreListener& listener, const ConfigurationBuilder&) override {
        listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    }
};

}  // namespace Tavorin::Tessaro::Shared::Model::Store
