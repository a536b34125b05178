#pragma once
// Connects the shop catalogue to the platform's purchase framework: registers every store item
// as a product, keeps the prices and titles the platform reports, starts purchases and
// announces their outcome through OnPurchase and OnPurchaseFailed. It gives nothing itself;
// the main view's OnPurchase handler counts and delivers.
//
// Every purchase answers exactly once, never inside Purchase: a purchase without the
// framework fails on the next frame, one the framework leaves unanswered fails after a
// time-out (a completion that comes later is still delivered, once). A transaction is finished
// only after OnPurchase's handlers have run without an exception; otherwise it stays pending
// in the framework, which offers it again at the next start.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "Engine/Core/Event.h"
#include "Shared/Model/DelayedWorker.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/SingletonBase.h"
#include "Shared/Model/Store/IPurchaseFramework.h"
#include "Shared/Model/Store/IapProduct.h"
#include "Shared/Model/Store/PurchaseFailureReason.h"

namespace Tavorin::Tessaro::Shared::Model::Store {

class IapStore final : public SingletonBase<IapStore> {
public:
    enum class InitializeStep { None, InitializeStart, InitializeEnd, HandleInitializeStart, Finished, Error };

    static constexpr std::chrono::seconds DEFAULT_PURCHASE_TIMEOUT{180};
    static constexpr const char* GOOGLE_PLAY = "GooglePlay";
    static constexpr const char* MAC_APP_STORE = "MacAppStore";

    // The framework the next store instance starts (the unavailable one until the platform
    // installs its own); returns the one it replaces.
    static std::shared_ptr<IPurchaseFramework> SetPurchaseFramework(std::shared_ptr<IPurchaseFramework> framework);
    static std::shared_ptr<IPurchaseFramework> purchaseFramework();
    static void SetPurchaseTimeout(std::chrono::milliseconds timeout);

    class StoreListener final : public IStoreListener {
    public:
        explicit StoreListener(IapStore& store) : iapStore(store) {}
        void OnInitializeFailed(InitializationFailureReason error) override;
        PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchasedProduct) override;
        void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
        void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) override;

        IapStore& iapStore;
    };

    ~IapStore() override;

    // Registers the products and starts the framework; throws "Already initializing" on a
    // second call and "Invalid productType: <type>" (step Error, framework unstarted) for a
    // store item of another type.
    void Initialize();
    InitializeStep initializeStep() const { return initializeStep_; }
    bool initialized() const { return initializeStep_ == InitializeStep::Finished; }

    const IapProduct* GetProductWithId(const std::string& id) const;
    const std::map<std::string, IapProduct>& iapProductsById() const { return iapProductsById_; }
    const std::map<std::string, std::string>& shopItemNamesByProductId() const { return shopItemNamesByProductId_; }
    const std::string& reason() const { return reason_; }

    void Purchase(const std::string& id, const std::string& reason);
    // Answers once, on a later frame: false without the Apple-store extension.
    void RestoreAppleTransactions(std::function<void(bool)> resultCallback);

    // The product is null when the platform never reported it.
    Engine::Event<const IapProduct*, const std::string&>& OnPurchase() { return onPurchase_; }
    Engine::Event<const IapProduct*, PurchaseFailureReason>& OnPurchaseFailed() { return onPurchaseFailed_; }

private:
    friend class SingletonBase<IapStore>;
    IapStore();

    struct OpenPurchase {
        std::string productId;
        DelayedWorker::JobId timeoutJob = 0;
    };

    void HandleInitialized(IStoreController& controller, IExtensionProvider& extensions);
    void HandleInitializeFailed(InitializationFailureReason error);
    void HandlePurchase(const StoreProduct& purchasedProduct);
    void HandlePurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    void HandlePurchaseTimeout(unsigned long long purchaseNumber);
    // The open purchase of that product answered; false when none was open.
    bool CloseOpenPurchase(const std::string& productId);
    void RaisePurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    void TrackPurchase(const IapProduct* iapProduct, const std::string& reason, const StoreProduct& product);
    // Runs `work` on the main thread on a later frame, while this store still exists.
    void PostToMainThread(std::function<void(IapStore&)> work);
    // The initialization's answer: at once when it comes on the thread that started it (so
    // start-up does not wait a frame for it), else on the main thread's next frame.
    void RunOnMainThread(std::function<void(IapStore&)> work);

    Log log_{"IapStore"};
    std::shared_ptr<IPurchaseFramework> framework_;
    std::map<std::string, std::string> shopItemNamesByProductId_;
    std::map<std::string, IapProduct> iapProductsById_;
    IStoreController* storeController_ = nullptr;
    std::unique_ptr<StoreListener> storeListener_;
    std::string reason_;
    InitializeStep initializeStep_ = InitializeStep::None;
    IAppleExtensions* appleExtensions_ = nullptr;
    std::map<unsigned long long, OpenPurchase> openPurchases_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    unsigned long long nextPurchaseNumber_ = 1;
    // Lets posted work and time-outs find out that the store is gone (tests drop it).
    std::shared_ptr<IapStore*> self_;
    DelayedWorker timeouts_;
    Engine::Event<const IapProduct*, const std::string&> onPurchase_;
    Engine::Event<const IapProduct*, PurchaseFailureReason> onPurchaseFailed_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Store

namespace Tavorin::Tessaro::Shared::Model {

template <>
struct EnumNames<Store::IapStore::InitializeStep> {
    static constexpr std::array<std::string_view, 6> names = {"None",     "InitializeStart", "InitializeEnd",
                                                              "HandleInitializeStart", "Finished", "Error"};
};

}  // namespace Tavorin::Tessaro::Shared::Model
