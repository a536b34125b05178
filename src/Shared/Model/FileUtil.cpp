/*
 * Loads a text resource under its file name less the extension and trims it.
 */
#include "Shared/Model/FileUtil.h"

#include <stdexcept>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model {

namespace {
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::string FileUtil::LoadTextFile(std::string_view /*resourcesBasePath*/, const std::string& fileName) {
    // Only the last dot counts: "map.v2.json" is looked up as "map.v2".
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos) throw std::invalid_argument("No extension: " + fileName);
    const std::string text = Engine::Services::Resources().LoadText(fileName.substr(0, dot));

    // Text of nothing but white space makes both ends meet at its size, which gives an empty
    // string.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace Tavorin::Tessaro::Shared::Model
