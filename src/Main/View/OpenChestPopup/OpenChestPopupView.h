#pragma once
// Opens a chest and reveals its treasures one by one: each flies out of the chest into the
// row "Treasures" and counts up or fills its bar there. Standalone (a free chest on the map) it
// has its own background, opening animation and a button at the end; transparent over a
// level-end popup, that popup waits for `animationFinished` and shows its own buttons.
//
// The chest credits every treasure in one write when it opens, which happens once this popup
// is topmost (the counters are hidden then, so the chest's coins do not fly into them before
// the reveal shows them); the views only show what was credited, so closing early loses
// nothing. A treasure that cannot be shown is logged and skipped: the reveal always ends.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/UI/Button.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/Chests/Chest.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

class OpenChestPopupView final : public PopupView {
public:
    // TREASURES holds one template per treasure class, named after it; AMOUNT_COUNTER has a
    // label below it; BUTTON opens the chest.
    struct Parts : PopupView::Parts {
        static constexpr const char* BACKGROUND = "Background";
        static constexpr const char* POPUP_CHESTS_OPEN = "PopupChestsOpen";
        static constexpr const char* AMOUNT_COUNTER = "AmountCounter";
        static constexpr const char* TREASURES = "Treasures";
        static constexpr const char* BUTTON = "Button";
    };
    using Chest = ::Tavorin::Tessaro::Shared::Model::Chests::Chest;
    using Treasure = ::Tavorin::Tessaro::Shared::Model::Chests::Treasure;

    static constexpr const char* OPEN_STAND_ALONE_STATE = "OpenChestStandAlone";
    static constexpr const char* END_STATE = "End";
    static constexpr const char* OPEN_CHEST_ANIMATION = "OpenChestAnimation";
    static constexpr float OPEN_CHEST_ANIMATION_SECONDS = 3;
    static constexpr float FLY_OUT_SECONDS = 0.8f;
    static constexpr float NEXT_TREASURE_SECONDS = 2;
    // Between two treasures in the row, in canvas units.
    static constexpr float TREASURE_SPACING = 230;

    // While set, the next treasure waits (the first-chest tutorial holds the reveal).
    bool paused = false;

    OpenChestPopupView() { SetVisibleCurrencyViewTypes(nullptr); }
    // A clone copies the settings; its wake step finds its own parts.
    OpenChestPopupView(const OpenChestPopupView& other) : PopupView(other), paused(other.paused) {}

    // The opener's pre-open call: the chest is opened (and credited) once the popup opens.
    void Initialize(Chest& chest, bool transparentMode);

    bool animationFinished() const { return animationFinished_; }
    bool transparentMode() const { return transparentMode_; }
    Chest::Material material() const { return material_; }
    const std::vector<std::unique_ptr<Treasure>>& treasures() const { return treasures_; }
    int nextTreasureIndex() const { return nextTreasureIndex_; }
    // Seconds from the end of the opening to the last treasure placed, without pauses.
    float RevealSeconds() const;
    const std::map<std::string, Engine::Ref<Engine::GameObject>>& treasurePrefabsByTypeName() const {
        return treasurePrefabsByTypeName_;
    }

    void Open() override;
    void OpenFinished() override;
    void Close() override;
    Engine::Routine AnimateOpenCo() override;
    Engine::Routine AnimateCloseCo() override;
    // The "Button" of the standalone popup.
    void OpenPressed();
    // Starts the reveal of the treasures from the next one on. Throws "Cannot collect more than
    // we have: <count>" when none is left.
    void CollectNext();

    Engine::GameObject* treasuresChild() const { return treasuresChild_.Get(); }
    Engine::GameObject* backgroundChild() const { return backgroundChild_.Get(); }
    Engine::GameObject* buttonChild() const { return buttonChild_.Get(); }
    Engine::GameObject* popupChestsOpenChild() const { return popupChestsOpenChild_.Get(); }
    Engine::TextLabel* amountCounterText() const { return amountCounterText_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Routine CollectNextCo();
    // Shows one treasure; false (logged) when it could not be shown.
    Engine::Routine RevealCo(Treasure& treasure, int remaining, bool* shown);
    // Clones the treasure's template into the row and fills it; null (logged) on failure.
    Engine::GameObject* MakeTreasureView(Treasure& treasure);
    void LayOutTreasureRow();
    void FinishReveal();
    void ShowRemaining(int remaining);

    Chest* chest_ = nullptr;
    bool animationFinished_ = false;
    bool transparentMode_ = false;
    Chest::Material material_ = Chest::Material::None;
    std::vector<std::unique_ptr<Treasure>> treasures_;
    int nextTreasureIndex_ = 0;
    Engine::RoutineHandle revealRoutine_;

    Engine::Ref<Engine::GameObject> treasuresChild_;
    std::map<std::string, Engine::Ref<Engine::GameObject>> treasurePrefabsByTypeName_;
    Engine::Ref<Engine::TextLabel> amountCounterText_;
    Engine::Ref<Engine::GameObject> backgroundChild_;
    Engine::Ref<Engine::GameObject> popupChestsOpenChild_;
    Engine::Ref<Engine::GameObject> buttonChild_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
