#pragma once
// The table "Config/TutorialSteps": for each tutorial, its steps in order, each with the
// translation key of its bubble, where the bubble stands, the target the hole frames (a tile's
// name or an object's path; empty for none), whether the pointing hand shows and whether the
// step has a "Continue" button, and whether it has a place for a booster's character above its
// bubble (filled by the script). The hand stands below its target (above it when the target is
// low on the screen) unless "pointerSide" puts it to the target's "Left" or "Right": a counter
// with the goals just below it is pointed at from the side. The overlay scene builds its step
// objects from it.
//
//     {"Welcome": [{"text": "Tap two free tiles with the same picture.", "bubble": "Bottom",
//                   "target": "Tile_L1_Y4_X2", "pointer": true}]}
//
// A broken table is refused whole (see ResourceTable): the overlay is then built without steps.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Shared/Model/EnumUtil.h"
#include "Tutorials/Model/TutorialRule.h"

namespace Tavorin::Tessaro::Tutorials::Model {

enum class TutorialBubblePlace { Top, Center, Bottom };
enum class TutorialPointerSide { Auto, Left, Right };

struct TutorialStepConfig {
    std::string text;
    TutorialBubblePlace bubble = TutorialBubblePlace::Bottom;
    std::string target;
    bool pointer = false;
    TutorialPointerSide pointerSide = TutorialPointerSide::Auto;
    bool continueButton = false;
    bool character = false;
};

class TutorialStepsConfig {
public:
    static constexpr const char* RESOURCE_PATH = "Config/TutorialSteps";
    // Step objects are named "Step1" to "Step9", so their names sort in step order.
    static constexpr int MAX_STEPS = 9;

    using Table = std::map<TutorialName, std::vector<TutorialStepConfig>>;

    // Throws the table's load error.
    static const Table& All();
    // Throws std::runtime_error naming what is wrong.
    static Table Parse(const std::string& text);
};

}  // namespace Tavorin::Tessaro::Tutorials::Model

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<::Tavorin::Tessaro::Tutorials::Model::TutorialBubblePlace> {
    static constexpr std::array<std::string_view, 3> names = {"Top", "Center", "Bottom"};
};
template <>
struct EnumNames<::Tavorin::Tessaro::Tutorials::Model::TutorialPointerSide> {
    static constexpr std::array<std::string_view, 3> names = {"Auto", "Left", "Right"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
