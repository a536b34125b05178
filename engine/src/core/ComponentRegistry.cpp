/*
 * Keeps the component types that can be looked up by name. Each entry is shared by a table of full
 * names and, while its short name is unique, a table of short names.
 */
#include "Engine/Scene/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <memory>

#include "Engine/Services/Services.h"

namespace Engine {
namespace {

struct Tables {
    std::map<std::string, std::shared_ptr<ComponentRegistry::Entry>, std::less<>> byFullName;
    std::map<std::string, std::shared_ptr<ComponentRegistry::Entry>, std::less<>> byShortName;
    // Counts outlive the erased short name: after a second class removes it, a third raises the
    // count to 3 and cannot bring the name back.
    std::map<std::string, int, std::less<>> shortNameUses;
};

Tables& Registry() {
    // Built on first use, so types can register during static initialisation, whatever the order
    // of the source files.
    static Tables tables;
    return tables;
}

}  // namespace

void ComponentRegistry::Add(Entry entry) {
    auto& t = Registry();
    if (t.byFullName.count(entry.fullName)) return;  // registering twice is harmless
    auto shared = std::make_shared<Entry>(std::move(entry));
    t.byFullName[shared->fullName] = shared;
    if (++t.shortNameUses[shared->shortName] == 1) {
        t.byShortName[shared->shortName] = shared;
    } else {
        Services::Log().Warning("Component name " + shared->shortName +
                                " is used by more than one class; use the full name to find " + shared->fullName);
        t.byShortName.erase(shared->shortName);
    }
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto& t = Registry();
    // Full names win over short ones. Entries never leave this table, so the returned pointer
    // stays valid.
    if (auto it = t.byFullName.find(name); it != t.byFullName.end()) return it->second.get();
    if (auto it = t.byShortName.find(name); it != t.byShortName.end()) return it->second.get();
    return nullptr;
}

std::vector<std::string> ComponentRegistry::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Registry().byFullName) names.push_back(name);
    return names;
}

}  // namespace Engine
