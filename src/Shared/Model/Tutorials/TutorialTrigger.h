#pragma once
// The moments at which the game asks whether a tutorial should start.
#include <array>
#include <string_view>

#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Shared::Model::Tutorials {

enum class TutorialTrigger { FirstMapLoad = 0, EnterLevel = 1, EnterMap = 2, BombModeActivated = 3, OpenPopup = 4, ClosePopup = 5 };

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Tutorials::TutorialTrigger> {
    static constexpr std::array<std::string_view, 6> names = {"FirstMapLoad",      "EnterLevel", "EnterMap",
                                                              "BombModeActivated", "OpenPopup",  "ClosePopup"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
