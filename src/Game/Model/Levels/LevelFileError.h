#pragma once
// A level file or the level catalogue could not be read: the message names the file and
// what is wrong ("Config/Levels/Map/001.json: Unknown shortType: x").
#include <stdexcept>
#include <string>

namespace Tavorin::Tessaro::Game::Model::Levels {

class LevelFileError : public std::runtime_error {
public:
    LevelFileError(const std::string& file, const std::string& problem)
        : std::runtime_error(file + ": " + problem), file_(file), problem_(problem) {}
    const std::string& file() const { return file_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string problem_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
