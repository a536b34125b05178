/*
 * Reads the marker's number once from its object's name, writes it on both looks, and from then on
 * only switches which look is on.
 */
#include "Main/View/BoostersDetailsPopup/BoosterDetailsLevelView.h"

#include <regex>
#include <stdexcept>
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::BoostersDetailsPopup {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

void BoosterDetailsLevelView::Awake() {
    BaseView::Awake();
    // The pattern takes exactly one digit and the whole name: "Level_7" gives 7, "Level_10"
    // throws.
    static const std::regex pattern(R"(^Level_(\d)$)");
    std::smatch match;
    const std::string& name = GetGameObject().Name();
    if (!std::regex_match(name, match, pattern)) throw std::invalid_argument("Invalid name " + name);
    levelNumber_ = std::stoi(match[1].str());
    activeChild_ = RequirePart(*this, Parts::ACTIVE);
    inactiveChild_ = RequirePart(*this, Parts::INACTIVE);
    for (const char* look : {Parts::ACTIVE, Parts::INACTIVE})
        if (auto* text = RequirePart<Engine::TextLabel>(*this, {look, Parts::LEVEL_TEXT}))
            text->text = std::to_string(levelNumber_);
}

void BoosterDetailsLevelView::SetBoosterLevel(int boosterLevelNumber) {
    // The marker's own level counts as reached: at booster level 3, markers 1 to 3 are lit and 4
    // is dim.
    const bool reached = boosterLevelNumber >= levelNumber_;
    if (activeChild_) activeChild_->SetActive(reached);
    if (inactiveChild_) inactiveChild_->SetActive(!reached);
}

}  // namespace Tavorin::Tessaro::Main::View::BoostersDetailsPopup
