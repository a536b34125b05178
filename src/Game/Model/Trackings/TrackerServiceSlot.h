#pragma once
// The installed service of one kind for the trackers: made on first use by T::FromSettings()
// (the real service when the online settings name it, else T's do-nothing base), replaced by
// tests through Set, and forgotten between tests.
#include <memory>

#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

template <typename T>
class TrackerServiceSlot {
public:
    static T& Get() {
        auto& current = slot();
        if (!current) current = T::FromSettings();
        return *current;
    }
    static void Set(std::shared_ptr<T> service) { slot() = std::move(service); }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> current;
        static const bool registered = [] {
            Shared::Model::ModelRegistry::RegisterReset([] { current.reset(); });
            return true;
        }();
        (void)registered;
        return current;
    }
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
