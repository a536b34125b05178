#pragma once
// The shop popup under a popup manager of its own, over a catalogue the test gives (or the
// shipped one), with the scripted store: how a test opens it, presses More and reads what shows.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/EventSystem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/Model/Shop/ShopTestWorld.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Scenes/Popups/ShopPopupBuilder.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/MainViewStandIn.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup::Testing {

// A bundle of the test catalogues: two hammers and three hours of energy.
inline std::string Bundle(const std::string& name, int amount, const std::string& extras = "") {
    return Model::Shop::Testing::StoreItem(
        "iapCurrency", name, amount, "consumable", "diamonds",
        extras.empty() ? R"(, "powerUps": [{"type": "Hammer", "amount": 2}], "additionalItems": ["Energy3h"])" : extras);
}
inline std::string Energy3h() {
    return R"({"type": "infiniteEnergy", "name": "Energy3h", "diamondsPrice": 150, "minutes": 180})";
}

struct ShopPopupFixture {
    // `catalogue` empty: the shipped catalogue. The store starts unless told not to.
    explicit ShopPopupFixture(const std::vector<std::string>& catalogue = {},
                              const Scenes::ShopPopupBuilder::Items& items = Scenes::ShopPopupBuilder::ShippedItems(),
                              bool startStore = true)
        : app(Engine::ScreenInfo{540, 960, 220}) {
        auto english = std::make_shared<Engine::AppInfo>();
        english->systemLanguage = "English";
        Engine::Services::SetApp(english);
        if (!catalogue.empty()) world.UseCatalogue(catalogue);
        if (startStore) Model::Shop::Testing::ShopTestWorld::StartStore();
        Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        TestSupport::AddMainViewStandIn();
        Engine::GameObject& managerObject = Engine::GameObject::Create("PopupManager");
        Scenes::SceneBuilding::AddCanvas(managerObject, Shared::View::SortingLayers::POPUPS, 0);
        managerObject.AddComponent<Shared::View::CoroutineQueueComponent>();
        Scenes::ShopPopupBuilder::Build(managerObject, items);
        manager = &managerObject.AddComponent<PopupManager>();
        app.RunFrames(1);
        shop = &manager->GetPopupView<ShopPopupView>();
        openedSubscription = manager->OnOpenPopupFinished().Subscribe([this](PopupView&) { ++opened; });
    }

    // Counts one store purchase of the item: the player becomes a payer, and its amount a
    // candidate for the largest purchase.
    static void RecordPurchase(const std::string& itemName) {
        Model::Shop::ShopItem* item = Model::Shop::ShopItem::FindByName(itemName);
        ASSERT_NE(item, nullptr) << itemName;
        item->PurchaseFinished();
    }

    // Until its open animation has finished.
    bool OpenAndSettle() {
        const int before = opened;
        MainView::instance()->OpenShopPopup();
        return app.RunUntil([&] { return opened > before; }, 120);
    }
    bool CloseAndSettle() {
        shop->Close();
        return app.RunUntil([&] { return !shop->isOpen() && !shop->isClosing(); }, 120);
    }

    // The names of the item views that show.
    std::set<std::string> Shown() const {
        std::set<std::string> names;
        for (const auto& view : shop->shopItemViews())
            if (view && view->GetGameObject().ActiveSelf()) names.insert(view->GetGameObject().Name());
        return names;
    }
    ShopItemView& Item(const std::string& name) const {
        for (const auto& view : shop->shopItemViews())
            if (view && view->GetGameObject().Name() == name) return *view.Get();
        throw std::runtime_error("no item view " + name);
    }
    Engine::GameObject* Part(const std::string& path) const { return shop->GetGameObject().Find(path); }

    Model::Shop::Testing::ShopTestWorld world;
    Engine::Headless::TestApp app;
    PopupManager* manager = nullptr;
    ShopPopupView* shop = nullptr;
    int opened = 0;
    Engine::Subscription openedSubscription;
};

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup::Testing
