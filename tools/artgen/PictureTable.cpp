/*
 * Reads a picture table into rows in file order, taking the first two tab-separated columns and
 * ignoring anything after them. The first bad row ends the reading with an exception, so a caller
 * gets the complete table or none.
 */
#include "PictureTable.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Tavorin::Tessaro::Tools::ArtGen {

std::vector<PictureRow> ReadPictureTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<PictureRow> rows;
    std::set<std::string> names;
    std::string text;
    // Skipped lines are counted too, so the number matches the one an editor shows.
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::stringstream fields(text);
        PictureRow row;
        row.line = line;
        std::getline(fields, row.name, '\t');
        std::getline(fields, row.codePoints, '\t');
        auto where = [&] { return path + ":" + std::to_string(line) + ": "; };
        if (row.name.empty() || row.codePoints.empty()) throw std::runtime_error(where() + "expected name<TAB>code points");
        if (!names.insert(row.name).second) throw std::runtime_error(where() + "the name " + row.name + " is used twice");
        rows.push_back(row);
    }
    return rows;
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
