#pragma once
// The purchase framework of the desktop build: the store items are priced from their net euro
// price, and each purchase draws a sheet over the game (title, price, Buy, Cancel, Fail) whose
// buttons give the outcome, so every answer of a platform store can be played by hand. What
// was bought and not finished stays pending for the process, as on a phone.
#include <array>
#include <functional>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Shared/Model/Store/ScriptedPurchaseFramework.h"

namespace Tavorin::Tessaro::Main::View::Store {

class DesktopPurchaseFramework final : public ::Tavorin::Tessaro::Shared::Model::Store::ScriptedPurchaseFramework {
public:
    static constexpr const char* SHEET_NAME = "PurchaseSheet";

    std::string Name() const override { return "DesktopPurchaseFramework"; }
    // "4,99 €" for a net price of 4.19 (with 19 % tax).
    static std::string FormatEuro(double gross);

protected:
    ::Tavorin::Tessaro::Shared::Model::Store::ProductMetadata DefaultMetadata(
        const ::Tavorin::Tessaro::Shared::Model::Store::ProductDefinition& definition) const override;
    void Answer(const std::string& productId, Outcome outcome, const std::string& receipt) override;
};

// The sheet's buttons; the sheet goes away after the first press.
class PurchaseSheetView final : public Engine::Component {
public:
    enum class Choice { Buy, Cancel, Fail };
    // The sheet's PANEL holds its title, its price and a button per choice.
    struct Parts {
        static constexpr const char* PANEL = "Panel";
        static constexpr const char* TITLE = "Title";
        static constexpr const char* PRICE = "Price";
        static constexpr const char* BUY = "Buy";
        static constexpr const char* CANCEL = "Cancel";
        static constexpr const char* FAIL = "Fail";
    };
    std::function<void(Choice)> onChoice;

protected:
    void Start() override;

private:
    void Choose(Choice choice);
    std::array<Engine::Subscription, 3> clicks_;
    bool chosen_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View::Store
