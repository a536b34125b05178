#pragma once
// Extra seconds for good on a timed map level the player keeps losing.
#include "Shared/Model/Chests/Treasure.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

class ExtraTimeTreasure final : public Treasure {
public:
    static constexpr int EXTRA_SECONDS = 10;

    explicit ExtraTimeTreasure(int levelNumber, int extraSeconds = EXTRA_SECONDS)
        : extraSeconds_(extraSeconds), levelNumber_(levelNumber) {}

    int extraSeconds() const { return extraSeconds_; }
    int levelNumber() const { return levelNumber_; }

protected:
    void CollectOnce() override;

private:
    int extraSeconds_;
    int levelNumber_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
