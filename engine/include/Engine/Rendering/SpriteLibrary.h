#pragma once
// The sprites the game can draw, by name. Filled from the art manifest ("Art/Sprites.json",
// written by the art generator) and from sprites registered in code. A sprite is found by
// its full name ("Icons/IconSet01_07") or, when that is unique, by its last part
// ("IconSet01_07").
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Rendering/Sprite.h"

namespace Engine {

class IResources;

class SpriteLibrary {
public:
    // The library of the running game; loads the manifest from Services::Resources() on
    // first use.
    static SpriteLibrary& Shared();
    static void ResetShared();

    // Reads a manifest. Throws std::runtime_error naming the entry when it is malformed.
    void LoadManifest(const IResources& resources, const std::string& manifestPath = "Art/Sprites.json");
    void Add(Sprite sprite);

    // Null when there is no sprite of that name.
    const Sprite* Find(std::string_view name) const;
    std::size_t Count() const { return sprites_.size(); }
    // Changes whenever a sprite is added, and differs between libraries, so a graphic may keep
    // what Find answered while the revision it asked at still holds.
    std::uint64_t Revision() const { return revision_; }

private:
    static std::uint64_t NextRevision();

    std::uint64_t revision_ = NextRevision();
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> byShortName_;
    std::map<std::string, int, std::less<>> shortNameUses_;
};

}  // namespace Engine
