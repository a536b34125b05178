#pragma once
// The chest that fills with the tiles solved in finished map levels. When full it is opened at
// once; the level-end popup moves on to the next chest (material from "Config/ChestsOrder")
// after the chest popup has shown every treasure.
#include <string_view>

#include "Shared/Model/Chests/Chest.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Shared::Model::Chests {

class CurrentChest final : public Chest {
public:
    static constexpr int ID = 1;
    // Set when the chest was opened and its treasures credited, until NextChest.
    static constexpr std::string_view OPENED_PREF = "Opened";

    // The one current chest; a fresh one takes the first material of the order. A chest that
    // was opened but not yet replaced when the game stopped moves on to the next chest here,
    // so its credited treasures cannot be had a second time.
    static CurrentChest& FindOrInitialze();
    // Number of configured materials + 1.
    static int maxIndex();

    // The progress at which the chest is full. Throws std::logic_error("Unsupported Material: ...").
    int progressTrigger() const;
    bool opened() const { return opened_; }

    // Adds a finished map level's solved tiles; true when the chest is now full. The caller saves.
    // An opened chest that was not replaced yet is replaced first.
    bool IncreaseProgressForLevel(const Game::Model::Levels::Level& level);
    // The same from the level's number, its solved tiles and its finished plays (this one
    // included).
    bool IncreaseProgress(int levelNumber, int solvedTilesCount, int playedCount);
    // Index + 1, no progress, the material of the new index; saved.
    void NextChest();

    // The current chest keeps its record when opened: it is only marked opened.
    void Delete() override;

    void Save() override;
    void Load() override;

protected:
    void RequireOpenable() const override;

private:
    friend class Chest;
    explicit CurrentChest(int id) : Chest("CurrentChest", id, Material::None) {}
    void InitializeMaterial();

    bool opened_ = false;
    // An opened chest found at the first lookup after a start is replaced once.
    bool checkedAfterStart_ = false;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
