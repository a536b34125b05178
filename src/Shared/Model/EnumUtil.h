#pragma once
// Enumerations by name. Stored records and level files keep enumerations as names, so every
// enumeration the game stores or reads gives its names in value order (0, 1, 2, ...) by
// specialising EnumNames next to its declaration:
//
//   template <> struct EnumNames<BoosterName> {
//       static constexpr std::array<std::string_view, 3> names = {"None", "Moves", "Hammer"};
//   };
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tavorin::Tessaro::Shared::Model {

template <typename T>
struct EnumNames;  // specialise with `static constexpr std::array<std::string_view, N> names`

class EnumUtil {
public:
    // The value whose name is exactly `s`; throws std::invalid_argument for any other text.
    template <typename T>
    static T Parse(std::string_view s) {
        if (auto value = Find<T>(s)) return *value;
        throw std::invalid_argument("Requested value '" + std::string(s) + "' was not found.");
    }

    // True and the value when `s` names one; otherwise false and the value 0.
    template <typename T>
    static bool TryParse(std::string_view s, T& result) {
        const auto value = Find<T>(s);
        result = value.value_or(static_cast<T>(0));
        return value.has_value();
    }

    template <typename T>
    static std::vector<T> GetValues() {
        std::vector<T> values;
        for (std::size_t i = 0; i < EnumNames<T>::names.size(); ++i) values.push_back(static_cast<T>(i));
        return values;
    }

    // The value's name; a value outside the table gives its number as text.
    template <typename T>
    static std::string Name(T value) {
        const auto index = static_cast<std::size_t>(value);
        if (index < EnumNames<T>::names.size()) return std::string(EnumNames<T>::names[index]);
        return std::to_string(static_cast<long long>(value));
    }

private:
    template <typename T>
    static std::optional<T> Find(std::string_view s) {
        const auto& names = EnumNames<T>::names;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return static_cast<T>(i);
        return std::nullopt;
    }
};

}  // namespace Tavorin::Tessaro::Shared::Model
