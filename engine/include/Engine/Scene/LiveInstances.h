#pragma once
// Every live instance of a class that derives from LiveInstances<T>, kept as they are made and
// destroyed, so that a walk over "every button" costs the buttons and not a search through
// every object of every loaded scene. Main thread only, as the scenes are.
#include <cstddef>
#include <vector>

namespace Engine {

template <typename T>
class LiveInstances {
public:
    // Every instance constructed and not yet destroyed, wherever it is (a loaded scene, one
    // being built, not attached yet): callers keep what they need. The order is the order of
    // construction, except that a destroyed instance's place goes to the latest one.
    static std::vector<T*> All() {
        std::vector<T*> out;
        out.reserve(Registry().size());
        for (auto* entry : Registry()) out.push_back(static_cast<T*>(entry));
        return out;
    }
    static std::size_t Count() { return Registry().size(); }

protected:
    LiveInstances() { Enter(); }
    LiveInstances(const LiveInstances&) { Enter(); }
    LiveInstances& operator=(const LiveInstances&) { return *this; }
    ~LiveInstances() { Leave(); }

private:
    void Enter() {
        index_ = Registry().size();
        Registry().push_back(this);
    }
    void Leave() {
        auto& registry = Registry();
        registry[index_] = registry.back();
        registry[index_]->index_ = index_;
        registry.pop_back();
    }
    // Never destroyed: instances that outlive static destruction still leave it safely.
    static std::vector<LiveInstances*>& Registry() {
        static auto* registry = new std::vector<LiveInstances*>();
        return *registry;
    }

    std::size_t index_ = 0;
};

}  // namespace Engine
