// Scene singletons: the first to wake is registered, later ones give way, and a destroyed one
// reads as null.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

using Engine::GameObject;
using Engine::LogLevel;

// A component that adds nothing to the singleton base lets the tests watch the base alone: which
// component instance() returns, what gets logged, and when a registration ends. The fixture tests
// wake components by adding them to game objects, then destroy them through the engine and run a
// frame before looking again. The lifetime test needs two apps in turn, so it does without the
// fixture.
class ProbeSingletonView final : public SingletonBaseView<ProbeSingletonView> {};

class SingletonBaseViewTest : public ::testing::Test {
protected:
    Engine::Headless::TestApp app;
    Model::CapturedLog log;
};

TEST_F(SingletonBaseViewTest, firstToWakeWinsAndADuplicateDisablesItselfWithoutUnregisteringWhenDestroyed) {
    auto& first = GameObject::Create("First").AddComponent<ProbeSingletonView>();
    auto& second = GameObject::Create("Second").AddComponent<ProbeSingletonView>();

    EXPECT_EQ(ProbeSingletonView::instance(), &first);
    EXPECT_TRUE(log.Has(LogLevel::Info, "ProbeSingletonView in Test/First initialized"));
    EXPECT_FALSE(second.Enabled());
    EXPECT_EQ(log.CountContaining("Test/Second: ProbeSingletonView already exists - using the one in Test/First "), 1);

    // The registration must survive this: if a dying duplicate cleared it without checking who
    // holds it, instance() would read null below.
    Engine::Destroy(&second.GetGameObject());
    app.RunFrames(1);
    EXPECT_EQ(ProbeSingletonView::instance(), &first);
    EXPECT_EQ(log.CountContaining(" destroyed"), 0);
}

TEST_F(SingletonBaseViewTest, destroyingTheRegisteredOneUnregistersItAndLetsANewOneWin) {
    auto& first = GameObject::Create("First").AddComponent<ProbeSingletonView>();
    Engine::Destroy(&first.GetGameObject());
    app.RunFrames(1);

    EXPECT_EQ(ProbeSingletonView::instance(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Info, "ProbeSingletonView in Test/First destroyed"));
    auto& next = GameObject::Create("Next").AddComponent<ProbeSingletonView>();
    EXPECT_EQ(ProbeSingletonView::instance(), &next);
}

TEST_F(SingletonBaseViewTest, aRegisteredOneDestroyedWhileDisabledReadsAsNullWithoutADestroyedLine) {
    auto& first = GameObject::Create("First").AddComponent<ProbeSingletonView>();
    // Disabling first leaves no log line at destruction, yet instance() must still read null, so
    // the line is no measure of whether the registration ended.
    first.SetEnabled(false);
    Engine::Destroy(&first.GetGameObject());
    app.RunFrames(1);

    EXPECT_EQ(ProbeSingletonView::instance(), nullptr);
    EXPECT_EQ(log.CountContaining(" destroyed"), 0);
}

TEST(SingletonBaseViewLifetimeTest, aSingletonOfAnEndedRunIsGoneInTheNextRun) {
    {
        Engine::Headless::TestApp first;
        GameObject::Create("First").AddComponent<ProbeSingletonView>();
        // Nothing destroys this component by hand; leaving the scope ends the app while it is
        // still registered.
        ASSERT_NE(ProbeSingletonView::instance(), nullptr);
    }
    Engine::Headless::TestApp second;
    EXPECT_EQ(ProbeSingletonView::instance(), nullptr);
    auto& fresh = GameObject::Create("Fresh").AddComponent<ProbeSingletonView>();
    EXPECT_EQ(ProbeSingletonView::instance(), &fresh);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View
