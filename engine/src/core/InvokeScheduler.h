#pragma once
// Delayed and repeating calls of a component's methods, on game time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Engine {

class InvokeScheduler {
public:
    void Add(Component& owner, std::string name, std::function<void()> method, float delay, float repeat);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    void RunFramePhase();
    void Clear() { timers_.clear(); }

private:
    struct Timer {
        Ref<Component> owner;
        std::string name;
        std::function<void()> method;  // empty: the owner's method registered under `name`
        double next = 0;
        double repeat = 0;  // 0: once
        long long startFrame = 0;
        bool cancelled = false;
    };
    std::vector<Timer> timers_;
};

}  // namespace Engine
