#include "Engine/Core/Event.h"

#include <gtest/gtest.h>

#include <optional>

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
