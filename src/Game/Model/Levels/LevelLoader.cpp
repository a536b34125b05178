/*
 * Fills a Level from JSON text in a fixed order: settings and their range checks, layers from the
 * floor up, then goals, which are initialized once the tiles are in and validated. LoadFromString
 * drives this and logs unread keys only after Fill has succeeded. The free functions read typed
 * values and split row tokens, and throw plain std::invalid_argument. The layer, row or goal is
 * put in front of the message on its way out, and LoadFromString turns it into a LevelFileError.
 * Values go straight into level_, so a load that throws midway leaves those written so far.
 */
#include "Game/Model/Levels/LevelLoader.h"

#include <charconv>
#include <set>
#include <nlohmann/json.hpp>

#include "Engine/Core/JsonReader.h"

#include "Game/Model/AddOns/AddOnFactory.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Goals/ClearGoal.h"
#include "Game/Model/Goals/GoalFactory.h"
#include "Game/Model/Goals/TilesGoal.h"
#include "Game/Model/Levels/IconNumbers.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelConfig.h"
#include "Game/Model/Levels/LevelContext.h"
#include "Game/Model/Levels/LevelFileError.h"
#include "Game/Model/Levels/LevelResourceText.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Json = nlohmann::json;

// Compares with ASCII ranges instead of calling std::isdigit, whose result is undefined for a
// negative char, which a UTF-8 byte in a level text can be.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The underscore must count here: it is the code of an empty place, and ParseToken refuses a token
// whose code is no word character.
bool IsWordChar(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Runs of white space count as one separator, so "a   b" gives two tokens. The ends are trimmed
// first, which keeps the last push from adding an empty token after trailing blanks.
std::vector<std::string> SplitAtWhiteSpace(const std::string& row) {
    std::size_t begin = 0;
    std::size_t end = row.size();
    while (begin < end && IsSpace(row[begin])) ++begin;
    while (end > begin && IsSpace(row[end - 1])) --end;
    std::vector<std::string> tokens;
    std::string current;
    for (std::size_t i = begin; i < end; ++i) {
        if (IsSpace(row[i])) {
            if (!current.empty()) tokens.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next token
            // is gathered.
            current.clear();
        } else {
            current += row[i];
        }
    }
    tokens.push_back(std::move(current));  // an empty row gives one empty token
    return tokens;
}

// Empty pieces are kept: "3+" gives "3" and "", and an empty text gives one empty piece.
// ParseToken relies on there being a first piece.
std::vector<std::string> SplitAtPlus(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == '+') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

// A whole decimal integer, optionally negative; nothing for any other text.
std::optional<int> ParseInteger(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it can't use, so the end must be reached: "3c" gives
    // nothing, not 3. A number too large for an int is reported through the error code.
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// The offsets, 0 to 9, are in grid units, of which each token in a row spans two: an offset of 1
// shifts a tile by half a token.
struct Token {
    int offsetX = 0;
    int offsetY = 0;
    std::string code;
    std::string parameter;
    std::vector<std::string> addOnCodes;
};

// A token is two optional offset digits, one word character (the code) and the rest:
// a parameter followed by "+"-separated add-on codes.
Token ParseToken(const std::string& text) {
    // "10a3+b" gives offsets 1 and 0, code "a", parameter "3" and one add-on code "b".
    Token token;
    std::size_t codeAt = 0;
    // Digits count as offsets only if a word character follows them. "12" is therefore code "1"
    // with parameter "2", while "123" is code "3" at offsets 1 and 2.
    if (text.size() >= 3 && IsDigit(text[0]) && IsDigit(text[1]) && IsWordChar(text[2])) {
        token.offsetX = text[0] - '0';
        token.offsetY = text[1] - '0';
        codeAt = 2;
    } else if (text.empty() || !IsWordChar(text[0])) {
        throw std::invalid_argument("Wrong tile format: " + text);
    }
    token.code = text.substr(codeAt, 1);
    auto pieces = SplitAtPlus(text.substr(codeAt + 1));
    token.parameter = pieces.front();
    token.addOnCodes.assign(pieces.begin() + 1, pieces.end());
    return token;
}

// Tests presence alone: a key holding JSON null passes and is left to the caller's type check. The
// result refers into the object, which must outlive it.
const Json& Required(const Json& object, const char* key, const std::string& where = "") {
    if (!object.contains(key)) throw std::invalid_argument(where + "missing \"" + key + "\"");
    return object.at(key);
}

// The default stands in for a missing key only. A key that is there with another type, null and
// 3.0 included, is an error rather than a reason to fall back.
int ReadInt(const Json& object, const char* key, int defaultValue) {
    if (!object.contains(key)) return defaultValue;
    const auto& value = object.at(key);
    if (!value.is_number_integer()) throw std::invalid_argument("\"" + std::string(key) + "\" must be an integer");
    const auto wide = Engine::IntegerOf(value);
    // Compared before the cast below, so 3000000000 is refused instead of turning into some other
    // int.
    if (!wide || *wide < INT32_MIN || *wide > INT32_MAX) throw std::invalid_argument("\"" + std::string(key) + "\" is out of range");
    return static_cast<int>(*wide);
}

// A number the file holds that its field cannot mean.
void RequireWithin(const char* key, int value, int min, int max, const std::string& where = "") {
    // Both limits are inclusive: with 0 and 100, a value of 100 passes and 101 throws.
    if (value < min || value > max)
        throw std::invalid_argument(where + "\"" + std::string(key) + "\" " + std::to_string(value) + " must lie within " +
                                    std::to_string(min) + ".." + std::to_string(max));
}

int ReadRequiredInt(const Json& object, const char* key) {
    // This throws for a missing key, so the 0 passed to ReadInt below never becomes the value.
    Required(object, key);
    return ReadInt(object, key, 0);
}

// An empty text in the file is a value like any other and replaces the default.
std::string ReadString(const Json& object, const char* key, const std::string& defaultValue) {
    if (!object.contains(key)) return defaultValue;
    const auto& value = object.at(key);
    if (!value.is_string()) throw std::invalid_argument("\"" + std::string(key) + "\" must be a text");
    return value.get<std::string>();
}

bool ReadBool(const Json& object, const char* key, bool defaultValue) {
    if (!object.contains(key)) return defaultValue;
    const auto& value = object.at(key);
    if (!value.is_boolean()) throw std::invalid_argument("\"" + std::string(key) + "\" must be true or false");
    return value.get<bool>();
}

// The array may be empty. Callers that need entries check the size themselves, as Fill does for
// the layers.
const Json& RequiredArray(const Json& object, const char* key, const std::string& where = "") {
    const auto& value = Required(object, key, where);
    if (!value.is_array()) throw std::invalid_argument(where + "\"" + key + "\" must be an array");
    return value;
}

// The tile serves only to name its class in the message. An empty parameter fails too, since
// ParseInteger gives nothing for it.
int RequiredIntegerParameter(const Tiles::Tile& tile, const std::string& parameter) {
    const auto value = ParseInteger(parameter);
    if (!value) {
        throw std::invalid_argument(tile.shortClassName() + " needs an integer parameter, not \"" +
                                    Engine::ShortForMessage(parameter) + "\"");
    }
    return *value;
}

int RequiredSolveCount(const Tiles::Tile& tile, const std::string& parameter, int max) {
    const int solves = RequiredIntegerParameter(tile, parameter);
    if (solves < 1 || solves > max)
        throw std::invalid_argument(tile.shortClassName() + " needs 1 to " + std::to_string(max) + " solves, not " +
                                    std::to_string(solves));
    return solves;
}

// The kinds are tried in this order and the first match alone reads the parameter. For a tile of
// none of these kinds the parameter has no effect.
void ApplyParameter(Tiles::Tile& tile, const std::string& parameter) {
    if (auto* changer = Tiles::TileAs<Tiles::MovesChangerTile>(&tile)) {
        const int change = RequiredIntegerParameter(tile, parameter);
        // A negative change takes moves away: LevelPlayer adds the modifier to the bonus moves
        // with its sign.
        if (change == 0 || change < -LevelLoader::MAX_MOVES_CHANGE || change > LevelLoader::MAX_MOVES_CHANGE)
            throw std::invalid_argument(tile.shortClassName() + " needs -" + std::to_string(LevelLoader::MAX_MOVES_CHANGE) +
                                        " to " + std::to_string(LevelLoader::MAX_MOVES_CHANGE) + " moves other than 0, not " +
                                        std::to_string(change));
        changer->movesModifier = change;
    } else if (Tiles::TileAs<Tiles::MultiBlockingTile>(&tile)) {
        tile.requiredSolveCount = RequiredSolveCount(tile, parameter, LevelLoader::MAX_MULTI_BLOCKING_SOLVES);
    } else if (Tiles::TileAs<Tiles::LockTile>(&tile)) {
        tile.requiredSolveCount = RequiredSolveCount(tile, parameter, LevelLoader::MAX_LOCK_SOLVES);
    } else if (auto* icon = Tiles::TileAs<Tiles::IconTile>(&tile)) {
        // An empty parameter and -1 mean the same: the icon stays unfixed and the tile keeps the
        // values it was made with.
        if (parameter.empty()) return;
        const int iconNumber = RequiredIntegerParameter(tile, parameter);
        if (iconNumber == -1) return;
        // The test is against all icon numbers, not the level's own minIconNumber..maxIconNumber,
        // so a fixed icon may lie outside the range the deal draws from.
        if (!IconNumbers::Contains(iconNumber)) throw std::invalid_argument("icon " + parameter + " is outside " + IconNumbers::RangeText());
        icon->iconNumber = iconNumber;
        icon->fixedIconNumber = true;
        icon->initializedCount = icon->requiredSolveCount;
    } else if (auto* single = Tiles::TileAs<Tiles::SingleTile>(&tile)) {
        // Just the exact text "c" turns the counter on; any other, the empty one included, turns
        // it off.
        single->hasCounter = parameter == "c";
    }
}

}  // namespace

std::optional<Engine::DateTime> LevelLoader::ParseModifiedAt(const std::string& text) {
    return Engine::ParseUniversalSortable(text);
}

std::string LevelLoader::LoadLevelJsonText(const std::string& levelGroup, int levelNumber, std::string* resourcePath) {
    const auto* config = LevelConfig::FindByLevelGroupAndLevelNumber(levelGroup, levelNumber);
    if (!config) {
        // No level path is known at this point, so the error names the catalogue as the file to
        // look in.
        throw LevelFileError(LevelConfig::CATALOGUE_PATH,
                             "no level " + levelGroup + "/" + std::to_string(levelNumber) + " in the catalogue");
    }
    const std::string path = LEVELS_FOLDER + config->path;
    // Handed out before the read, so the caller has the path even if the read throws.
    if (resourcePath) *resourcePath = path;
    try {
        return LoadLevelResourceText(path);
    } catch (const std::exception& e) {
        throw LevelFileError(path, e.what());
    }
}

void LevelLoader::Load() {
    std::string path;
    // The path that comes back with the text becomes the source named in errors and warnings.
    const auto text = level_.context().FindLevelJsonText(level_.levelGroup, level_.number, &path);
    LoadFromString(text, path);
}

void LevelLoader::LoadFromString(const std::string& levelJsonText, const std::string& source) {
    try {
        const auto json = Engine::ParseJson(levelJsonText, "");
        // Fill comes first because it refuses anything but an object, and so that a file that
        // fails to load reports its error without key warnings.
        Fill(json);
        WarnOfUnknownKeys(json, source);
    } catch (const LevelFileError&) {
        // An error that already names its file passes unchanged; the handler below would wrap it
        // again under this source.
        throw;
    } catch (const std::exception& e) {
        throw LevelFileError(source, e.what());
    }
}

std::vector<std::string> LevelLoader::UnknownKeys(const nlohmann::json& json) {
    std::vector<std::string> found;
    const auto add = [&found](const std::string& where, const Json& object, std::initializer_list<std::string_view> known) {
        for (const auto& key : Engine::UnknownMembers(object, known))
            found.push_back(where + "unknown key \"" + Engine::ShortForMessage(key) + "\"");
    };
    // This list and the two below must match the keys Fill reads. A key read there but not listed
    // here would be reported as not read in every file that uses it.
    add("", json, {"modifiedAt", "name", "comment", "hard", "totalMovesCount", "totalSeconds", "boosterName", "boosterLevel",
                   "iconsCount", "minIconNumber", "maxIconNumber", "keysCount", "bombsPercent", "viralSpawnTilesPercent",
                   "iconShuffleIntervalStart", "iconShuffleIntervalEnd", "bottomShuffleCount", "floorTilesSpawnInterval",
                   "layers", "goals"});
    const auto each = [&](const char* list, const char* what, std::initializer_list<std::string_view> known) {
        const auto it = json.find(list);
        // UnknownKeys can be called on JSON that Fill has not seen, so a missing list or one of
        // another type is skipped here; Fill is what refuses it.
        if (it == json.end() || !it->is_array()) return;
        // Counting starts at 0 as in Fill's own messages, so "layer 0: " is the floor.
        for (std::size_t i = 0; i < it->size(); ++i) add(std::string(what) + " " + std::to_string(i) + ": ", (*it)[i], known);
    };
    each("layers", "layer", {"rows"});
    // "number" is known for every goal, though Fill reads it for clear goals only.
    each("goals", "goal", {"name", "requiredCount", "number"});
    return found;
}

void LevelLoader::WarnOfUnknownKeys(const nlohmann::json& json, const std::string& source) {
    // Once per file and key for the process: a level is loaded again at every start of it.
    static std::set<std::string>& warned = *[] {
        // The set lives for the whole process and the reset only empties it, so the reference held
        // in warned stays valid. The reset is registered once, when this initializer first runs.
        static std::set<std::string> instance;
        Shared::Model::ModelRegistry::RegisterReset([] { instance.clear(); });
        return &instance;
    }();
    // The source is part of the entry, so the same unknown key in two files is logged once for
    // each.
    for (const auto& unknown : UnknownKeys(json))
        if (warned.insert(source + ": " + unknown).second)
            Shared::Model::Log::Of<LevelLoader>().Warning(source + ": " + unknown + " is not read");
}

void LevelLoader::Fill(const nlohmann::json& json) {
    // Tested before any key is looked up: contains() is false for anything but an object, so an
    // array would otherwise be blamed for a missing "totalMovesCount".
    if (!json.is_object()) throw std::invalid_argument("a level must be a JSON object");

    // The default goes through the same parse as a text from the file, so it has to stay in the
    // "u" form.
    const auto modifiedAtText = ReadString(json, "modifiedAt", DEFAULT_MODIFIED_AT);
    const auto modifiedAt = ParseModifiedAt(modifiedAtText);
    if (!modifiedAt) throw std::invalid_argument("\"modifiedAt\" is not a \"u\" time: " + modifiedAtText);
    level_.modifiedAt = *modifiedAt;
    // The level's number must be set before loading: a level 12 without a name becomes "Level 12".
    level_.name = ReadString(json, "name", "Level " + std::to_string(level_.number));
    level_.comment = ReadString(json, "comment", "");
    level_.hard = ReadBool(json, "hard", false);
    // The one plain setting without a default; a file that leaves it out is refused.
    level_.totalMovesCount = ReadRequiredInt(json, "totalMovesCount");
    level_.totalSeconds = ReadInt(json, "totalSeconds", 0);
    // A name that is no booster gives None, like a missing one.
    const auto boosterText = ReadString(json, "boosterName", "None");
    if (!Shared::Model::EnumUtil::TryParse(boosterText, level_.boosterName)) level_.boosterName = Boosters::BoosterName::None;
    // The level's booster beams its own tiles in and arms its own bomb. The fox (only the face of
    // the slot outside the map) and the power-ups have no pair tiles, so a level naming one of them
    // would fail as its first pair is made: it plays without a booster.
    if (level_.boosterName != Boosters::BoosterName::None &&
        !Tiles::TileFactory::IsKnownClass(Boosters::Booster::BoosterTileTypeName(level_.boosterName))) {
        Shared::Model::Log::Of<LevelLoader>().Warning("The booster " + boosterText + " has no booster tiles - the level plays without a booster");
        level_.boosterName = Boosters::BoosterName::None;
    }
    // From here the values are stored as read, defaults too, and checked together below, before
    // any layer is made.
    level_.boosterLevel = ReadInt(json, "boosterLevel", 1);
    level_.iconsCount = ReadInt(json, "iconsCount", Level::DEFAULT_ICONS_COUNT);
    level_.minIconNumber = ReadInt(json, "minIconNumber", 0);
    level_.maxIconNumber = ReadInt(json, "maxIconNumber", IconNumbers::LAST);
    level_.keysCount = ReadInt(json, "keysCount", 0);
    level_.bombsPercent = ReadInt(json, "bombsPercent", Level::DEFAULT_BOMBS_PERCENT);
    level_.viralSpawnTilesPercent = ReadInt(json, "viralSpawnTilesPercent", 0);
    level_.iconShuffleIntervalStart = ReadInt(json, "iconShuffleIntervalStart", Level::DEFAULT_ICON_SHUFFLE_INTERVAL);
    level_.iconShuffleIntervalEnd = ReadInt(json, "iconShuffleIntervalEnd", Level::DEFAULT_ICON_SHUFFLE_INTERVAL);
    level_.bottomShuffleCount = ReadInt(json, "bottomShuffleCount", 0);
    level_.floorTilesSpawnInterval = ReadInt(json, "floorTilesSpawnInterval", Level::DEFAULT_FLOOR_TILES_SPAWN_INTERVAL);

    // Counts, shares and intervals of the deal; a budget of 0 moves or seconds or less means none.
    RequireWithin("totalMovesCount", level_.totalMovesCount, -MAX_MOVES_BUDGET, MAX_MOVES_BUDGET);
    // Where the upper limit is INT32_MAX only the lower one can fail, since ReadInt has already
    // refused anything larger.
    RequireWithin("keysCount", level_.keysCount, 0, INT32_MAX);
    RequireWithin("bombsPercent", level_.bombsPercent, 0, 100);
    RequireWithin("viralSpawnTilesPercent", level_.viralSpawnTilesPercent, 0, 100);
    RequireWithin("iconShuffleIntervalStart", level_.iconShuffleIntervalStart, 0, INT32_MAX);
    RequireWithin("iconShuffleIntervalEnd", level_.iconShuffleIntervalEnd, 0, INT32_MAX);
    RequireWithin("bottomShuffleCount", level_.bottomShuffleCount, 0, INT32_MAX);
    RequireWithin("boosterLevel", level_.boosterLevel, 1, MAX_BOOSTER_LEVEL);
    // Starts at 1, unlike the shuffle intervals above, which may be 0.
    RequireWithin("floorTilesSpawnInterval", level_.floorTilesSpawnInterval, 1, INT32_MAX);

    // The deal draws iconsCount different icons from minIconNumber..maxIconNumber.
    if (!IconNumbers::ContainsRange(level_.minIconNumber, level_.maxIconNumber) || level_.minIconNumber > level_.maxIconNumber) {
        throw std::invalid_argument("icon range " + std::to_string(level_.minIconNumber) + ".." +
                                    std::to_string(level_.maxIconNumber) + " is not within " + IconNumbers::RangeText());
    }
    // Both ends count: 5..9 holds 5 icons, so an iconsCount of 6 is refused. The check above has
    // to come first, as it keeps this at 1 or more. The default iconsCount is tested as well, so a
    // file that narrows the range may have to give a count too.
    const int iconRange = level_.maxIconNumber - level_.minIconNumber + 1;
    if (level_.iconsCount < 1 || level_.iconsCount > iconRange) {
        throw std::invalid_argument("\"iconsCount\" " + std::to_string(level_.iconsCount) + " must lie within 1.." +
                                    std::to_string(iconRange));
    }

    const auto& layers = RequiredArray(json, "layers");
    // Both size checks run before the first AddLayer, so a refused count leaves no layers behind.
    if (layers.size() < 2) throw std::invalid_argument("a level needs a floor layer and at least one layer of tiles");
    if (layers.size() > MAX_LAYERS)
        throw std::invalid_argument(std::to_string(layers.size()) + " layers, more than the " + std::to_string(MAX_LAYERS) +
                                    " a board may hold");
    for (const auto& jsonLayer : layers) {
        // Layers are added in file order, which makes the first one the floor that LoadRow checks
        // for.
        auto& layer = level_.AddLayer();
        const std::string where = "layer " + std::to_string(layer.index) + ": ";
        if (!jsonLayer.is_object()) throw std::invalid_argument(where + "must be an object");
        const auto& rows = RequiredArray(jsonLayer, "rows", where);
        int rowIndex = 0;
        for (const auto& row : rows) {
            if (!row.is_string()) {
                throw std::invalid_argument(where + "row " + std::to_string(rowIndex) + " must be a text");
            }
            // The row number grows only after it is passed on, so rows count from 0 in positions
            // and in messages. The returned tiles aren't needed here, as LoadRow has already added
            // them to the level.
            LoadRow(row.get<std::string>(), rowIndex++, layer);
        }
    }

    const auto& goals = RequiredArray(json, "goals");
    int goalIndex = 0;
    for (const auto& jsonGoal : goals) {
        const std::string where = "goal " + std::to_string(goalIndex++) + ": ";
        if (!jsonGoal.is_object()) throw std::invalid_argument(where + "must be an object");
        const auto& name = Required(jsonGoal, "name", where);
        if (!name.is_string()) throw std::invalid_argument(where + "\"name\" must be a text");
        auto goal = Goals::GoalFactory::NewInstance(name.get<std::string>());
        // The count the goal was made with serves as its default, and it goes through the range
        // check below like one from the file.
        goal->requiredCount = ReadInt(jsonGoal, "requiredCount", goal->requiredCount);
        // -1 asks for every tile of the goal's kind.
        RequireWithin("requiredCount", goal->requiredCount, -1, MAX_GOAL_COUNT, where);
        if (auto* clear = Tiles::TileAs<Goals::ClearGoal>(goal.get())) {
            clear->number = ReadInt(jsonGoal, "number", 0);
            RequireWithin("number", clear->number, 0, MAX_GOAL_COUNT, where);
        }
        level_.goals.push_back(std::move(goal));
    }
    // The "goals" key is required but its list may be empty; the level then gets a single goal for
    // all tiles.
    if (level_.goals.empty() && level_.layerCount() > 1) {
        auto goal = std::make_unique<Goals::TilesGoal>();
        goal->requiredCount = -1;
        level_.goals.push_back(std::move(goal));
    }

    // Goals are given the whole level in Initialize and Update, so this waits until every tile is
    // in place.
    level_.Validate(false);
    for (auto& goal : level_.goals) {
        goal->Initialize(level_);
        goal->Update(level_);
    }
    DetectForcedBoosters();
}

void LevelLoader::DetectForcedBoosters() {
    // The names come from the tiles on the board, whatever the "boosterName" setting says, so this
    // must run after the rows are loaded.
    for (const auto* tile : level_.allTiles())
        if (const auto* booster = Tiles::TileAs<const Tiles::BoosterTile>(tile)) level_.forcedBoosterNames.insert(booster->boosterName());
}

// The result has one entry per token, with null for an empty place, so an index in it is the
// token's place in the row.
std::vector<Tiles::Tile*> LevelLoader::LoadRow(const std::string& row, int rowIndex, Layer& layer) {
    std::vector<Tiles::Tile*> result;
    int column = 0;
    // Tokens and rows both step by two grid units, which leaves room for half steps: row 3 starts
    // at y 6.
    const int baseRow = 2 * rowIndex;
    // A blank row yields one empty token, which ParseToken refuses; a row without tiles is written
    // with "_" instead.
    for (const auto& text : SplitAtWhiteSpace(row)) {
        try {
            const auto token = ParseToken(text);
            // Only the code is looked at, so offsets or a parameter on an empty place change
            // nothing. The column has to advance here because continue skips the step at the end
            // of the loop.
            if (token.code == "_") {
                result.push_back(nullptr);
                column += 2;
                continue;
            }
            // Code "f" is short for an "s" tile with a fog add-on, which is added below. The level
            // adopts the tile at once, but it joins the level's tiles only at AddTile, after the
            // checks have passed.
            auto* tile = level_.Adopt(Tiles::TileFactory::NewInstanceByShortType(token.code == "f" ? "s" : token.code));
            // The third token of row 1, "10a", starts at column 4 and ends up at x 5, y 2.
            tile->SetX(column + token.offsetX);
            tile->SetY(baseRow + token.offsetY);
            tile->name = "Tile_L" + std::to_string(layer.index) + "_Y" + std::to_string(tile->y()) + "_X" +
                         std::to_string(tile->x());
            if (token.code == "f") tile->AddAddOn<AddOns::FogAddOn>();
            // Counts only the codes written after "+"; the fog of an "f" tile is not among them.
            if (token.addOnCodes.size() > 1) {
                std::string codes;
                for (const auto& code : token.addOnCodes) codes += (codes.empty() ? "" : ", ") + code;
                throw std::invalid_argument("Found more than one addon! " + codes);
            }
            if (token.addOnCodes.size() == 1) {
                tile->AddAddOn(AddOns::AddOnFactory::NewInstanceByShortType(token.addOnCodes.front(), *tile));
            }
            // After the add-on: a move add-on clears a moves changer's modifier when it is made.
            ApplyParameter(*tile, token.parameter);
            if (layer.index == 0 && !Tiles::TileAs<Tiles::FloorTile>(tile)) {
                throw std::invalid_argument("the floor layer holds floor tiles only, not " + tile->shortClassName());
            }
            // Layer, position and add-on are all set before AddTile, so the level receives a
            // complete tile.
            tile->SetLayer(&layer);
            level_.AddTile(*tile);
            result.push_back(tile);
        } catch (const std::exception& e) {
            // Puts the place in front of whatever went wrong with the token, whether in parsing,
            // in a factory or in a check, so the message leads to the exact spot in the file.
            throw std::invalid_argument("layer " + std::to_string(layer.index) + ", row " + std::to_string(rowIndex) +
                                        ", token \"" + text + "\": " + e.what());
        }
        column += 2;
    }
    return result;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
