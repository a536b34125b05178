#pragma once
// The price offer popup: a ribbon title, a picture, a description, a pay button with a currency
// icon and an amount (or a store price), an optional free button with "x" and a count under a
// video badge, and room for a warning block. About fifteen popups share it (buy energy, missing
// coins or diamonds, power-up, booster upgrade, the continue offers, piggy bank, no-ads, the
// limited offers). Texts are L10n keys.
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"

namespace Tavorin::Tessaro::Scenes {

class PriceOfferPopupLayout {
public:
    enum class Price { Diamonds, Coins, Store };

    struct Content {
        std::string titleKey{};
        std::string picture{};
        std::string descriptionKey{};
        Price price = Price::Diamonds;
        // The amount in the currency, or the store's price text.
        std::string priceText{};
        bool freeButton = false;
        int freeCount = 1;
        // The warning block is built always and shown only with a text.
        std::string warningKey{};
        bool closeButton = true;
    };

    // The popup `popupName` with class T under the popup manager; its content holds "Panel",
    // "Title", "Picture", "Description", "Warning" (with "Text"), "Buttons/Button" (with
    // "Icons/DiamondIcon", "Icons/CoinIcon", "Icons/VideoIcon" and "Text"), "Buttons/ButtonFree"
    // (with "Text" and "Active/Amount") and "CloseButton".
    template <typename T>
    static T& Add(Engine::GameObject& popupManager, const std::string& popupName, const Content& content) {
        return SceneBuilding::AddPopup<T>(popupManager, popupName,
                                          [&](Engine::GameObject& popup) { Fill(popup, content); });
    }

    static void Fill(Engine::GameObject& popupContent, const Content& content);

private:
    static void AddPayButton(Engine::GameObject& buttons, const Content& content, float x);
    static void AddFreeButton(Engine::GameObject& buttons, const Content& content, float x);
};

}  // namespace Tavorin::Tessaro::Scenes
