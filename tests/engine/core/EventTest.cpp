#include "Engine/Core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
namespace {

TEST(EventTest, droppingTheTokenUnsubscribes) {
    Event<int> event;
    int sum = 0;
    {
        auto token = event.Subscribe([&](int v) { sum += v; });
        event.Invoke(2);
    }
    event.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventTest, handlerUnsubscribedDuringInvokeIsNotCalledLater) {
    Event<> event;
    std::optional<Subscription> second;
    int secondCalls = 0;
    auto first = event.Subscribe([&] { second.reset(); });
    second.emplace(event.Subscribe([&] { ++secondCalls; }));
    event.Invoke();
    EXPECT_EQ(secondCalls, 0);
}

TEST(EventTest, handlerAddedDuringInvokeWaitsForNextInvoke) {
    Event<> event;
    std::vector<Subscription> added;
    int lateCalls = 0;
    auto first = event.Subscribe([&] { added.push_back(event.Subscribe([&] { ++lateCalls; })); });
    event.Invoke();
    EXPECT_EQ(lateCalls, 0);
    added.clear();
}

TEST(EventTest, aLoneHandlerThatUnsubscribesItselfFinishesItsCall) {
    // Dropping the token destroys the handler's own function object; the call under way must
    // keep what it captured alive until it returns.
    Event<int> event;
    std::optional<Subscription> token;
    std::vector<int> seen;
    token.emplace(event.Subscribe([&, offset = std::make_shared<int>(7)](int v) {
        token.reset();
        seen.push_back(v + *offset);
    }));
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{8}));
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

// A token handed on keeps its subscription, the one it leaves behind cancels nothing, and a
// token assigned over a live one cancels that one's subscription only.
TEST(EventTest, movedTokensCancelTheirOwnSubscriptionOnly) {
    Event<> event;
    int firstCalls = 0, secondCalls = 0;
    Subscription first = event.Subscribe([&] { ++firstCalls; });
    Subscription moved(std::move(first));
    first.Reset();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(moved.IsActive());
    event.Invoke();
    EXPECT_EQ(firstCalls, 1) << "the handed-on token still holds the subscription";

    Subscription second = event.Subscribe([&] { ++secondCalls; });
    moved = std::move(second);
    event.Invoke();
    EXPECT_EQ(firstCalls, 1) << "assigning over a live token cancels its subscription";
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(event.SubscriberCount(), 1u);
    moved.Reset();
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventTest, tokenOutlivingEventIsHarmless) {
    Subscription token;
    {
        Event<> event;
        token = event.Subscribe([] {});
    }
    token.Reset();
    EXPECT_FALSE(token.IsActive());
}

}  // namespace
}  // namespace Engine
