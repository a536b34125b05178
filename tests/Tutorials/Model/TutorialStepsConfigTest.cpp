// The tutorial steps table: where a step's hand stands by its target, and the steps it refuses.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestSupport/CaseNames.h"
#include "Tutorials/Model/TutorialStepsConfig.h"

namespace Tavorin::Tessaro::Tutorials::Model {
namespace {

// Wraps the fields in a table with a single GoalMoves step. They follow a comma after the text, so
// `fields` must hold at least one JSON member, without braces.
std::string OneStep(const std::string& fields) {
    return R"({"GoalMoves": [{"text": "This level counts your moves.", )" + fields + "}]}";
}

struct SideCase {
    const char* name;
    const char* fields;
    TutorialPointerSide side;
};

class TutorialPointerSideTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(TutorialPointerSideTest, aStepPutsItsHandWhereItSays) {
    const auto table = TutorialStepsConfig::Parse(OneStep(GetParam().fields));
    // at() throws if the tutorial or its step is absent, so a table parsed as empty fails the test
    // instead of reading past the end.
    const auto& step = table.at(TutorialName::GoalMoves).at(0);
    EXPECT_TRUE(step.pointer);
    EXPECT_EQ(step.pointerSide, GetParam().side);
}

// "Unsaid" leaves pointerSide out and expects Auto, which pins the default; the other cases name
// their side.
INSTANTIATE_TEST_SUITE_P(
    Sides, TutorialPointerSideTest,
    ::testing::Values(SideCase{"Unsaid", R"("target": "Moves", "pointer": true)", TutorialPointerSide::Auto},
                      SideCase{"Left", R"("target": "Moves", "pointer": true, "pointerSide": "Left")", TutorialPointerSide::Left},
                      SideCase{"Right", R"("target": "Moves", "pointer": true, "pointerSide": "Right")",
                               TutorialPointerSide::Right}),
    TestSupport::NameFrom<&SideCase::name>{});

// `reason` is a fragment looked for in the error's message, so the wording around it may change
// freely.
struct RefusedCase {
    const char* name;
    const char* fields;
    const char* reason;
};

class RefusedTutorialStepTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTutorialStepTest, theTableIsRefusedNamingTheStepAndWhy) {
    try {
        TutorialStepsConfig::Parse(OneStep(GetParam().fields));
        // Reached only when Parse accepts the step. An exception of a type other than
        // runtime_error is not caught below and fails the test too.
        FAIL() << "the step was taken";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // Messages count steps from 1, so the step at index 0 is "step 1".
        EXPECT_NE(message.find("GoalMoves step 1"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// Matching the reason as well as the throw shows that a step was refused for its own mistake.
// "SideWithoutHand" has a target and a valid side but no pointer, so the complaint must be about
// the pointer.
INSTANTIATE_TEST_SUITE_P(
    Broken, RefusedTutorialStepTest,
    ::testing::Values(
        RefusedCase{"UnknownSide", R"("target": "Moves", "pointer": true, "pointerSide": "Below")", "unknown pointer side"},
        RefusedCase{"SideNotText", R"("target": "Moves", "pointer": true, "pointerSide": 1)", "is not a text"},
        RefusedCase{"SideWithoutHand", R"("target": "Moves", "pointerSide": "Right")", "needs a pointer"},
        RefusedCase{"HandWithoutTarget", R"("pointer": true)", "needs a target"},
        RefusedCase{"UnknownField", R"("hand": "Right")", "unknown field"}),
    TestSupport::NameFrom<&RefusedCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Tutorials::Model
