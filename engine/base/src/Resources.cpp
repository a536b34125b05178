/*
 * Finds resources by relative path in a list of root folders and loads them as text. FindFile
 * picks the file, TryLoadText reads it or returns nothing, and LoadText turns nothing into
 * ResourceNotFound.
 */
#include "Engine/Services/Resources.h"

#include <fstream>
#include <sstream>

namespace Engine {

std::string IResources::LoadText(const std::string& path) const {
    auto text = TryLoadText(path);
    if (!text) throw ResourceNotFound(path);
    return std::move(*text);
}

std::vector<std::filesystem::path> FileResources::DefaultRoots() {
    std::vector<std::filesystem::path> roots;
    // The first root with a match wins, so a folder named in the environment overrides the
    // built-in ones file by file.
    if (const char* custom = std::getenv("TESSARO_RESOURCES")) roots.emplace_back(custom);
    roots.emplace_back(TESSARO_RESOURCE_DIR);
    roots.emplace_back(TESSARO_GENERATED_RESOURCE_DIR);
    return roots;
}

std::optional<std::filesystem::path> FileResources::FindFile(const std::string& path) const {
    // Resource paths are relative and never climb out of their folder.
    const std::filesystem::path relative(path);
    // Joining an absolute path to a root would replace the root altogether.
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;

    // The extension is added to the name as given, and the empty one comes first so that an exact
    // name wins. All are tried in one root before the next: menu.png in the first root beats
    // menu.json in the second.
    static const char* const extensions[] = {"", ".json", ".txt", ".po", ".png", ".wav", ".ogg"};
    std::error_code ec;
    for (const auto& root : roots_) {
        for (const char* extension : extensions) {
            auto candidate = root / relative;
            candidate += extension;
            // With an error code, a candidate that cannot be examined is passed over instead of
            // throwing.
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FileResources::TryLoadText(const std::string& path) const {
    const auto file = FindFile(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Engine
