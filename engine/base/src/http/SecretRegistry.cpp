/*
 * Keeps a list of secret strings and replaces them in text before it is shown or logged. The list
 * runs from longest to shortest, and Mask depends on that order. One mutex guards the list in
 * every method.
 */
#include "Engine/Services/SecretRegistry.h"

#include <algorithm>

namespace Engine {

void SecretRegistry::Register(std::string_view secret) {
    // Too short a string would also match ordinary text, so it is ignored.
    if (secret.size() < MIN_LENGTH) return;
    std::lock_guard lock(mutex_);
    if (std::ranges::find(secrets_, secret) != secrets_.end()) return;
    // With "abcdefgh" and "abcdefghij" registered, the longer one must be replaced first, or its
    // "ij" would stay readable.
    const auto at = std::ranges::find_if(secrets_, [&](const std::string& s) { return s.size() < secret.size(); });
    secrets_.insert(at, std::string(secret));
}

std::string SecretRegistry::Mask(std::string_view text) const {
    std::string out(text);
    std::lock_guard lock(mutex_);
    for (const auto& secret : secrets_) {
        // The search goes on behind the inserted mask, so the loop ends even if a secret occurs
        // within MASK.
        for (std::size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + std::char_traits<char>::length(MASK)))
            out.replace(at, secret.size(), MASK);
    }
    return out;
}

bool SecretRegistry::Empty() const {
    std::lock_guard lock(mutex_);
    return secrets_.empty();
}

void SecretRegistry::Clear() {
    std::lock_guard lock(mutex_);
    secrets_.clear();
}

}  // namespace Engine
