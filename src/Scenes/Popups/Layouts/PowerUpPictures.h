#pragma once
// The picture that stands for each power-up, shared by every layout that shows one.
#include <string>

#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Scenes {

inline std::string PowerUpPicture(Shared::Model::PowerUps::PowerUp::Type type) {
    using Type = Shared::Model::PowerUps::PowerUp::Type;
    switch (type) {
        case Type::Hammer: return "Pictures/Hammer";
        case Type::Highlight: return "Pictures/Highlight";
        case Type::Joker: return "Pictures/Joker";
        case Type::MagicOrbs: return "Pictures/MagicOrb";
        case Type::Moves: return "Pictures/BoosterMoves";
        case Type::Time: return "Pictures/ExtraTime";
    }
    return "Pictures/Star";
}

}  // namespace Tavorin::Tessaro::Scenes
