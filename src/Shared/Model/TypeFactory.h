#pragma once
// Creation of classes by name, for the kinds the game names in data or configuration (the
// trackers, the social network and cloud implementations). A class registers a factory under
// its full name (Engine::FullTypeName<T>()); a name nobody registered creates nothing.
//
// A family whose constructors take arguments (the shop items take their name) names the
// argument types after the base: TypeFactory<ShopItem, const std::string&>.
//
// Register from code that is linked into the program (for example a start-up registration
// function), not from an otherwise unused source file's static object: a static library drops
// object files nothing refers to.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Tavorin::Tessaro::Shared::Model {

template <typename Base, typename... Args>
class TypeFactory {
public:
    using Make = std::function<std::unique_ptr<Base>(Args...)>;

    static void Register(const std::string& fullName, Make make) { makers()[fullName] = std::move(make); }
    static void Unregister(const std::string& fullName) { makers().erase(fullName); }
    static bool Has(const std::string& fullName) { return makers().contains(fullName); }

    // A new object of the class of that name, or null when no class has the name.
    static std::unique_ptr<Base> Create(const std::string& fullName, Args... args) {
        const auto it = makers().find(fullName);
        return it == makers().end() ? nullptr : it->second(std::forward<Args>(args)...);
    }

private:
    static std::map<std::string, Make>& makers() {
        static std::map<std::string, Make> all;
        return all;
    }
};

// Registers a class for as long as the object lives (tests register stand-ins this way).
template <typename Base, typename... Args>
class ScopedTypeRegistration {
public:
    ScopedTypeRegistration(std::string fullName, typename TypeFactory<Base, Args...>::Make make)
        : name_(std::move(fullName)) {
        TypeFactory<Base, Args...>::Register(name_, std::move(make));
    }
    ~ScopedTypeRegistration() { TypeFactory<Base, Args...>::Unregister(name_); }
    ScopedTypeRegistration(const ScopedTypeRegistration&) = delete;
    ScopedTypeRegistration& operator=(const ScopedTypeRegistration&) = delete;

private:
    std::string name_;
};

}  // namespace Tavorin::Tessaro::Shared::Model
