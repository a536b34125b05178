/*
 * Reads the currency and the unit's number from the object's own name, then shows one of three
 * pictures by comparing that number with the currency's value. The picture is set on enabling; a
 * value that changes while the unit is shown needs another call to UpdateState.
 */
#include "Main/View/Common/EnergyCurrencySingleView.h"

#include <regex>
#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Common {

using Shared::Model::Currencies::Currency;

void EnergyCurrencySingleView::Awake() {
    // Just the last digit is the number: "Energy3" splits into "Energy" and 3, but "Energy12" into
    // "Energy1" and 2, which matches no currency and throws.
    static const std::regex pattern("^(.*)(\\d)$");
    const std::string& name = GetGameObject().Name();
    std::smatch match;
    if (!std::regex_match(name, match, pattern)) throw std::invalid_argument("Wrong name: " + name);
    const std::string currencyName = match[1].str() + "Currency";
    if (currencyName == "EnergyCurrency")
        currency_ = &Currency::energy();
    else if (currencyName == "LevelEventEnergyCurrency")
        currency_ = &Currency::levelEventEnergy();
    else
        throw std::invalid_argument("Wrong name: " + name);
    index_ = std::stoi(match[2].str());
    full_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::FULL);
    empty_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::EMPTY);
    losing_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::LOSING);
}

void EnergyCurrencySingleView::OnEnable() { UpdateState(); }

void EnergyCurrencySingleView::UpdateState() {
    if (!currency_) return;
    const int value = currency_->value();
    // With a value of 2, units 1 and 2 are full, unit 3 is the losing one and unit 4 is empty.
    if (auto* full = full_.Get()) full->SetActive(index_ <= value);
    if (auto* losing = losing_.Get()) losing->SetActive(index_ == value + 1);
    if (auto* empty = empty_.Get()) empty->SetActive(index_ > value + 1);
}

}  // namespace Tavorin::Tessaro::Main::View::Common
