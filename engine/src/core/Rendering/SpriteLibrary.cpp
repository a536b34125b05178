#include "Engine/Rendering/SpriteLibrary.h"

#include <atomic>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "Engine/Core/JsonReader.h"

#include "Engine/Services/Services.h"

namespace Engine {
namespace {

std::unique_ptr<SpriteLibrary>& SharedSlot() {
    static std::unique_ptr<SpriteLibrary> library;
    return library;
}

// The shared library being read on a worker (ReadSharedAhead); only the main thread touches it.
std::future<std::unique_ptr<SpriteLibrary>>& AheadSlot() {
    static std::future<std::unique_ptr<SpriteLibrary>> ahead;
    return ahead;
}

std::unique_ptr<SpriteLibrary> ReadLibrary(const IResources& resources) {
    auto library = std::make_unique<SpriteLibrary>();
    if (resources.Exists("Art/Sprites.json")) library->LoadManifest(resources);
    return library;
}

// The manifest gives no pixel size: it is read from the PNG header, which every picture
// file starts with (8-byte signature, then the IHDR chunk with width and height).
bool ReadPngSize(const std::string& bytes, int& width, int& height) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    width = static_cast<int>(be32(16));
    height = static_cast<int>(be32(20));
    return width > 0 && height > 0;
}

// The first bytes of a picture, enough for its header. A picture on disk is read that far
// only: the game ships hundreds, and reading each whole at start-up cost a tenth of a second.
std::optional<std::string> PictureHeaderBytes(const IResources& resources, const std::string& path) {
    constexpr std::size_t HEADER_BYTES = 24;
    const auto file = resources.FindFile(path);
    if (!file) return resources.TryLoadText(path);  // resources that live in memory only
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(HEADER_BYTES, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Shared() {
    auto& slot = SharedSlot();
    if (!slot) {
        auto& ahead = AheadSlot();
        // get() leaves the future empty, so a read that threw is not taken twice: the next
        // call reads again and reports again.
        slot = ahead.valid() ? ahead.get() : ReadLibrary(Services::Resources());
    }
    return *slot;
}

void SpriteLibrary::ReadSharedAhead(const IResources& resources) {
    if (SharedSlot() || AheadSlot().valid()) return;
    AheadSlot() = std::async(std::launch::async, [&resources] { return ReadLibrary(resources); });
}

void SpriteLibrary::ResetShared() {
    if (auto& ahead = AheadSlot(); ahead.valid()) {
        ahead.wait();
        ahead = {};
    }
    SharedSlot().reset();
}

std::uint64_t SpriteLibrary::NextRevision() {
    // One count for all libraries: a library made again at a freed one's address never
    // repeats a revision a graphic may still hold.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void SpriteLibrary::LoadManifest(const IResources& resources, const std::string& manifestPath) {
    const nlohmann::json manifest = ParseJson(resources.LoadText(manifestPath), manifestPath);
    const std::string folder = manifestPath.substr(0, manifestPath.rfind('/') + 1);
    for (const auto& [name, entry] : manifest.at("sprites").items()) {
        try {
            Sprite sprite;
            sprite.name = name;
            sprite.texture = folder + name + ".png";
            const auto header = PictureHeaderBytes(resources, sprite.texture);
            if (!header || !ReadPngSize(*header, sprite.textureWidth, sprite.textureHeight))
                throw std::runtime_error("no readable picture " + sprite.texture);
            sprite.region = {0, 0, sprite.textureWidth, sprite.textureHeight};
            sprite.pixelsPerUnit = entry.at("pixelsPerUnit").get<float>();
            if (!(sprite.pixelsPerUnit > 0)) throw std::runtime_error("pixelsPerUnit must be above 0");
            const auto pivot = entry.at("pivot").get<std::vector<float>>();
            if (pivot.size() != 2) throw std::runtime_error("pivot needs two numbers");
            sprite.pivot = {pivot[0], pivot[1]};
            if (entry.contains("border")) {
                const auto b = entry.at("border").get<std::vector<float>>();
                if (b.size() != 4) throw std::runtime_error("border needs four numbers");
                sprite.border = {b[0], b[1], b[2], b[3]};
            }
            Add(std::move(sprite));
        } catch (const std::exception& e) {
            throw std::runtime_error(manifestPath + ": sprite " + name + ": " + e.what());
        }
    }
}

void SpriteLibrary::Add(Sprite sprite) {
    revision_ = NextRevision();
    auto shared = std::make_shared<const Sprite>(std::move(sprite));
    const std::string& name = shared->name;
    const std::string shortName = name.substr(name.rfind('/') + 1);
    if (shortName != name && ++shortNameUses_[shortName] == 1) byShortName_[shortName] = shared;
    sprites_[name] = std::move(shared);
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    if (const auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    if (const auto uses = shortNameUses_.find(name); uses != shortNameUses_.end() && uses->second == 1)
        return byShortName_.find(name)->second.get();
    return nullptr;
}

}  // namespace Engine
