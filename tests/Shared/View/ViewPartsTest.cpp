// A view's parts: found by the names its builder gave them, a missing required part logged
// with the view, the object looked under and the part (which fails any test that does not
// expect it), and an optional part missing in silence.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/UI/Button.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/View/ViewParts.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

using Engine::GameObject;

// The class name is part of the messages expected below, so renaming it means changing those texts
// too.
class SampleView final : public Engine::Component {};

// The names used both to build the objects and to look them up, so the two sides cannot drift
// apart.
struct SampleParts {
    static constexpr const char* BUTTONS = "Buttons";
    static constexpr const char* OK = "Ok";
    static constexpr const char* TITLE = "Title";
};

// Popups/Sample with a view, "Title" (no button) and "Buttons/Ok" (a button).
class ViewPartsTest : public ::testing::Test {
protected:
    // Builds the tree once the app exists. The tests keep plain pointers to the sample, its view
    // and the button, to compare with what the lookups return.
    void SetUp() override {
        GameObject& popups = GameObject::Create("Popups");
        sample = &GameObject::Create("Sample", &popups);
        view = &sample->AddComponent<SampleView>();
        GameObject::Create(SampleParts::TITLE, sample);
        // The inner Create runs first, so "Buttons" is there to be the parent of "Ok".
        ok = &GameObject::Create(SampleParts::OK, &GameObject::Create(SampleParts::BUTTONS, sample))
                  .AddComponent<Engine::Button>();
    }

    Engine::Headless::TestApp app;
    GameObject* sample = nullptr;
    SampleView* view = nullptr;
    Engine::Button* ok = nullptr;
};

TEST_F(ViewPartsTest, findsPartsByTheirNamesAndPathsWithoutLogging) {
    // Created after SetUp, so it holds only the lines written during the lookups.
    Model::CapturedLog log;
    // A list of names and one path with slashes must lead to the same button.
    EXPECT_EQ(RequirePart<Engine::Button>(*view, {SampleParts::BUTTONS, SampleParts::OK}), ok);
    EXPECT_EQ(RequirePart<Engine::Button>(*view, "Buttons/Ok"), ok);
    // With no component type given, the lookup returns the object itself.
    GameObject* buttons = RequirePart(*view, SampleParts::BUTTONS);
    ASSERT_NE(buttons, nullptr);
    // Here the search starts at `buttons`, so the name is relative to that object and not to the
    // view's own.
    EXPECT_EQ(RequirePart<Engine::Button>(*view, *buttons, SampleParts::OK), ok);
    EXPECT_EQ(RequirePart(*view, SampleParts::TITLE)->Name(), "Title");
    // Searches by component type alone and has to find the button two levels down.
    EXPECT_EQ(RequireChildComponent<Engine::Button>(*view, *sample), ok);
    EXPECT_TRUE(log.lines.empty());
}

// One failing lookup: `wantsButton` chooses between asking for a Button and asking for the bare
// object, and `message` is the complete line the log must hold.
struct MissingCase {
    std::string name;
    std::string path;
    bool wantsButton;
    std::string message;
};
// GoogleTest finds this by overload and prints the case by its name instead of dumping its bytes.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

// ViewPartsTest is a plain fixture because TEST_F uses it too, so the parameter is mixed in here.
class MissingPartTest : public ViewPartsTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPartTest, logsOneErrorNamingTheViewItsObjectAndThePart) {
    const MissingCase& c = GetParam();
    TestSupport::ExpectedErrorLog expected;
    Model::CapturedLog log;
    // The two lookups return different pointer types, so each is compared with nullptr before the
    // conditional joins them.
    const bool found =
        c.wantsButton ? RequirePart<Engine::Button>(*view, c.path) != nullptr : RequirePart(*view, c.path) != nullptr;
    EXPECT_FALSE(found);
    // Must be an ASSERT, because an empty log would make the reads of `lines[0]` invalid.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].message, c.message);
}

// The cases part where the path breaks: "Heading" does not exist, "Row/Ok" fails at its parent
// although an "Ok" lies under "Buttons", and "Title" exists without a button, which adds "has no
// Button" to the message.
INSTANTIATE_TEST_SUITE_P(
    Parts, MissingPartTest,
    ::testing::Values(
        MissingCase{"renamedChild", "Heading", false, "SampleView on \"Popups/Sample\": missing part \"Heading\""},
        MissingCase{"renamedParent", "Row/Ok", true, "SampleView on \"Popups/Sample\": missing part \"Row/Ok\""},
        MissingCase{"objectWithoutTheComponent", "Title", true,
                    "SampleView on \"Popups/Sample\": missing part \"Title\" has no Button"}),
    TestSupport::NameFrom<&MissingCase::name>{});

TEST_F(ViewPartsTest, aMissingComponentBelowTheRootIsNamedByItsKind) {
    TestSupport::ExpectedErrorLog expected;
    Model::CapturedLog log;
    // "Title" exists, so the inner lookup succeeds and the one error comes from the outer search.
    // Its message gives the path of the object searched, not of the view's own.
    EXPECT_EQ(RequireChildComponent<Engine::Button>(*view, *RequirePart(*view, SampleParts::TITLE)), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message, "SampleView on \"Popups/Sample/Title\": missing part Button below it");
}

TEST_F(ViewPartsTest, anOptionalPartIsMissingInSilence) {
    Model::CapturedLog log;
    // Covers both ways to be missing: no object of that name, then an object without the
    // component.
    EXPECT_EQ(OptionalPart<Engine::Button>(*sample, "Heading"), nullptr);
    EXPECT_EQ(OptionalPart<Engine::Button>(*sample, SampleParts::TITLE), nullptr);
    EXPECT_EQ(OptionalPart<Engine::Button>(*sample, {SampleParts::BUTTONS, SampleParts::OK}), ok);
    EXPECT_TRUE(log.lines.empty());
}

// The listener of TestSupport/ErrorLogFailsTests.cpp: an unexpected missing part fails the test
// running, with the message; one the test expects does not.
TEST_F(ViewPartsTest, anUnexpectedMissingPartFailsTheTestRunning) {
    // EXPECT_NONFATAL_FAILURE cannot use local variables of the test, but it can reach a static
    // one. The assignment stands apart from the declaration so that a repeated run gets its own
    // view.
    static SampleView* current;
    current = view;
    EXPECT_NONFATAL_FAILURE(RequirePart(*current, "Heading"),
                            "in the log: SampleView on \"Popups/Sample\": missing part \"Heading\"");
    {
        // Outside the macro, a failure would count against this test itself, so the scope has to
        // keep the same lookup from raising one.
        TestSupport::ExpectedErrorLog expected;
        RequirePart(*view, "Heading");
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View
