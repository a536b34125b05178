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
    // Starts reading the shared library's manifest from `resources` on a worker thread; the
    // first Shared() takes what it read, waiting for the rest, and throws what the read threw.
    // For the window's start, where opening the window and its GL context takes longer than
    // the manifest's hundreds of picture headers and needs none of them. `resources` must
    // outlive the read: Shared() or ResetShared() waits for it. No effect once the shared
    // library is there or a read is under way.
    static void ReadSharedAhead(const IResources& resources);
    // Drops the shared library (and waits for a read under way, dropping it too).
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
