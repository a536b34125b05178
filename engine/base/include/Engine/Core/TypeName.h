#pragma once
// Readable class names for logging, stored keys and creation by name.
#include <string>
#include <typeinfo>

namespace Engine {

// "Tavorin::Tessaro::Shared::Model::Settings" for the type's full name.
std::string FullTypeName(const std::type_info& type);
// "Settings": the full name without its namespaces (template arguments keep theirs).
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string FullTypeName() { return FullTypeName(typeid(T)); }
template <typename T>
std::string ShortTypeName() { return ShortTypeName(typeid(T)); }

// The short name of a qualified name: the part after the last "::" outside template arguments.
std::string ShortNameOf(const std::string& qualifiedName);

}  // namespace Engine
