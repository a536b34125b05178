/*
 * Links two blocked single tiles as peers with a shared countdown, and puts matching tiles in
 * their places if it runs out while both are still blocked. InitializePeer makes the link, OnMove
 * counts down on matched pairs, and PutBackOriginalTile swaps both tiles in one go. SolveSpecial
 * cuts the link when one of them is solved first. The peer pointers must stay mutual, so whatever
 * clears one side clears the other, and switchedBack keeps a tile from being swapped twice.
 */
#include "Game/Model/Tiles/SingleTile.h"

#include <algorithm>

#include "Game/Model/AddOns/AddOnCopy.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/ListUtil.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<SingleTile>(); }

bool BlocksSingleTile(const Tile* tile) {
    // A required count of 0 means the tile is already solved, so it no longer blocks even if it
    // has not been marked removed.
    return tile && !tile->removed() && tile->opaque() && tile->requiredSolveCount != 0;
}

// 2 fully visible, 1 partly covered, 0 fully covered: peers that the player can see first.
int Visibility(const SingleTile& tile) {
    if (tile.isFullyVisible()) return 2;
    return tile.isFullyCovered() ? 0 : 1;
}

// An enclosure stays on the board through a switch-back when the returning tile accepts it;
// a returning kind that cannot be enclosed comes back without it.
void CarryEnclosure(const Tile& from, Tile& to) {
    if (const auto* enclosed = Tiles::TileAs<const AddOns::EnclosedAddOn>(from.addOn())) {
        if (!AddOns::CopyToIfAccepted(*enclosed, to)) log().Debug(to.ToString() + " does not take the enclosure of " + from.ToString());
    }
}

}  // namespace

// The tile is two cells wide and high, so each side has two neighbouring cells. At (4, 6) it
// checks (3, 6) and (3, 7) on the left, (6, 6) and (6, 7) on the right. One blocked cell closes a
// side, and one open side is enough to be accessible. Without a layer there are no neighbours to
// block it.
bool SingleTile::isAccessibleIgnoringSolvedTiles() const {
    CheckLayerAndNextLayer();
    if (!isFullyVisible_) return false;
    const auto* own = layer();
    if (!own) return true;
    const bool blockedLeft = BlocksSingleTile(own->GetCell(x() - 1, y())) || BlocksSingleTile(own->GetCell(x() - 1, y() + 1));
    const bool blockedRight = BlocksSingleTile(own->GetCell(x() + 2, y())) || BlocksSingleTile(own->GetCell(x() + 2, y() + 1));
    return !(blockedLeft && blockedRight);
}

// A peer must still be blocked, since the countdown is about freeing it in time. InitializePeer
// puts the tile itself through the same test.
bool SingleTile::IsValidPeerCandidate(const SingleTile& candidate) const {
    return !candidate.peer && !candidate.isAccessibleIgnoringSolvedTiles() && !candidate.solved() &&
           !Tiles::TileAs<const AddOns::FogAddOn>(candidate.addOn());
}

void SingleTile::InitializePeer() {
    // hasCounter is asked of this tile alone; the chosen peer gets a counter whether or not it has
    // that flag.
    if (!hasCounter || !IsValidPeerCandidate(*this) || !level()) return;
    std::vector<SingleTile*> candidates;
    for (auto* other : level()->remainingSingleTiles()) {
        if (other != this && IsValidPeerCandidate(*other)) candidates.push_back(other);
    }
    if (candidates.empty()) return;
    Shared::Model::ListUtil::Shuffle(candidates);
    // The sort is stable, so the shuffled order survives among equals. With visibilities 1, 2, 0
    // and 2 the front is one of the two fully visible tiles, picked at random.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const SingleTile* a, const SingleTile* b) { return Visibility(*a) > Visibility(*b); });
    peer = candidates.front();
    counter = PEER_COUNTER;
    TriggerUpdated();
    peer->peer = this;
    peer->counter = PEER_COUNTER;
    peer->TriggerUpdated();
    log().Debug("Created SingleTile peers: " + ToString() + " and " + peer->ToString());
}

// The surviving peer gets counter -1, which OnMove ignores, so it stays on the board and no longer
// counts down.
void SingleTile::SolveSpecial(Tile* /*causer*/) {
    if (!peer) return;
    peer->peer = nullptr;
    peer->counter = -1;
    peer->TriggerUpdated();
    peer = nullptr;
}

void SingleTile::OnMove(Levels::MoveReason moveReason) {
    Tile::OnMove(moveReason);
    // A peer switched back earlier in the same move is already off the board.
    if (switchedBack || removed()) return;
    // A counter below 1 is either unused or has run out, so it never drops further here.
    if (moveReason != Levels::MoveReason::SolvePair || solved() || counter < 1) return;
    --counter;
    // Going from 1 to 0 swaps the tiles if both are still blocked. If either has become
    // accessible, the counter rests at 0 and later moves leave the pair alone.
    if (counter == 0 && peer && !originalIsAccessible && !peer->originalIsAccessible) {
        PutBackOriginalTile();
        return;
    }
    log().Debug(ToString() + " New counter: " + std::to_string(counter));
    TriggerUpdated();
}

void SingleTile::PutBackOriginalTile() {
    if (switchedBack) {
        log().Warning(ToString() + " already switched back");
        return;
    }
    auto* currentLevel = level();
    if (!currentLevel) throw std::logic_error("Cannot switch back " + ToString() + " without a level");
    Tile* returning = originalTile;
    if (!returning) {
        log().Debug(ToString() + " is not switched back and originalTile is null => Creating new standard tile");
        // The new tile takes an icon of the deal, counted there, never one the level never dealt.
        const int iconNumber = currentLevel->levelInitializer().GetTileIconNumber(-1);
        if (iconNumber < 0) {
            log().Error(ToString() + " cannot switch back: the level deals no icons");
            // Leaves before switchedBack is set or anything is replaced, so this tile and its peer
            // stay where they are.
            return;
        }
        auto& standard = static_cast<StandardTile&>(*currentLevel->Adopt(TileFactory::NewInstance("StandardTile")));
        standard.iconNumber = iconNumber;
        returning = &standard;
    }
    // Set ahead of the replacement, so from here on OnMove and the check at the top turn this tile
    // away.
    switchedBack = true;
    CarryEnclosure(*this, *returning);
    returning->ReplaceAtPosition(*this, true);
    currentLevel->Validate(false);
    log().Debug(ToString() + " switched back");
    originalTile = nullptr;

    std::string replacementText;
    if (auto* other = peer) {
        // The peer's place is filled with a partner of the returning tile, not with the peer's own
        // original, so the two tiles put back match each other. The reset flag asks for a plain
        // state: an ice partner comes with both sides opened, a moves changer with modifier 0.
        auto* replacement = currentLevel->Adopt(returning->CreatePartner(true));
        other->switchedBack = true;
        CarryEnclosure(*other, *replacement);
        replacement->ReplaceAtPosition(*other, true);
        currentLevel->Validate(false);
        log().Debug(other->ToString() + " also switched back");
        replacementText = replacement->ToString();
        // Both links go together, so neither tile is left pointing at one that has been switched
        // back.
        other->peer = nullptr;
        peer = nullptr;
    }
    // Called once, after both swaps, so the level reacts to the finished board. NoMove keeps other
    // single tiles from counting this as a matched pair.
    currentLevel->TilesSolved(Levels::MoveReason::NoMove);
    log().Debug(ToString() + ": Put back original tile " + returning->ToString() + " and new partner " + replacementText);
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
