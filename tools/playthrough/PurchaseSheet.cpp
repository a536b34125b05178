/*
 * Finds the purchase sheet's Cancel button by walking from the sheet's root object to its panel
 * and on to the button, and gives null as soon as a step finds nothing.
 */
#include "PurchaseSheet.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Main/View/Store/DesktopPurchaseFramework.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

Engine::Button* PurchaseSheet::CancelShown() {
    using Main::View::Store::DesktopPurchaseFramework;
    using Parts = Main::View::Store::PurchaseSheetView::Parts;
    // The sheet is a root object of its own: a look among the roots finds it.
    Engine::GameObject* sheet = Engine::SceneManager::FindObject(DesktopPurchaseFramework::SHEET_NAME);
    if (!sheet || !sheet->ActiveInHierarchy()) return nullptr;
    Engine::GameObject* panel = sheet->FindChild(Parts::PANEL);
    Engine::GameObject* cancel = panel ? panel->FindChild(Parts::CANCEL) : nullptr;
    auto* button = cancel ? cancel->GetComponent<Engine::Button>() : nullptr;
    // The button needs its own check: it can be hidden or disabled while the sheet itself is
    // active.
    if (!button || !cancel->ActiveInHierarchy() || !button->Enabled() || !button->Interactable()) return nullptr;
    return button;
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
