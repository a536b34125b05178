#pragma once
// Reads the tab-separated tables of emoji pictures: name, code points, description.
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Tools::ArtGen {

struct PictureRow {
    std::string name;
    std::string codePoints;
    int line = 0;
};

// Lines starting with '#' and blank lines are skipped. Throws with the file and line for a
// row without a code point or a name used twice.
std::vector<PictureRow> ReadPictureTable(const std::string& path);

}  // namespace Tavorin::Tessaro::Tools::ArtGen
