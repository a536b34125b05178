#pragma once
// One more move for good on a map level the player keeps losing.
#include "Shared/Model/Chests/Treasure.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

class ExtraMoveTreasure final : public Treasure {
public:
    explicit ExtraMoveTreasure(int levelNumber) : levelNumber_(levelNumber) {}

    int levelNumber() const { return levelNumber_; }

protected:
    void CollectOnce() override;

private:
    int levelNumber_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
