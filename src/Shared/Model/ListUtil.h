#pragma once
// Random removal and shuffling of lists, drawing from the shared generator so that a seed
// reproduces a deal.
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model {

class ListUtil {
public:
    // Removes and returns the element at a uniformly random index. An empty list is a caller's
    // mistake and raises std::out_of_range rather than reading past the end.
    template <typename T>
    static T RemoveRandomItem(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("ListUtil.RemoveRandomItem: the list is empty");
        const auto index = static_cast<std::size_t>(
            Engine::Services::SharedRandom().Range(0, static_cast<int>(list.size())));
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Fisher-Yates from the end: for i = count .. 2 swap element i-1 with one of 0 .. i-1.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        for (auto i = static_cast<int>(list.size()); i > 1; --i) {
            const int j = Engine::Services::SharedRandom().Range(0, i);
            using std::swap;
            swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(i - 1)]);
        }
    }

    // "[ a b c ]"; an empty list gives "[ ]".
    template <typename T>
    static std::string ToString(const std::vector<T>& list) {
        std::ostringstream out;
        out << "[ ";
        for (const auto& element : list) out << element << ' ';
        out << ']';
        return out.str();
    }
};

}  // namespace Tavorin::Tessaro::Shared::Model
