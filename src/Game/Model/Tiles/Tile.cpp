/*
 * Keeps a tile's place, solve count and cached free flags in step with the layer that holds it.
 * Changing layer, being removed or being solved invalidates the layer; Validate recomputes the
 * flags, and the checked getters throw while the tile's layer or the next one is stale. So a
 * validation has to come between a change and the next question. Listeners hear of changes through
 * events, and a replaced tile loses its listeners.
 */
#include "Game/Model/Tiles/Tile.h"

#include <deque>
#include <utility>

#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/AddOnChanges.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<Tile>(); }
}  // namespace

// Defined here because the header only forward-declares AddOn, which must be complete for the
// owning pointer to delete it.
Tile::~Tile() = default;

void Tile::SetX(int x) {
    // The layer's cells were written for the old place, so a tile must leave its layer before it
    // moves.
    if (layer_) throw std::logic_error("Cannot change X when on layer");
    x_ = x;
}

void Tile::SetY(int y) {
    if (layer_) throw std::logic_error("Cannot change Y when on layer");
    y_ = y;
}

void Tile::SetLayer(Levels::Layer* layer) {
    if (layer == layer_) return;
    if (layer_) {
        layer_->RemoveTileFromFineMatrix(*this);
        layer_->RemoveFromAllTiles(*this);
        layer_->InvalidateAround(*this);
        layer_ = nullptr;
    }
    if (layer) {
        if (name.empty()) throw std::logic_error("Cannot add tile without name to layer!");
        layer->AddTileToMatrix(*this);
        layer->AddToAllTiles(*this);
        layer->InvalidateAround(*this);
    }
    // Set last: if the layer refuses the tile by throwing, the tile still counts as being on no
    // layer.
    layer_ = layer;
}

void Tile::InvalidateLayer() {
    if (layer_) layer_->InvalidateAround(*this);
}

void Tile::SetRemoved(bool removed) {
    if (removed == removed_) return;
    removed_ = removed;
    if (layer_) layer_->RefreshCellsOf(*this);
    InvalidateLayer();
}

void Tile::SetSolved(bool solved) {
    // Writes the count straight to 0 or 1. Unlike Solve, this removes nothing, runs no special
    // effect and raises no event.
    const int count = solved ? 0 : 1;
    if (count == requiredSolveCount) return;
    requiredSolveCount = count;
    InvalidateLayer();
}

bool Tile::selected() const { return level_ && level_->selectedTile() == this; }

void Tile::CheckLayerAndNextLayer() const {
    // A tile on no layer is not checked; its getters return the last flags computed.
    if (!layer_) return;
    if (auto* next = layer_->GetNext(); next && !next->valid) throw std::logic_error("next layer is invalid!");
    if (!layer_->valid) throw std::logic_error("layer is invalid!");
}

bool Tile::isFullyVisible() const {
    CheckLayerAndNextLayer();
    return isFullyVisible_;
}

bool Tile::isAccessible() const {
    CheckLayerAndNextLayer();
    return isAccessible_;
}

bool Tile::isFullyCovered() const {
    CheckLayerAndNextLayer();
    return isFullyCovered_;
}

void Tile::Validate() {
    auto* next = layer_ ? layer_->GetNext() : nullptr;
    const bool oldAccessible = isAccessible_;
    const bool oldFullyCovered = isFullyCovered_;
    // Visibility comes first because ComputeBaseIsAccessible reads it. A change of visibility
    // alone raises no event below.
    isFullyVisible_ = !next || !next->IsOpaqueOver(x_, y_);
    ComputeIsAccessible();
    isFullyCovered_ = next && next->IsFullOver(x_, y_);
    if (isFullyCovered_) wasFullyCovered = true;
    if (isAccessible_ != oldAccessible || isFullyCovered_ != oldFullyCovered) OnUpdated.Invoke();
}

void Tile::ComputeBaseIsAccessible() {
    // A tile is two cells wide: at x = 4 it fills 4 and 5, so the cells to test are 3 and 6. One
    // blocked side still leaves it free; both together do not.
    isBlockedLeft_ = layer_ && layer_->IsOpaqueBeside(x_, y_, -1);
    isBlockedRight_ = layer_ && layer_->IsOpaqueBeside(x_, y_, 2);
    isAccessible_ = isFullyVisible_ && !(isBlockedLeft_ && isBlockedRight_);
}

void Tile::ComputeIsAccessible() { ComputeBaseIsAccessible(); }

void Tile::FlipSelected() {
    const bool wasSelected = selected();
    if (wasSelected) {
        Unselect();
    } else {
        Select();
    }
    if (level_) level_->ValidateSelectedTile();
    // Compared after the level's check, so listeners hear only of a real change.
    if (selected() != wasSelected) OnUpdated.Invoke();
}

void Tile::Select() {
    if (level_) level_->SetSelectedTile(this);
}

void Tile::Unselect() {
    if (level_) level_->SetSelectedTile(nullptr);
}

void Tile::Solve(Tile* causer) {
    // A tile that needs two solves goes to 1 on the first call and only raises the events; the
    // second call reaches 0 and runs the steps below. From then on calls return here, even those
    // made from within SolveSpecial.
    if (requiredSolveCount <= 0) return;
    --requiredSolveCount;
    if (requiredSolveCount == 0) {
        // Needed for tiles that stay on the board when solved, since SetRemoved is not called for
        // them.
        InvalidateLayer();
        log().Debug(ToString().insert(0, "Solving "));
        if (removeOnSolve()) SetRemoved(true);
        SolveSpecial(causer);
        if (addOn_) addOn_->SolveSpecial(causer);
    }
    OnSolved.Invoke(causer);
    OnUpdated.Invoke();
}

void Tile::OnMove(Levels::MoveReason /*moveReason*/) {
    if (!level_) return;
    // Each of the two lock states is compared and announced separately, so one move can raise
    // OnUpdated twice.
    const bool accessibleLock = level_->receivingLockTilesCount > 0;
    if (accessibleLock != hasAccessibleLockTile) {
        hasAccessibleLockTile = accessibleLock;
        OnUpdated.Invoke();
    }
    const bool remainingLocks = level_->remainingLockTilesCount > 0;
    if (remainingLocks != hasRemainingLockTiles) {
        hasRemainingLockTiles = remainingLocks;
        OnUpdated.Invoke();
    }
}

std::unique_ptr<Tile> Tile::CreatePartner(bool reset) const {
    // Throws if the class is not listed in TileFactory. Without reset, a tile that still needs two
    // solves gets a partner that needs two; with reset the partner needs one. Name, place and pair
    // number are left to the caller.
    auto partner = TileFactory::NewInstance(shortClassName());
    partner->SetRemoved(removed());
    partner->requiredSolveCount = reset ? 1 : requiredSolveCount;
    return partner;
}

void Tile::ReplaceAtPosition(Tile& other, bool triggerEvent) {
    auto* targetLayer = other.layer();
    SetLayer(nullptr);
    name = other.name + "_";
    x_ = other.x_;
    y_ = other.y_;
    SetRemoved(false);
    other.SetRemoved(true);
    // The other tile must free its cells before this one enters, since both cover the same ones.
    // Its layer was read at the top because this call clears it.
    other.SetLayer(nullptr);
    SetLayer(targetLayer);
    other.OnUpdated.Clear();
    other.OnFellDown.Clear();
    other.OnSolved.Clear();
    if (auto* level = level_ ? level_ : other.level_) level->ReplaceTile(other, *this, triggerEvent);
    OnUpdated.Invoke();
}

void Tile::AddAddOn(std::unique_ptr<AddOns::AddOn> addOn) {
    if (addOn_) throw std::logic_error("addOn already set to " + Engine::FullTypeName(typeid(*addOn_)));
    if (&addOn->tile() != this) {
        throw std::logic_error("addOn already belongs to different tile. Use addOn.CopyTo. " + addOn->tile().ToString());
    }
    addOn_ = std::move(addOn);
    AddOnChanges::Count();
}

void Tile::DetachAddOn() {
    AddOnChanges::Count();
    if (level_) {
        level_->RetireAddOn(std::move(addOn_));
    } else {
        addOn_.reset();
    }
}

bool Tile::CanFallOnto(const Levels::Layer& previousLayer) const {
    // Any tile holds its cells, a see-through ghost too: a tile waits until they are free.
    return previousLayer.IsAreaEmpty(x_, y_, 2, 2, true);
}

bool Tile::FallDown(Levels::Layer& previousLayer) {
    if (!CanFallOnto(previousLayer)) return false;
    SetLayer(&previousLayer);
    OnFellDown.Invoke();
    OnUpdated.Invoke();
    return true;
}

void Tile::FallDownAfterAdd() {
    while (layer_) {
        auto* previous = layer_->GetPrevious();
        // Layer 1 is the lowest a tile can drop to. From layer 4, with its cells free on 3 and 2
        // but taken on 1, it ends on 2. Unlike FallDown, this raises no OnFellDown.
        if (!previous || previous->index < 1 || !previous->IsAreaEmpty(x_, y_, 2, 2, true)) return;
        SetLayer(previous);
        if (level_) level_->Validate(false);
    }
}

const std::string& Tile::shortClassName() const {
    // Every solve's log line and every view made asks; a name map keyed by the type would
    // hash the type's mangled name at each question. A board is long runs of one class.
    thread_local const std::type_info* lastType = nullptr;
    thread_local const std::string* lastName = nullptr;
    thread_local std::deque<std::pair<const std::type_info*, std::string>> known;  // stable addresses
    const std::type_info* type = &typeid(*this);
    if (type == lastType) return *lastName;
    const std::string* name = nullptr;
    for (const auto& [knownType, knownName] : known) {
        if (knownType != type) continue;
        name = &knownName;
        break;
    }
    // A deque does not move its elements when it grows at the end, so the remembered pointers and
    // the returned reference stay valid for as long as the thread runs.
    if (!name) name = &known.emplace_back(type, Engine::ShortTypeName(*type)).second;
    lastType = type;
    lastName = name;
    return *name;
}

std::string Tile::ToString() const {
    // Built in one buffer with room for what the subclasses and the log line put around it.
    const std::string& kind = shortClassName();
    std::string text;
    text.reserve(name.size() + kind.size() + 64);
    text += name;
    text += ':';
    text += kind;
    text += '(';
    text += std::to_string(requiredSolveCount);
    text += ",partnerId=";
    text += std::to_string(partnerId);
    if (removed()) text += ",removed";
    if (requiredSolveCount == 0) text += ",solved";
    text += ')';
    return text;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
