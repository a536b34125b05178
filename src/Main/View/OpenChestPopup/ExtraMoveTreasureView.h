#pragma once
// The extra move for a level the player keeps losing: "for level N".
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/OpenChestPopup/TreasureView.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

class ExtraMoveTreasureView final : public TreasureView {
public:
    void CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) override;
    Engine::TextLabel* textValue() const { return textValue_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::TextLabel> textValue_;
};

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
