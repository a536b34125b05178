/*
 * Picks one reason why quitting the running level would cost something and shows the child of the
 * holder that bears that reason's name. Show activates the object and then refreshes it, while
 * UpdateState reads the level afresh from the level view, so the text matches the state at that
 * moment.
 */
#include "Main/View/Common/GiveUpInfoView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Common {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

void GiveUpInfoView::Awake() {
    holder_ = RequirePart(*this, {Parts::CONTENT, Parts::HOLDER});
    if (Engine::GameObject* holder = holder_.Get()) {
        levelEventEnergyText_ = RequirePart<Engine::TextLabel>(*this, *holder, {LEVEL_EVENT_ENERGY, Parts::TEXT});
        orbsValueText_ = RequirePart<Engine::TextLabel>(*this, *holder, {ORBS, Parts::LOSING, Parts::VALUE});
    }
}

void GiveUpInfoView::Show(bool show) {
    GetGameObject().SetActive(show);
    if (show) UpdateState();
}

bool GiveUpInfoView::visible() const { return GetGameObject().ActiveSelf(); }

// The order of the tests is the priority: a level that would lose both orbs and energy gives ORBS,
// and the energy loss is not mentioned. The returned text is also the name of a child in the
// layout, so the two must stay equal.
std::string GiveUpInfoView::ReasonFor(const Game::Model::Levels::Level& level) {
    if (level.wouldLoseGoldenPin()) return GOLDEN_PIN;
    if (level.wouldLoseOrbs()) return ORBS;
    if (level.wouldLoseEnergy()) return ENERGY;
    if (level.wouldLoseLevelEventEnergy()) return LEVEL_EVENT_ENERGY;
    return {};
}

void GiveUpInfoView::UpdateState() {
    using Shared::Model::Localizations::L10n;
    auto* levelView = Game::View::LevelView::instance();
    const auto* level = levelView ? levelView->level() : nullptr;
    // Without a level the reason is empty, so the ORBS branch below can use the level pointer
    // without a check of its own.
    const std::string reason = level ? ReasonFor(*level) : std::string();
    if (reason == ORBS) {
        if (auto* label = orbsValueText_.Get()) label->text = "+" + std::to_string(level->collectedOrbs);
    } else if (reason == LEVEL_EVENT_ENERGY) {
        if (auto* label = levelEventEnergyText_.Get())
            label->text = Shared::Model::Currencies::Currency::levelEventEnergy().value() > 0
                              ? L10n::GetString("If you quit now, you'll lose one balloon!")
                              : L10n::GetString("If you quit now, you'll start over from the first level!");
    } else if (reason.empty()) {
        Shared::Model::Log::Of<GiveUpInfoView>().Error("No reason to show giveup info!");
    }
    // Exactly the children named after the reason stay active. An empty reason matches no named
    // child, so the panel then shows no warning.
    if (auto* holder = holder_.Get())
        for (auto* child : holder->Children()) child->SetActive(child->Name() == reason);
}

}  // namespace Tavorin::Tessaro::Main::View::Common
