#pragma once
// Keeps only the rows of a vertical scroll list that overlap its viewport (with a row's height
// to spare) active, so a long list lays out, updates and draws little more than what shows.
// The rows are the children of the scroll view's content, hung from its top edge with their
// pivot at their top, as the shared list layout places them.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/ScrollRect.h"

namespace Tavorin::Tessaro::Shared::View::UI {

class ScrollRowCulling final : public Engine::Component {
public:
    // Shows and hides the rows for the content's place now.
    void Refresh();

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    Engine::Ref<Engine::ScrollRect> scrollRect_;
};

}  // namespace Tavorin::Tessaro::Shared::View::UI
