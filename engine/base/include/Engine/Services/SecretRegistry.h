#pragma once
// Every secret value the game hands to the network (tokens, keys, receipts marked secret).
// Texts that may leave the device or reach a log are masked through it. Thread-safe.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SecretRegistry {
public:
    static constexpr const char* MASK = "[secret]";
    // Values shorter than this are not secrets worth the name and would mask ordinary text.
    static constexpr std::size_t MIN_LENGTH = 4;

    void Register(std::string_view secret);
    // `text` with every registered secret replaced by MASK.
    std::string Mask(std::string_view text) const;
    bool Empty() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> secrets_;  // longest first, so a secret inside another goes with it
};

}  // namespace Engine
