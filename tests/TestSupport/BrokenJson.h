#pragma once
// Pieces of broken JSON for the tables of broken files.
#include <string>

namespace TestSupport {

// An array nested `depth` deep: deeper than any reader may follow by recursion.
inline std::string DeeplyNested(int depth = 100000) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace TestSupport
