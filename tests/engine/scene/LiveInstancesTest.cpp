// The live list of a class: every instance made (by AddComponent or by a clone) is on it until
// it is destroyed, whichever place on the list it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/LiveInstances.h"
#include "Engine/UI/Button.h"

namespace Engine {
namespace {

bool Holds(const std::vector<Button*>& list, const Button* button) {
    return std::find(list.begin(), list.end(), button) != list.end();
}

TEST(LiveInstancesTest, holdsEveryLiveInstanceAndLosesEachDestroyedOne) {
    Headless::TestApp app;
    const auto before = LiveInstances<Button>::Count();
    std::vector<Button*> made;
    for (const char* name : {"First", "Second", "Third", "Fourth"})
        made.push_back(&GameObject::Create(name).AddComponent<Button>());
    auto& clone = Instantiate(made[1]->GetGameObject());
    auto* cloned = clone.GetComponent<Button>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(LiveInstances<Button>::Count(), before + 5);

    // The first and the third leave: the list keeps exactly the others.
    Destroy(&made[0]->GetGameObject());
    Destroy(&made[2]->GetGameObject());
    app.RunFrames(1);
    const auto live = LiveInstances<Button>::All();
    EXPECT_EQ(live.size(), before + 3);
    for (const Button* kept : {made[1], made[3], cloned}) EXPECT_TRUE(Holds(live, kept));
    EXPECT_EQ(std::count(live.begin(), live.end(), cloned), 1);
}

}  // namespace
}  // namespace Engine
