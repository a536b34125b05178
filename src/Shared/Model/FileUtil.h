#pragma once
// Loading of text resources by file name (the level catalogue and the level files).
#include <string>
#include <string_view>

namespace Tavorin::Tessaro::Shared::Model {

class FileUtil {
public:
    // The text of the resource named by `fileName` without its extension (everything before
    // the last "."), trimmed of white space at both ends. `resourcesBasePath` names the
    // development folder of the resources and plays no part in the lookup.
    // Throws std::invalid_argument("No extension: " + fileName) for a name without ".", and
    // Engine::ResourceNotFound when there is no such resource.
    static std::string LoadTextFile(std::string_view resourcesBasePath, const std::string& fileName);
};

}  // namespace Tavorin::Tessaro::Shared::Model
