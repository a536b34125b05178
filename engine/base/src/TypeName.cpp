#include "Engine/Core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Engine {

namespace {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// Demangling costs microseconds, and names are asked for on hot paths (the log lines of a
// move, components found by class name), so each thread keeps the names it worked out.
struct KnownNames {
    std::unordered_map<std::type_index, std::string> full;
    std::unordered_map<std::type_index, std::string> shortNames;
};
KnownNames& Known() {
    thread_local KnownNames names;
    return names;
}

}  // namespace

std::string FullTypeName(const std::type_info& type) {
    auto& full = Known().full;
    auto it = full.find(type);
    if (it == full.end()) it = full.emplace(type, Demangle(type)).first;
    return it->second;
}

std::string ShortNameOf(const std::string& qualifiedName) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualifiedName.size(); ++i) {
        const char c = qualifiedName[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < qualifiedName.size() && qualifiedName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return qualifiedName.substr(start);
}

std::string ShortTypeName(const std::type_info& type) {
    auto& shortNames = Known().shortNames;
    auto it = shortNames.find(type);
    if (it == shortNames.end()) it = shortNames.emplace(type, ShortNameOf(FullTypeName(type))).first;
    return it->second;
}

}  // namespace Engine
