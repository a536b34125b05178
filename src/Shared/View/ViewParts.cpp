/*
 * Joins part names into paths and words the error line for a part that was not found.
 */
#include "Shared/View/ViewParts.h"

#include <string>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::View {

PartPath::PartPath(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        // The slash goes in only once there is text before it: {"A", "B"} gives "A/B", and an
        // empty list gives an empty path.
        if (!text_.empty()) text_ += '/';
        text_ += name;
    }
}

namespace Detail {

void LogMissingPart(const Engine::Component& view, const Engine::GameObject& root, std::string_view path,
                    const std::type_info& partType, bool objectFound) {
    std::string line = view.TypeName();
    line += " on \"";
    line += root.Path();
    line += "\": missing part ";
    if (path.empty()) {
        // The object itself, or anything below it: the part is named by its kind.
        line += Engine::ShortTypeName(partType);
        line += objectFound ? " on it" : " below it";
    } else {
        line += '"';
        line += path;
        line += '"';
        // An object found without its component adds the type, as in "A/B" has no Button; a
        // missing object ends the line at its path.
        if (objectFound) {
            line += " has no ";
            line += Engine::ShortTypeName(partType);
        }
    }
    Engine::Services::Log().Error(line);
}

}  // namespace Detail

}  // namespace Tavorin::Tessaro::Shared::View
