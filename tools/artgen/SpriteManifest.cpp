/*
 * Collects one entry per picture name, then writes them all as a single JSON object, sorted by
 * name whatever order they were added in.
 */
#include "SpriteManifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Tavorin::Tessaro::Tools::ArtGen {

void SpriteManifest::Add(const std::string& name, const SpriteInfo& info) {
    // emplace keeps the first entry and reports false for a repeated name.
    if (!sprites_.emplace(name, info).second) throw std::runtime_error("picture drawn twice: " + name);
}

void SpriteManifest::Write(const std::string& path) const {
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (const auto& [name, info] : sprites_) {
        nlohmann::ordered_json entry;
        entry["pixelsPerUnit"] = info.pixelsPerUnit;
        entry["pivot"] = {info.pivotX, info.pivotY};
        // Left out when all four are zero; one non-zero side writes all four, so left 40 alone
        // gives [40, 0, 0, 0].
        if (info.borderLeft || info.borderBottom || info.borderRight || info.borderTop)
            entry["border"] = {info.borderLeft, info.borderBottom, info.borderRight, info.borderTop};
        sprites[name] = entry;
    }
    // Written to a side file first, so an interrupted build never leaves a half manifest
    // that looks up to date.
    const std::string partial = path + ".partial";
    {
        // The enclosing block closes this stream before the rename.
        std::ofstream out(partial);
        out << nlohmann::ordered_json{{"sprites", sprites}}.dump(1) << '\n';
        if (!out) throw std::runtime_error("cannot write " + partial);
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
