#pragma once
// Version numbers of the form major.minor.build.revision, compared part by part. A part that
// is missing counts lower than any present part, so "1.2" is older than "1.2.0".
#include <optional>
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Shared::Model {

class DottedVersion {
public:
    // One to four whole numbers joined by dots; anything else gives none.
    static std::optional<DottedVersion> Parse(const std::string& text);

    // Below 0 when this version is older than `other`, 0 when equal, above 0 when newer.
    int CompareTo(const DottedVersion& other) const;

private:
    std::vector<long long> parts_;
};

}  // namespace Tavorin::Tessaro::Shared::Model
