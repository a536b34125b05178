/*
 * Counts the outstanding loads of each texture name and tells a backend, through callbacks, what
 * to free and what to load. Load and Release only edit the tables; the callbacks run in Resolve,
 * frees first.
 */
#include "Engine/Rendering/TextureResidency.h"

#include <algorithm>
#include <memory>

namespace Engine {

namespace {
std::unique_ptr<TextureResidency>& SharedSlot() {
    static std::unique_ptr<TextureResidency> shared;
    return shared;
}
}  // namespace

TextureResidency& TextureResidency::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<TextureResidency>();
    return *slot;
}

void TextureResidency::ResetShared() { SharedSlot().reset(); }

void TextureResidency::Load(const std::string& texture) {
    if (texture.empty()) return;
    Entry& entry = held_[texture];
    ++entry.loads;
    // Taken again before the backend freed it: it stays.
    std::erase(released_, texture);
}

void TextureResidency::Release(const std::string& texture) {
    const auto it = held_.find(texture);
    if (it == held_.end()) return;
    // Two Loads need two Releases before the entry goes, and its state goes with it.
    if (--it->second.loads > 0) return;
    held_.erase(it);
    // Queued whatever its state was, so free may be called for a texture that load never saw.
    released_.push_back(texture);
}

bool TextureResidency::IsReady(const std::string& texture) const {
    const auto it = held_.find(texture);
    return it != held_.end() && it->second.state == State::Ready;
}

bool TextureResidency::HasFailed(const std::string& texture) const {
    const auto it = held_.find(texture);
    return it != held_.end() && it->second.state == State::Failed;
}

void TextureResidency::Resolve(const std::function<State(const std::string&)>& load,
                               const std::function<void(const std::string&)>& free) {
    // Moved out first, so a Release made inside free waits for the next Resolve instead of
    // changing the list being walked.
    auto released = std::move(released_);
    released_.clear();
    if (free)
        for (const auto& texture : released) free(texture);
    // Ready and Failed entries are passed over: a failure is not retried while the texture stays
    // held.
    for (auto& [texture, entry] : held_)
        if (entry.state == State::Loading) entry.state = load ? load(texture) : State::Failed;
}

}  // namespace Engine
