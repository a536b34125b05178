#pragma once
// One unit of an energy counter, named after the currency and the unit's number ("Energy3"):
// full up to the player's energy, the next one marked as the one about to be lost, the rest
// empty.
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {
class Currency;
}

namespace Tavorin::Tessaro::Main::View::Common {

class EnergyCurrencySingleView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // The unit as it stands: full, the one about to be lost, or empty.
    struct Parts {
        static constexpr const char* FULL = "Full";
        static constexpr const char* EMPTY = "Empty";
        static constexpr const char* LOSING = "Losing";
    };

    ::Tavorin::Tessaro::Shared::Model::Currencies::Currency* currency() const { return currency_; }
    int index() const { return index_; }
    void UpdateState();

protected:
    // Throws "Wrong name: <name>" for a name without a trailing digit, and for a currency that
    // has no units.
    void Awake() override;
    void OnEnable() override;

private:
    ::Tavorin::Tessaro::Shared::Model::Currencies::Currency* currency_ = nullptr;
    int index_ = 0;
    Engine::Ref<Engine::GameObject> full_;
    Engine::Ref<Engine::GameObject> empty_;
    Engine::Ref<Engine::GameObject> losing_;
};

}  // namespace Tavorin::Tessaro::Main::View::Common
