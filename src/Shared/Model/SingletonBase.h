/*
 * Builds a single T on the first instance() call and hands out the same object until a model reset
 * deletes it, after which the next call builds a new one.
 */
#pragma once
// A model created on first use of its instance and kept for the process.
#include <memory>

#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model {

template <typename T>
class SingletonBase {
public:
    static T& instance() {
        InitializeInstance();
        return *slot();
    }

    static void InitializeInstance() {
        auto& current = slot();
        if (current) return;
        // Registered once per T, even when the object is rebuilt after a reset.
        static const bool registered = [] {
            ModelRegistry::RegisterReset([] { slot().reset(); });
            return true;
        }();
        (void)registered;
        // The slot is filled after the constructor returns, so a constructor of T must not call
        // instance(): it would find the slot empty and start building again, without end.
        current.reset(new T());
    }

    SingletonBase(const SingletonBase&) = delete;
    SingletonBase& operator=(const SingletonBase&) = delete;

protected:
    SingletonBase() = default;
    virtual ~SingletonBase() = default;

private:
    friend struct std::default_delete<T>;
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace Tavorin::Tessaro::Shared::Model
